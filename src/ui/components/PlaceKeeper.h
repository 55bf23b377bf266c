#pragma once

#include "ui/components/ListItemKeeper.h"

namespace velmora::ui::components {

// Holds an item (the conversation's quick replies and input) where it is in the window while `active`
// (the pointer is over it): when what is laid out above it in its list grows or shrinks (a sent
// message's bubble), the list scrolls by as much, so the next press lands on what the user aimed at.
// A scroll of the user's own puts the item where they scrolled it.
class PlaceKeeper : public velmora::ui::components::ListItemKeeper {
    Q_OBJECT
    QML_ELEMENT

public:
    using ListItemKeeper::ListItemKeeper;

protected:
    void watch() override;
    void keep() override;
    void scrolled() override;

private:
    qreal topInList() const;

    qreal place_ = 0;  // the item's top in the list's view, where it is held
};

}  // namespace velmora::ui::components
