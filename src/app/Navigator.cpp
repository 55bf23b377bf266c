#include "app/Navigator.h"

namespace velmora::app {

NavOptions NavOptions::clearStack() {
    NavOptions options;
    options.popUpTo = kGraph;
    return options;
}

NavOptions NavOptions::tab() {
    NavOptions options;
    options.popUpTo = route::MAP;
    options.saveState = true;
    options.singleTop = true;
    options.restoreState = true;
    return options;
}

Navigator::Navigator(QObject* parent) : QObject(parent) {}

bool Navigator::navigate(const QString& route, const NavOptions& options) {
    std::optional<RouteMatch> match = matchRoute(route);
    if (!match) return false;
    Q_EMIT aboutToChange();
    QList<BackStackEntry> stack = m_stack;
    if (options.popUpTo) {
        QList<BackStackEntry> popped = popUpTo(stack, *options.popUpTo, options.inclusive);
        if (options.saveState && !popped.isEmpty()) m_savedStacks.insert(popped.first().match.pattern, popped);
    }
    if (options.restoreState && m_savedStacks.contains(match->pattern)) {
        stack.append(m_savedStacks.take(match->pattern));
    } else if (options.singleTop && !stack.isEmpty() && stack.last().match.pattern == match->pattern) {
        stack.last().route = route;
        stack.last().match = *match;
    } else {
        stack.append(BackStackEntry{m_nextKey++, route, *match, {}});
    }
    replaceStack(std::move(stack));
    return true;
}

bool Navigator::back() {
    if (m_stack.size() <= 1) return false;
    Q_EMIT aboutToChange();
    QList<BackStackEntry> stack = m_stack;
    stack.removeLast();
    replaceStack(std::move(stack));
    return true;
}

bool Navigator::popBackStack(const QString& pattern, bool inclusive) {
    Q_EMIT aboutToChange();
    QList<BackStackEntry> stack = m_stack;
    const bool popped = !popUpTo(stack, pattern, inclusive).isEmpty();
    replaceStack(std::move(stack));
    return popped;
}

QList<BackStackEntry> Navigator::popUpTo(QList<BackStackEntry>& stack, const QString& target, bool inclusive) {
    qsizetype cut = 0;
    if (target != NavOptions::kGraph) {
        qsizetype found = stack.size() - 1;
        while (found >= 0 && stack[found].match.pattern != target) --found;
        if (found < 0) return {};
        cut = inclusive ? found : found + 1;
    }
    QList<BackStackEntry> popped = stack.mid(cut);
    stack.resize(cut);
    return popped;
}

void Navigator::replaceStack(QList<BackStackEntry> stack) {
    const bool topChanged = currentKey() != (stack.isEmpty() ? 0 : stack.last().key);
    const bool depthChanged = stack.size() != m_stack.size();
    m_stack = std::move(stack);
    if (topChanged || depthChanged) Q_EMIT changed();
}

void Navigator::saveTopState(const QVariantMap& state) {
    if (!m_stack.isEmpty()) m_stack.last().savedState = state;
}

QString Navigator::current() const { return m_stack.isEmpty() ? QString() : m_stack.last().match.pattern; }

QString Navigator::currentRoute() const { return m_stack.isEmpty() ? QString() : m_stack.last().route; }

qint64 Navigator::currentKey() const { return m_stack.isEmpty() ? 0 : m_stack.last().key; }

QVariantMap Navigator::topState() const { return m_stack.isEmpty() ? QVariantMap() : m_stack.last().savedState; }

}  // namespace velmora::app
