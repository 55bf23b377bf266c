#pragma once

#include "ui/components/ListItemKeeper.h"

namespace velmora::ui::components {

// Keeps an item (the field being typed in) in view of the list it sits in while `active`: when
// what is laid out above it grows (a sent message's bubble) or the item itself grows (lines typed),
// the list scrolls by as much as brings the item back, so the caret never leaves the window. Only
// an item that was in view is kept there: a user who scrolled it away keeps the list where they
// put it, unless the item `bringsIn`: the form the user just opened is brought into view as the
// keeper turns active and is laid out.
class InViewKeeper : public velmora::ui::components::ListItemKeeper {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool bringsIn READ bringsIn WRITE setBringsIn NOTIFY bringsInChanged)

public:
    using ListItemKeeper::ListItemKeeper;

    bool bringsIn() const { return bringsIn_; }
    void setBringsIn(bool bringsIn);

Q_SIGNALS:
    void bringsInChanged();

protected:
    void watch() override;
    void keep() override;
    void scrolled() override;

private:
    QRectF inList() const;
    bool shown(const QRectF& rect) const;

    // Brings the item into view now, and as the window lays it out for its next frame.
    void bringIn();

    bool lastShown_ = false;
    bool bringsIn_ = false;
    bool asked_ = false;  // the item is to come into view though it was not in view
};

}  // namespace velmora::ui::components
