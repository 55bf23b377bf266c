#pragma once

#include "ui/components/ListItemKeeper.h"

namespace velmora::ui::components {

// Keeps an item (the field being typed in) in view of the list it sits in while `active`: when
// what is laid out above it grows (a sent message's bubble) or the item itself grows (lines typed),
// the list scrolls by as much as brings the item back, so the caret never leaves the window. Only
// an item that was in view is kept there: a user who scrolled it away keeps the list where they
// put it.
class InViewKeeper : public velmora::ui::components::ListItemKeeper {
    Q_OBJECT
    QML_ELEMENT

public:
    using ListItemKeeper::ListItemKeeper;

protected:
    void watch() override;
    void keep() override;
    void scrolled() override;

private:
    QRectF inList() const;
    bool shown(const QRectF& rect) const;

    bool lastShown_ = false;
};

}  // namespace velmora::ui::components
