#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

#include "ui/components/Question.h"
#include "ui/screens/requester/CancelReason.h"

namespace velmora::ui::screens {

// The requester's block for cancelling their request: the reason, chosen among a few, and the
// confirmation before it goes out. Cancelling is the screen's call, so that its failure shows on the
// screen's error line.
class CancelSectionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the request screen's model")
    Q_PROPERTY(QList<velmora::ui::screens::CancelReason> reasons READ reasons NOTIFY changed)
    Q_PROPERTY(velmora::ui::components::Question* question READ question CONSTANT)

public:
    // `send` takes the chosen reason's wire name.
    explicit CancelSectionModel(std::function<void(const QString& reason)> send, QObject* parent = nullptr);

    // A reason that is not one of the chips leaves the chosen one as it was.
    Q_INVOKABLE void select(const QString& reason);
    // Sends the cancellation with the chosen reason, confirmed or not, and closes the confirmation.
    Q_INVOKABLE void cancel();

    QList<CancelReason> reasons() const;
    components::Question* question() const { return question_; }

Q_SIGNALS:
    void changed();

private:
    std::function<void(const QString&)> send_;
    QString reason_ = QStringLiteral("self");
    components::Question* question_ = new components::Question(this);
};

}  // namespace velmora::ui::screens
