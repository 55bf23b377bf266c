#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>

namespace velmora::ui::screens {

// The actions of a screen on their way, as its QML asks after one of them by its model's
// enumeration: `model.waiting.has(MyRequestScreenModel.Extend)`. A value with a method rather than
// a list of numbers, whose array methods Qt 6.4's QML checks refuse.
struct ActionSet {
    Q_GADGET
    QML_VALUE_TYPE(actionSet)

public:
    QList<int> values;  // once per call on its way

    Q_INVOKABLE bool has(int action) const { return values.contains(action); }
    bool operator==(const ActionSet&) const = default;
};

}  // namespace velmora::ui::screens
