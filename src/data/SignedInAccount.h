#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace velmora::data {

// What the client keeps for the signed-in account beyond the repository's own values, kept here or
// registered here by whoever keeps it. The end of a session, by a sign-out or by the service's 401,
// empties all of it, so nothing one account leaves reaches the next.
class SignedInAccount : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // The description typed on request creation and not yet analysed: a trip to the point picker
    // or back to the map must not throw a long text away.
    QString creationText() const { return creationText_; }
    void setCreationText(const QString& text) { creationText_ = text; }

    // For what `owner` keeps of the account: `forget` runs at the end of every session while
    // `owner` lives.
    void keep(const QObject* owner, std::function<void()> forget);

    // The session ended: everything of it is forgotten.
    void end();

Q_SIGNALS:
    void ended();

private:
    QString creationText_;
};

}  // namespace velmora::data
