#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace velmora::ui::components {

// One entry of the failure picker: a failure-type code, empty for an extra choice without one (such
// as "any"; no failure type has an empty code), and the text shown for it.
struct FailureOption {
    Q_GADGET
    QML_VALUE_TYPE(failureOption)
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(QString label MEMBER label)

public:
    QString code;
    QString label;

    bool operator==(const FailureOption&) const = default;
};

}  // namespace velmora::ui::components
