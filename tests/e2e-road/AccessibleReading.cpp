#include "e2e-road/AccessibleReading.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>

namespace velmora::test {
namespace {

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
constexpr uint kApplicationRole = 75;
// Bits of the state set, as the accessibility toolkit numbers them.
constexpr int kFocusable = 11;
constexpr int kVisible = 30;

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
    if (!has(states, kVisible)) {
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
