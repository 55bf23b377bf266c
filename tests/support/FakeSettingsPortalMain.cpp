// The desktop's settings portal in a process of its own, as the real one is, on the session bus it
// is given: it answers Read with what it holds and says each change on the bus. Each line on its
// standard input, "group key value", changes one setting, and "set" on its output says it was sent;
// it prints "ready" once it owns its name.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QHash>
#include <QSocketNotifier>

#include <cstdio>

namespace {

const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");

class FakeSettingsPortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    bool publish() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        return bus.registerObject(kPath, this, QDBusConnection::ExportAllSlots) &&
               bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }

    void set(const QString& group, const QString& key, uint value) {
        values_[group + u' ' + key] = value;
        QDBusMessage changed = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("SettingChanged"));
        changed << group << key << QVariant::fromValue(QDBusVariant(value));
        QDBusConnection::sessionBus().send(changed);
    }

public Q_SLOTS:
    QDBusVariant Read(const QString& group, const QString& key) {
        // The portal's first version wraps the value twice.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(values_.value(group + u' ' + key))));
    }

private:
    QHash<QString, uint> values_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    FakeSettingsPortal portal;
    if (!portal.publish())
        return 1;
    QFile input;
    input.open(stdin, QIODevice::ReadOnly);
    QSocketNotifier lines(0, QSocketNotifier::Read);
    QObject::connect(&lines, &QSocketNotifier::activated, &portal, [&] {
        const QByteArray line = input.readLine();
        if (line.isEmpty()) {
            QCoreApplication::quit();
            return;
        }
        const QStringList parts = QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts);
        if (parts.size() == 3)
            portal.set(parts[0], parts[1], parts[2].trimmed().toUInt());
        std::puts("set");
        std::fflush(stdout);
    });
    std::puts("ready");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

#include "FakeSettingsPortalMain.moc"
