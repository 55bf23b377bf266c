#include "ui/components/PlaceKeeper.h"

namespace velmora::ui::components {

void PlaceKeeper::watch() {
    // What grows right above the item in its own column (the bubbles), and the content's height,
    // which may let the list scroll as far only after the column moved the item. What the page lays
    // out anew further up (a section that appears as the request changes) is no press's doing.
    watched_ << connect(target_, &QQuickItem::yChanged, this, &PlaceKeeper::keep);
    watched_ << connect(list_, SIGNAL(contentHeightChanged()), this, SLOT(keep()));
    watched_ << connect(list_, SIGNAL(contentYChanged()), this, SLOT(scrolled()));
}

qreal PlaceKeeper::topInList() const { return target_->mapToItem(list_, QPointF(0, 0)).y(); }

void PlaceKeeper::scrolled() {
    if (!shifting() && list_ && target_)
        place_ = topInList();
}

void PlaceKeeper::keep() {
    if (!list_ || !target_)
        return;
    const qreal moved = topInList() - place_;
    if (moved == 0)
        return;
    scrollBy(moved);
}

}  // namespace velmora::ui::components
