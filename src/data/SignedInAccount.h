#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <map>

#include "async/TaskScope.h"
#include "data/PendingCodes.h"

namespace velmora::data {

// What the client keeps for the signed-in account beyond the repository's own values, kept here or
// registered here by whoever keeps it. The end of a session, by a sign-out or by the service's 401,
// empties all of it, so nothing one account leaves reaches the next.
class SignedInAccount : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // What the user typed into a form and has not sent, by form (the description of a new request,
    // a new vehicle, a professional application): leaving the screen, by back or by another tab,
    // must not throw it away. An invalid value: nothing kept.
    QVariant unsentForm(const QString& form) const { return unsentForms_.value(form); }
    void keepUnsentForm(const QString& form, const QVariant& typed) { unsentForms_.insert(form, typed); }
    void dropUnsentForm(const QString& form) { unsentForms_.remove(form); }

    // The user's readiness and equipment taps that the service does not hold yet: a screen left while
    // they are on their way finds them again, and later taps build on them. A sending task holds its
    // list by reference across the end of the session, which empties the lists in place.
    PendingCodes& pendingReadiness() { return readiness_; }
    const PendingCodes& pendingReadiness() const { return readiness_; }
    PendingCodes& pendingEquipment(qint64 vehicle) { return equipment_[vehicle]; }
    const PendingCodes& pendingEquipment(qint64 vehicle) const;
    // Work for the account that outlives any screen and ends with the session (the taps' calls), so
    // that no late answer of one account is stored for the next.
    async::TaskScope& tasks() { return tasks_; }

    // For what `owner` keeps of the account: `forget` runs at the end of every session while
    // `owner` lives.
    void keep(const QObject* owner, std::function<void()> forget);

    // The session ended: everything of it is forgotten.
    void end();

Q_SIGNALS:
    void ended();

private:
    QVariantMap unsentForms_;
    PendingCodes readiness_;
    std::map<qint64, PendingCodes> equipment_;  // node-stable, for the sending tasks
    async::TaskScope tasks_;                    // last: its tasks unwind while the rest is alive
};

}  // namespace velmora::data
