#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <optional>

#include "app/Navigator.h"
#include "async/TaskScope.h"

namespace velmora::data {
class Repo;
}
namespace velmora::model {
struct Me;
}

namespace velmora::app {

// One tab of the bottom bar, as it shows: the route it opens, its label and icon, and the count its
// badge shows (empty for no badge).
struct ShellTab {
    Q_GADGET
    QML_VALUE_TYPE(shellTab)
    Q_PROPERTY(QString route MEMBER route)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString badge MEMBER badge)

public:
    QString route;
    QString label;
    QString icon;
    QString badge;

    bool operator==(const ShellTab&) const = default;
};

// The root of the interface: the boot gate while the repository starts, then the navigation shell
// with its start destination, the sign-out and pending-route effects, the bottom bar and the
// hazard button. It holds nothing the repository and the back stack do not already tell.
class AppShell : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the app builds the shell over its repository")
    Q_PROPERTY(Gate gate READ gate NOTIFY gateChanged)
    Q_PROPERTY(velmora::app::Navigator* nav READ nav CONSTANT)
    Q_PROPERTY(bool showNav READ showNav NOTIFY currentChanged)
    Q_PROPERTY(bool showHazard READ showHazard NOTIFY currentChanged)
    Q_PROPERTY(bool showBack READ showBack NOTIFY currentChanged)
    Q_PROPERTY(QString inboxBadge READ inboxBadge NOTIFY inboxBadgeChanged)
    // The bottom bar's tabs, in bar order.
    Q_PROPERTY(QList<velmora::app::ShellTab> tabs READ tabs NOTIFY inboxBadgeChanged)
    Q_PROPERTY(int selectedTab READ selectedTab NOTIFY currentChanged)
    Q_PROPERTY(QString loadingText READ loadingText NOTIFY loadingTextChanged)
    // Whether the loading view shows anything yet: a boot that ends within the delay draws no
    // spinning indicator, whose frames would hold the start back.
    Q_PROPERTY(bool loadingShown READ loadingShown NOTIFY loadingShownChanged)
    // The top entry's screen: its QML file, and the key that changes with every new entry.
    Q_PROPERTY(QUrl screenSource READ screenSource NOTIFY currentChanged)
    // The first boot found a token signed in earlier: such a start lands on the home map, so the
    // map's web engine may start behind the loading view while the boot's calls run.
    Q_PROPERTY(bool signedInStart READ signedInStart NOTIFY signedInStartChanged)

public:
    enum class Gate { Loading, Offline, Shell };
    Q_ENUM(Gate)

    // `prepare` runs in the first boot, before the stored token is read: what the device services
    // must load first (the token from the keychain). One that takes longer than `slowPrepareMs` is
    // the keychain waiting for the user (a locked keyring asks for its password), and the loading
    // view says so. The loading view shows once the shell has been there for `loadingDelayMs`.
    explicit AppShell(data::Repo& repo, std::function<QCoro::Task<>()> prepare = {}, QObject* parent = nullptr,
                      int slowPrepareMs = 1500, int loadingDelayMs = 400);
    ~AppShell() override;

    // The boot effect: runs once, when the shell is first shown.
    Q_INVOKABLE void start();

    Gate gate() const;
    Navigator* nav() { return &nav_; }
    bool showNav() const;
    bool showHazard() const;
    // The shell's back arrow: on a screen that is not a tab's, with somewhere to go back to.
    bool showBack() const;
    QString inboxBadge() const;
    QList<ShellTab> tabs() const;
    int selectedTab() const;
    // The loading view's text: it tells the user when the keychain is slow to answer.
    QString loadingText() const;
    bool loadingShown() const;
    bool signedInStart() const { return signedInStart_; }
    QUrl screenSource() const;
    // The required properties of the top entry's screen: the route's arguments, the navigator as
    // `nav` and the state the screen saved when it was last covered as `savedState`.
    Q_INVOKABLE QVariantMap screenProperties();

    Q_INVOKABLE void retry();
    Q_INVOKABLE void selectTab(int index);
    Q_INVOKABLE void hazardClicked();
    // Completion callbacks of the sign-in and onboarding screens.
    void signedIn(const model::Me& me);
    Q_INVOKABLE void signedIn(const QVariant& me);
    Q_INVOKABLE void onboardingDone();
    // A screen's `done`, passed on to the completion of the route it was shown for.
    Q_INVOKABLE void screenDone(const QVariant& result);

    // The destination a user starts on: "login", "map" or "onboarding".
    static QString startRoute(const std::optional<model::Me>& me);

Q_SIGNALS:
    void gateChanged();
    void currentChanged();
    void inboxBadgeChanged();
    void loadingTextChanged();
    void loadingShownChanged();
    void signedInStartChanged();

private:
    void showShellOnce();
    void followUser();
    void followPendingRequest();
    QCoro::Task<> runPrepare();

    data::Repo& repo_;
    std::function<QCoro::Task<>()> prepare_;
    Navigator nav_;
    QTimer loadingDelay_;
    QTimer slowPrepare_;
    bool preparingSlowly_ = false;
    bool signedInStart_ = false;
    bool shellShown_ = false;
    bool userKnown_ = false;        // the sign-out effect has run at least once
    std::optional<qint64> userId_;  // key of the sign-out effect
    async::TaskScope bootScope_;    // last: boot tasks unwind while the rest is alive
};

}  // namespace velmora::app
