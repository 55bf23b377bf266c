#pragma once

#include "platform/LocalNotification.h"

#include <QDBusConnection>
#include <QHash>
#include <QList>
#include <QObject>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace velmora::platform {

// How much a flood of events may show: a few at once, then one a window; and how many the client
// keeps shown, so neither the desktop nor the client's own bookkeeping grows with the flood.
struct NotificationLimits {
    int burst = 5;                        // posts within one window
    int windowMs = 10000;                 // the window a burst is counted over
    int shownAtMost = 20;                 // beyond, the oldest is closed and forgotten
    std::function<qint64()> monotonicMs;  // the clock of the windows; none: the steady clock
};

// Notifications through the desktop's notification server (org.freedesktop.Notifications). The desktop
// asks no permission: notifications count as allowed while a server answers, as learnt at start and by
// each request. A tap on the default action hands the notification's link to the tap handler. Posts
// beyond the limits' rate are dropped; a notification for an identifier already shown replaces it.
class NotificationService : public QObject {
    Q_OBJECT

public:
    using OnTap = std::function<void(const QString& link, const QString& activationToken)>;

    explicit NotificationService(QDBusConnection bus = QDBusConnection::sessionBus(), int answerLimitMs = 5000,
                                 NotificationLimits limits = {}, QObject* parent = nullptr);

    // Once: listens for taps and learns whether a server answers.
    void start(OnTap onTap);
    bool allowed() const { return allowed_; }
    QCoro::Task<bool> request();
    void post(const LocalNotification& notification);
    // Takes back every notification shown so far, also one the server has not yet named: they
    // belong to a session that ended, and a tap on one must not open its request for the next user.
    void withdrawAll();

private Q_SLOTS:
    void onActivationToken(uint id, const QString& token);
    void onActionInvoked(uint id, const QString& action);
    void onClosed(uint id, uint reason);

private:
    // What the server shows for one identifier; a post made while the server has not yet named the
    // earlier one waits for that name, so it replaces it rather than showing beside it.
    struct Shown {
        uint serverId = 0;
        bool sending = false;
        std::optional<LocalNotification> next;
    };

    bool withinRate();
    void send(const LocalNotification& notification);
    void closeOnServer(uint serverId);
    void keepShownBounded();
    void forget(QString identifier);
    void learnAllowed();

    QDBusConnection bus_;
    int answerLimitMs_;
    NotificationLimits limits_;
    QList<qint64> recentPostsMs_;  // the posts of the current window, at most a burst
    OnTap onTap_;
    bool started_ = false;
    bool allowed_ = false;
    quint64 generation_ = 0;       // counts the withdrawals, so an answer to a withdrawn post is known
    QHash<QString, Shown> shown_;  // by identifier
    QList<QString> shownOrder_;    // the identifiers of shown_, oldest first
    QHash<uint, QString> links_;   // by the server's id
    // The desktop's leave to bring the window forward, sent just before the action it belongs to.
    QHash<uint, QString> activationTokens_;
};

}  // namespace velmora::platform
