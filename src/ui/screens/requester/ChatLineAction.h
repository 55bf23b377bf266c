#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace velmora::ui::screens {

// An action the assistant offers under its line, as its button shows: the offer to create a request
// is the primary one.
struct ChatLineAction {
    Q_GADGET
    QML_VALUE_TYPE(chatLineAction)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(bool primary MEMBER primary)

public:
    QString label;
    bool primary = false;

    bool operator==(const ChatLineAction&) const = default;
};

}  // namespace velmora::ui::screens
