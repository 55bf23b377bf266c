#include "e2e-road/AccessibleReading.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QRect>

namespace velmora::test {
namespace {

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
constexpr uint kApplicationRole = 75;
// Bits of the state set, as the accessibility toolkit numbers them.
constexpr int kFocusable = 11;
constexpr int kShowing = 25;
constexpr uint kScreenCoordinates = 0;

struct Node {
    QString service;
    QString path;
};

QDBusMessage ask(const QDBusConnection& bus, const Node& node, const QString& method, const QVariantList& args = {},
                 const QString& interface = kAccessible) {
    QDBusMessage call = QDBusMessage::createMethodCall(node.service, node.path, interface, method);
    call.setArguments(args);
    return bus.call(call);
}

uint roleOf(const QDBusConnection& bus, const Node& node) {
    const QDBusMessage answer = ask(bus, node, QStringLiteral("GetRole"));
    return answer.type() == QDBusMessage::ReplyMessage ? answer.arguments().value(0).toUInt() : 0;
}

QString roleNameOf(const QDBusConnection& bus, const Node& node) {
    return ask(bus, node, QStringLiteral("GetRoleName")).arguments().value(0).toString();
}

QString nameOf(const QDBusConnection& bus, const Node& node) {
    const QDBusMessage answer = ask(bus, node, QStringLiteral("Get"), {kAccessible, QStringLiteral("Name")},
                                    QStringLiteral("org.freedesktop.DBus.Properties"));
    return answer.arguments().value(0).value<QDBusVariant>().variant().toString();
}

bool has(const QList<uint>& states, int bit) { return states.value(bit / 32) & (1u << (bit % 32)); }

QList<uint> statesOf(const QDBusConnection& bus, const Node& node) {
    QList<uint> states;
    ask(bus, node, QStringLiteral("GetState")).arguments().value(0).value<QDBusArgument>() >> states;
    return states;
}

// Where the item is on screen; empty for one that is not drawn at all.
QRect extentsOf(const QDBusConnection& bus, const Node& node) {
    const QDBusMessage answer =
        ask(bus, node, QStringLiteral("GetExtents"), {kScreenCoordinates}, QStringLiteral("org.a11y.atspi.Component"));
    if (answer.type() != QDBusMessage::ReplyMessage)
        return {};
    int x = 0, y = 0, width = 0, height = 0;
    const QDBusArgument box = answer.arguments().value(0).value<QDBusArgument>();
    box.beginStructure();
    box >> x >> y >> width >> height;
    box.endStructure();
    return {x, y, width, height};
}

// Qt sets "showing" and "visible" together, and neither for an item out of the window's view, so the
// states cannot tell an item scrolled away from a hidden one: the item's extents can. One scrolled
// away keeps its size and place, out of view, and a screen reader reaches it and scrolls it in; one
// hidden (not visible, wholly transparent, on a page that is not open) has none.
bool shown(const QDBusConnection& bus, const Node& node, const QList<uint>& states) {
    return has(states, kShowing) || !extentsOf(bus, node).isEmpty();
}

QList<Node> childrenOf(const QDBusConnection& bus, const Node& node) {
    QList<Node> children;
    const QDBusArgument list =
        ask(bus, node, QStringLiteral("GetChildren")).arguments().value(0).value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        Node child;
        QDBusObjectPath path;
        list.beginStructure();
        list >> child.service >> path;
        list.endStructure();
        child.path = path.path();
        children << child;
    }
    list.endArray();
    return children;
}

// The application on the bus: the one connection whose root answers as one.
std::optional<Node> applicationOn(const QDBusConnection& bus) {
    const QDBusReply<QStringList> names = bus.interface()->registeredServiceNames();
    for (const QString& name : names.value()) {
        const Node root{name, kRoot};
        if (name.startsWith(u':') && name != bus.baseService() && roleOf(bus, root) == kApplicationRole)
            return root;
    }
    return std::nullopt;
}

void read(const QDBusConnection& bus, const Node& node, const QString& where, AccessibleReading& reading) {
    ++reading.items;
    const QString name = nameOf(bus, node);
    QString here = where + u'/' + roleNameOf(bus, node);
    if (!name.isEmpty())
        here += QStringLiteral(" \"%1\"").arg(name);
    const QList<uint> states = statesOf(bus, node);
    if (!shown(bus, node, states)) {
        reading.faults << here + QStringLiteral(": offered but not shown");
        return;
    }
    if (has(states, kFocusable) && name.trimmed().isEmpty())
        reading.faults << here + QStringLiteral(": takes the focus but has no name");
    for (const Node& child : childrenOf(bus, node))
        read(bus, child, here, reading);
}

}  // namespace

AccessibleReading readAccessible(const QDBusConnection& accessibilityBus) {
    AccessibleReading reading;
    const std::optional<Node> application = applicationOn(accessibilityBus);
    if (!application)
        return reading;
    reading.reached = true;
    // The application itself is no window and has no state of being shown: its windows are read.
    for (const Node& window : childrenOf(accessibilityBus, *application))
        read(accessibilityBus, window, QString(), reading);
    return reading;
}

}  // namespace velmora::test
