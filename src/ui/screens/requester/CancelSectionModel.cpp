/*
 * Rebuilds the reason chips from a fixed list on each read, marking the one equal to reason_, and
 * passes reason_ to the callback on cancel.
 */
#include "ui/screens/requester/CancelSectionModel.h"

#include "strings/Strings.h"

#include <QStringList>

namespace velmora::ui::screens {

namespace {

// Chips appear in this order, and each reason needs a "my.cancel." string; the header's initial
// reason_ must be among them, or no chip starts selected.
const QStringList kReasons = {QStringLiteral("self"), QStringLiteral("outside"), QStringLiteral("changed"),
                              QStringLiteral("other")};

}  // namespace

CancelSectionModel::CancelSectionModel(std::function<void(const QString&)> send, QObject* parent)
    : QObject(parent), send_(std::move(send)) {}

void CancelSectionModel::select(const QString& reason) {
    if (kReasons.contains(reason))
        reason_ = reason;
    // Emitted for an unknown reason too, so bound chips read the kept choice again.
    Q_EMIT changed();
}

void CancelSectionModel::cancel() {
    question_->dismiss();
    send_(reason_);
}

QList<CancelReason> CancelSectionModel::reasons() const {
    QList<CancelReason> chips;
    for (const QString& reason : kReasons)
        chips << CancelReason{.reason = reason,
                              .label = Strings::get(QStringLiteral("my.cancel.") + reason),
                              .selected = reason == reason_};
    return chips;
}

}  // namespace velmora::ui::screens
