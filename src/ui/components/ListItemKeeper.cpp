/*
 * Ties a target item to the scrolling list around it. Each change of target or activity drops the
 * old connections and looks the list up again; when one is found, the subclass connects its
 * signals and handles a first scroll.
 */
#include "ui/components/ListItemKeeper.h"

#include <algorithm>

#include "ui/components/ScrollingList.h"

namespace velmora::ui::components {

void ListItemKeeper::setTarget(QQuickItem* target) {
    if (target_ == target)
        return;
    target_ = target;
    follow();
    Q_EMIT targetChanged();
}

void ListItemKeeper::setActive(bool active) {
    if (active_ == active)
        return;
    active_ = active;
    follow();
    Q_EMIT activeChanged();
}

void ListItemKeeper::follow() {
    for (const QMetaObject::Connection& connection : std::as_const(watched_))
        disconnect(connection);
    watched_.clear();
    list_ = active_ ? listAround(target_) : nullptr;
    if (!list_)
        return;
    watch();
    scrolled();
}

void ListItemKeeper::scrollBy(qreal shift) {
    const qreal contentY = list_->property("contentY").toReal();
    const qreal top = list_->property("originY").toReal();
    // Content shorter than the list leaves nothing to scroll: from origin 0, 300 in a height of
    // 500 gives 0, while 800 gives 300.
    const qreal last = top + std::max(0.0, list_->property("contentHeight").toReal() - list_->height());
    shifting_ = true;
    list_->setProperty("contentY", std::clamp(contentY + shift, top, std::max(top, last)));
    shifting_ = false;
}

}  // namespace velmora::ui::components
