#include "ui/components/InViewKeeper.h"

#include <QQuickWindow>

#include "ui/components/ScrollingList.h"

namespace velmora::ui::components {

namespace {

// Room kept between the item and the list's edge, so that its outline shows whole.
constexpr qreal kMargin = 8;

}  // namespace

void InViewKeeper::watch() {
    // Whatever moves the item within the list's content: its own size, and the place of each item
    // between it and the content (a layout that grew above it).
    const QQuickItem* content = contentOf(list_);
    for (QQuickItem* item = target_; item && item != content; item = item->parentItem()) {
        watched_ << connect(item, &QQuickItem::yChanged, this, &InViewKeeper::keep);
        watched_ << connect(item, &QQuickItem::heightChanged, this, &InViewKeeper::keep);
    }
    watched_ << connect(list_, SIGNAL(contentHeightChanged()), this, SLOT(keep()));
    watched_ << connect(list_, &QQuickItem::heightChanged, this, &InViewKeeper::keep);
    // A scroll of the user's own decides whether the item is to be kept in view.
    watched_ << connect(list_, SIGNAL(contentYChanged()), this, SLOT(scrolled()));
    asked_ = false;
    if (bringsIn_)
        bringIn();
}

void InViewKeeper::setBringsIn(bool bringsIn) {
    if (bringsIn_ == bringsIn)
        return;
    bringsIn_ = bringsIn;
    if (bringsIn_ && list_)
        bringIn();
    Q_EMIT bringsInChanged();
}

void InViewKeeper::bringIn() {
    asked_ = true;
    keep();
    // By the window's next frame the item is laid out where it opened: from then on it is kept as
    // any other, so that a form taller than the list does not pull the list back to its top.
    if (QQuickWindow* window = target_->window())
        watched_ << connect(
            window, &QQuickWindow::afterAnimating, this, [this] { asked_ = false; }, Qt::SingleShotConnection);
}

void InViewKeeper::scrolled() {
    if (!shifting())
        lastShown_ = shown(inList());
}

QRectF InViewKeeper::inList() const { return target_->mapRectToItem(list_, target_->boundingRect()); }

bool InViewKeeper::shown(const QRectF& rect) const { return rect.top() >= 0 && rect.bottom() <= list_->height(); }

void InViewKeeper::keep() {
    if (!list_ || !target_)
        return;
    const QRectF rect = inList();
    if (shown(rect)) {
        lastShown_ = true;
        asked_ = false;
        return;
    }
    if (!lastShown_ && !asked_)
        return;
    // The item's bottom at the list's bottom edge; one taller than the list shows its top.
    const qreal shift = rect.height() + 2 * kMargin > list_->height() ? rect.top() - kMargin
                                                                      : rect.bottom() + kMargin - list_->height();
    // Still meant to show when the content has not grown to let the list scroll that far yet.
    scrollBy(shift);
}

}  // namespace velmora::ui::components
