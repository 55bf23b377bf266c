#include "ui/components/PlaceKeeper.h"

#include <algorithm>

#include "ui/components/ScrollingList.h"

namespace velmora::ui::components {

void PlaceKeeper::setTarget(QQuickItem* target) {
    if (target_ == target)
        return;
    target_ = target;
    follow();
    Q_EMIT targetChanged();
}

void PlaceKeeper::setActive(bool active) {
    if (active_ == active)
        return;
    active_ = active;
    follow();
    Q_EMIT activeChanged();
}

void PlaceKeeper::follow() {
    for (const QMetaObject::Connection& connection : std::as_const(watched_))
        disconnect(connection);
    watched_.clear();
    list_ = active_ ? listAround(target_) : nullptr;
    if (!list_)
        return;
    // What grows right above the item in its own column (the bubbles), and the content's height,
    // which may let the list scroll as far only after the column moved the item. What the page lays
    // out anew further up (a section that appears as the request changes) is no press's doing.
    watched_ << connect(target_, &QQuickItem::yChanged, this, &PlaceKeeper::keep);
    watched_ << connect(list_, SIGNAL(contentHeightChanged()), this, SLOT(keep()));
    watched_ << connect(list_, SIGNAL(contentYChanged()), this, SLOT(scrolled()));
    scrolled();
}

qreal PlaceKeeper::topInList() const { return target_->mapToItem(list_, QPointF(0, 0)).y(); }

void PlaceKeeper::scrolled() {
    if (!shifting_ && list_ && target_)
        place_ = topInList();
}

void PlaceKeeper::keep() {
    if (!list_ || !target_)
        return;
    const qreal moved = topInList() - place_;
    if (moved == 0)
        return;
    const qreal contentY = list_->property("contentY").toReal();
    const qreal top = list_->property("originY").toReal();
    const qreal last = top + std::max(0.0, list_->property("contentHeight").toReal() - list_->height());
    shifting_ = true;
    list_->setProperty("contentY", std::clamp(contentY + moved, top, std::max(top, last)));
    shifting_ = false;
}

}  // namespace velmora::ui::components
