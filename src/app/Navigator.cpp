/*
 * Keeps the back stack of screens and the stacks set aside when tabs change. The openers build a
 * route and hand it to navigate, which edits a copy of the stack; back and popBackStack edit a
 * copy too. Before each edit aboutToChange goes out with the old stack still in place, and
 * replaceStack then installs the copy and reports the change.
 */
#include "app/Navigator.h"

namespace velmora::app {

NavOptions NavOptions::clearStack() {
    NavOptions options;
    options.popUpTo = kGraph;
    return options;
}

// From MAP, A, B, opening tab C saves A and B under A's pattern and leaves MAP, C; opening A later
// brings both back.
NavOptions NavOptions::tab() {
    NavOptions options;
    options.popUpTo = route::MAP;
    options.saveState = true;
    options.singleTop = true;
    options.restoreState = true;
    return options;
}

Navigator::Navigator(QObject* parent) : ui::Navigation(parent) {}

bool Navigator::navigate(const QString& route, const NavOptions& options) {
    std::optional<RouteMatch> match = matchRoute(route);
    if (!match)
        return false;
    // Emitted before the copy is taken, so state a listener stores through saveTopState travels
    // with the entry, even into a saved stack.
    Q_EMIT aboutToChange();
    QList<BackStackEntry> stack = stack_;
    if (options.popUpTo) {
        QList<BackStackEntry> popped = popUpTo(stack, *options.popUpTo, options.inclusive);
        if (options.saveState && !popped.isEmpty())
            savedStacks_.insert(popped.first().match.pattern, popped);
    }
    // The saved entries return with their old keys and state, and the route passed in is not used.
    // Opening tab A from MAP, A, B saves and restores A and B at once, leaving the stack as it
    // was.
    if (options.restoreState && savedStacks_.contains(match->pattern)) {
        stack.append(savedStacks_.take(match->pattern));
    } else if (options.singleTop && !stack.isEmpty() && stack.last().match.pattern == match->pattern) {
        // The entry keeps its key and saved state; only its route and arguments change.
        stack.last().route = route;
        stack.last().match = *match;
    } else {
        stack.append(BackStackEntry{nextKey_++, route, *match, {}});
    }
    replaceStack(std::move(stack));
    return true;
}

void Navigator::navigateTo(const QString& route, Place place) {
    switch (place) {
        case Place::OnTop:
            navigate(route);
            break;
        case Place::InPlace:
            // The search starts at the top, so this removes just the top entry, even if its
            // pattern also occurs deeper.
            navigate(route, {.popUpTo = current(), .inclusive = true});
            break;
        case Place::AboveMap:
            navigate(route, {.popUpTo = route::MAP});
            break;
    }
}

void Navigator::open(Screen screen) { navigate(screenRoute(screen)); }

void Navigator::openRequest(qint64 id, Place place) { navigateTo(requestRoute(id), place); }

void Navigator::openHelperView(qint64 id, const std::optional<QString>& share) { navigate(helperRoute(id, share)); }

void Navigator::openCreate(bool fromChat, Place place) { navigateTo(createRoute(fromChat), place); }

void Navigator::openPicker(const QString& purpose, const std::optional<model::LatLon>& point) {
    navigate(pickRoute(purpose, point));
}

// The old entry is popped too, so the screen starts afresh without its saved state; if it is not
// on the stack, it opens on top.
void Navigator::backTo(Screen screen) {
    const QString route = screenRoute(screen);
    navigate(route, {.popUpTo = route, .inclusive = true});
}

bool Navigator::back() {
    // The last entry stays; false tells the caller there was nothing to go back to.
    if (stack_.size() <= 1)
        return false;
    Q_EMIT aboutToChange();
    QList<BackStackEntry> stack = stack_;
    stack.removeLast();
    replaceStack(std::move(stack));
    return true;
}

bool Navigator::popBackStack(const QString& pattern, bool inclusive) {
    Q_EMIT aboutToChange();
    QList<BackStackEntry> stack = stack_;
    const bool popped = !popUpTo(stack, pattern, inclusive).isEmpty();
    replaceStack(std::move(stack));
    return popped;
}

// Cuts at the topmost match: for MAP, A, B and target MAP the cut is 1, or 0 when inclusive. A
// target that is not found leaves the stack untouched and returns an empty list.
QList<BackStackEntry> Navigator::popUpTo(QList<BackStackEntry>& stack, const QString& target, bool inclusive) {
    qsizetype cut = 0;
    if (target != NavOptions::kGraph) {
        qsizetype found = stack.size() - 1;
        while (found >= 0 && stack[found].match.pattern != target)
            --found;
        if (found < 0)
            return {};
        cut = inclusive ? found : found + 1;
    }
    QList<BackStackEntry> popped = stack.mid(cut);
    stack.resize(cut);
    return popped;
}

void Navigator::replaceStack(QList<BackStackEntry> stack) {
    // Keys are compared, not routes, so replacing a screen with a new entry of the same route
    // still counts as a change.
    const bool topChanged = currentKey() != (stack.isEmpty() ? 0 : stack.last().key);
    const bool depthChanged = stack.size() != stack_.size();
    stack_ = std::move(stack);
    if (topChanged || depthChanged)
        Q_EMIT changed();
}

void Navigator::saveTopState(const QVariantMap& state) {
    if (!stack_.isEmpty())
        stack_.last().savedState = state;
}

QString Navigator::current() const { return stack_.isEmpty() ? QString() : stack_.last().match.pattern; }

QString Navigator::currentRoute() const { return stack_.isEmpty() ? QString() : stack_.last().route; }

// Compares pattern and arguments rather than the route's text; a route that matches no pattern is
// never shown.
bool Navigator::shows(const QString& route) const {
    const std::optional<RouteMatch> match = matchRoute(route);
    return match && !stack_.isEmpty() && stack_.last().match.pattern == match->pattern &&
           stack_.last().match.args == match->args;
}

qint64 Navigator::currentKey() const { return stack_.isEmpty() ? 0 : stack_.last().key; }

QString Navigator::currentKeyText() const { return stack_.isEmpty() ? QString() : QString::number(stack_.last().key); }

QVariantMap Navigator::topState() const { return stack_.isEmpty() ? QVariantMap() : stack_.last().savedState; }

}  // namespace velmora::app
