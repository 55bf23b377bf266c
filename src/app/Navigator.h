#pragma once

#include <QtQml/qqmlregistration.h>
#include <QHash>
#include <QList>
#include <QObject>
#include <QVariantMap>
#include <optional>

#include "app/Routes.h"
#include "ui/Navigation.h"

namespace velmora::app {

// Back-stack options of one navigation. `popUpTo` names a route pattern, or `kGraph` for the
// navigation graph itself (popping up to it, not inclusive, clears the whole stack).
struct NavOptions {
    std::optional<QString> popUpTo;
    bool inclusive = false;
    bool saveState = false;
    bool singleTop = false;
    bool restoreState = false;

    static inline const QString kGraph;

    static NavOptions clearStack();  // the new route becomes the only entry
    static NavOptions tab();         // single top, pop up to "map" saving state, restore state
};

// One back-stack entry: the matched route with its arguments, and the state its screen saved
// when it was covered. `key` identifies the entry for its whole life, also across save and restore.
struct BackStackEntry {
    qint64 key = 0;
    QString route;
    RouteMatch match;
    QVariantMap savedState;
};

// The client's back stack. The host shows only the top entry; a covered screen is destroyed. Before
// every change `aboutToChange` asks the host to hand the shown screen's state to `saveTopState`, so
// the state stays with its entry and the host gives it back when the entry is on top again.
class Navigator : public velmora::ui::Navigation {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the shell owns the navigator")
    Q_PROPERTY(QString current READ current NOTIFY changed)
    Q_PROPERTY(QString currentRoute READ currentRoute NOTIFY changed)
    // Decimal text, as QML holds no 64-bit integer; "" for an empty stack.
    Q_PROPERTY(QString currentKey READ currentKeyText NOTIFY changed)
    Q_PROPERTY(int depth READ depth NOTIFY changed)

public:
    explicit Navigator(QObject* parent = nullptr);

    // Refuses (returns false, changes nothing) a route that matches no pattern.
    bool navigate(const QString& route, const NavOptions& options = {});
    Q_INVOKABLE bool navigateTab(const QString& route) { return navigate(route, NavOptions::tab()); }
    // The route becomes the only entry.
    bool navigateClearingStack(const QString& route) { return navigate(route, NavOptions::clearStack()); }

    void open(Screen screen) override;
    void openRequest(qint64 id, Place place = Place::OnTop) override;
    void openHelperView(qint64 id, const std::optional<QString>& share = std::nullopt) override;
    void openCreate(bool fromChat = false, Place place = Place::OnTop) override;
    void openPicker(const QString& purpose, const std::optional<model::LatLon>& point = std::nullopt) override;
    bool back() override;
    void backTo(Screen screen) override;
    // Pops the entries above the newest entry of `pattern` (and that one too when inclusive).
    bool popBackStack(const QString& pattern, bool inclusive);

    Q_INVOKABLE void saveTopState(const QVariantMap& state);
    // The tabs' saved stacks belong to the signed-in account; the next one starts each tab afresh.
    void forgetSavedStacks() { savedStacks_.clear(); }

    const QList<BackStackEntry>& backStack() const { return stack_; }
    const BackStackEntry* top() const { return stack_.isEmpty() ? nullptr : &stack_.last(); }
    QString current() const;       // pattern of the top entry, "" for an empty stack
    QString currentRoute() const;  // route text of the top entry
    // Whether the top entry is this route: the same pattern with the same arguments.
    bool shows(const QString& route) const;
    qint64 currentKey() const;
    QString currentKeyText() const;
    int depth() const { return int(stack_.size()); }
    Q_INVOKABLE QVariantMap topState() const;

Q_SIGNALS:
    void aboutToChange();
    void changed();

private:
    void navigateTo(const QString& route, Place place);
    static QList<BackStackEntry> popUpTo(QList<BackStackEntry>& stack, const QString& target, bool inclusive);
    void replaceStack(QList<BackStackEntry> stack);

    QList<BackStackEntry> stack_;
    QHash<QString, QList<BackStackEntry>> savedStacks_;  // keyed by the pattern of the first popped entry
    qint64 nextKey_ = 1;
};

}  // namespace velmora::app
