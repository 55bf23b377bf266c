/*
 * Puts a list back at a saved position, trying again whenever its content or height changes. The
 * target is held in goingBackTo_ until it is reached or the user scrolls, and position() reports
 * that target meanwhile, so leaving early does not save a half-way place.
 */
#include "ui/components/ScrollMemory.h"

#include <algorithm>

namespace velmora::ui::components {

void ScrollMemory::setList(QQuickItem* list) {
    if (list_ == list)
        return;
    for (const QMetaObject::Connection& connection : std::as_const(watched_))
        disconnect(connection);
    watched_.clear();
    list_ = list;
    if (list_) {
        // Flickable has no public C++ class, so its signals are connected by name. movementStarted
        // comes from the user's scrolling, not from goBack setting contentY.
        watched_ << connect(list_, SIGNAL(contentHeightChanged()), this, SLOT(goBack()));
        watched_ << connect(list_, &QQuickItem::heightChanged, this, &ScrollMemory::goBack);
        watched_ << connect(list_, SIGNAL(contentYChanged()), this, SIGNAL(positionChanged()));
        watched_ << connect(list_, SIGNAL(movementStarted()), this, SLOT(userScrolled()));
    }
    goBack();
    Q_EMIT listChanged();
}

void ScrollMemory::setSavedPosition(qreal position) {
    if (savedPosition_ == position)
        return;
    savedPosition_ = position;
    // A position at the top needs no going back, so no target is set.
    goingBackTo_ = position > 0 ? std::optional(position) : std::nullopt;
    goBack();
    Q_EMIT savedPositionChanged();
}

qreal ScrollMemory::position() const {
    if (goingBackTo_ || !list_)
        return goingBackTo_.value_or(0);
    return list_->property("contentY").toReal() - list_->property("originY").toReal();
}

// A page not laid out yet has no height to tell how far it can scroll.
void ScrollMemory::goBack() {
    if (!goingBackTo_ || !list_ || list_->height() <= 0)
        return;
    // With a target of 900 and a height of 600, content of 1000 allows only 400 and the target
    // stays; once it grows to 1600 the list reaches 900 and the target is dropped.
    const qreal furthest = std::max(0.0, list_->property("contentHeight").toReal() - list_->height());
    list_->setProperty("contentY", list_->property("originY").toReal() + std::min(*goingBackTo_, furthest));
    if (furthest >= *goingBackTo_)
        goingBackTo_.reset();
}

void ScrollMemory::userScrolled() {
    if (!goingBackTo_)
        return;
    goingBackTo_.reset();
    Q_EMIT positionChanged();
}

}  // namespace velmora::ui::components
