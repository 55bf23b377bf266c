#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace velmora::test {

// A notification server on the session bus (a private one in tests) that keeps what it was asked to
// show and lets the test tap or close what it shows.
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Shown {
        uint id = 0;
        uint replacesId = 0;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
    };

    FakeNotificationServer();
    ~FakeNotificationServer() override;

    // False when the bus is missing or another server holds the name.
    bool registered() const { return registered_; }
    const QList<Shown>& shown() const { return shown_; }
    // The ids the client took off the desktop, in order.
    const QList<uint>& closedByClient() const { return closedByClient_; }

    // With a token, the desktop's leave to bring the window forward goes out first, as the
    // notification service's ActivationToken signal, the way a real server sends it before the action.
    void tap(uint id, const QString& action = QStringLiteral("default"), const QString& activationToken = {});
    void close(uint id);

public Q_SLOTS:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout);
    QStringList GetCapabilities();
    void CloseNotification(uint id);
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion);

Q_SIGNALS:
    void ActivationToken(uint id, const QString& activationToken);
    void ActionInvoked(uint id, const QString& actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    QDBusConnection bus_;
    bool registered_ = false;
    uint lastId_ = 0;
    QList<Shown> shown_;
    QList<uint> closedByClient_;
};

}  // namespace velmora::test
