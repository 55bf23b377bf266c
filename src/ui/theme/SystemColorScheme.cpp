/*
 * Keeps one dark flag and feeds it from the environment or from the desktop portal over D-Bus. The
 * constructor tries the override first; without one, followPortal subscribes to changes and then
 * asks for the current value. Both answers pass through darkFromPortal into setDark, the one place
 * that signals a change. Until a reply arrives, the answer is light.
 */
#include "ui/theme/SystemColorScheme.h"

#include "ui/Log.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace velmora::ui::theme {

namespace {

constexpr auto kService = "org.freedesktop.portal.Desktop";
constexpr auto kPath = "/org/freedesktop/portal/desktop";
constexpr auto kInterface = "org.freedesktop.portal.Settings";
constexpr QStringView kGroup = u"org.freedesktop.appearance";
constexpr QStringView kKey = u"color-scheme";

// The portal wraps the value in one or two variants depending on its version.
QVariant unwrap(QVariant value) {
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

}  // namespace

// An unset variable arrives as an empty string, matches neither word and so leaves the choice to
// the portal.
std::optional<bool> darkFromOverride(QStringView text) {
    if (text.compare(u"dark", Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(u"light", Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

// A value that does not convert to a number counts as no preference, and therefore as light.
bool darkFromPortal(const QVariant& value) {
    bool ok = false;
    const uint preference = unwrap(value).toUInt(&ok);
    return ok && preference == 1;
}

SystemColorScheme::SystemColorScheme(QObject* parent) : SystemColorScheme(QDBusConnection::sessionBus(), parent) {}

SystemColorScheme::SystemColorScheme(QDBusConnection bus, QObject* parent) : QObject(parent) {
    // Returning here means the portal is never contacted, so a forced answer cannot change while
    // the program runs.
    if (const auto forced = darkFromOverride(qEnvironmentVariable("VELMORA_COLOR_SCHEME"))) {
        dark_ = *forced;
        return;
    }
    followPortal(std::move(bus));
}

void SystemColorScheme::followPortal(QDBusConnection bus) {
    // Without a bus the flag stays at its light default.
    if (!bus.isConnected())
        return;
    // QtDBus finds the slot's argument types by name; until QDBusVariant is registered under its name
    // the connection is refused, no match rule goes to the bus, and only the start value would count.
    qRegisterMetaType<QDBusVariant>();
    // Subscribing comes before the read below, so a change made between the two is not lost. The
    // SLOT text is matched at run time: renaming onSettingChanged or changing its argument types
    // still compiles, but the connection then fails. A failure costs only the live updates, as the
    // read is sent anyway.
    if (!bus.connect(QString::fromLatin1(kService), QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                     QStringLiteral("SettingChanged"), this, SLOT(onSettingChanged(QString, QString, QDBusVariant))))
        qCWarning(uiLog).noquote() << "the desktop's colour scheme is read only at start:" << bus.lastError().message();
    QDBusMessage read = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                                       QString::fromLatin1(kInterface), QStringLiteral("Read"));
    read << kGroup.toString() << kKey.toString();
    // The call is asynchronous, so construction does not wait for the portal. The watcher is a
    // child of this object and goes with it if the reply never comes.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        const QDBusPendingReply<QVariant> reply = *call;
        // An error reply leaves the flag as it was.
        if (!reply.isError())
            setDark(darkFromPortal(reply.value()));
        call->deleteLater();
    });
}

// The signal names the setting that changed, so those of other groups and keys are filtered out
// here.
void SystemColorScheme::onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
    if (group == kGroup && key == kKey)
        setDark(darkFromPortal(value.variant()));
}

// Repeated values end here, which spares listeners a rebuild for nothing. The flag is stored
// before the signal because listeners read dark() while handling it.
void SystemColorScheme::setDark(bool dark) {
    if (dark == dark_)
        return;
    dark_ = dark;
    Q_EMIT darkChanged();
}

}  // namespace velmora::ui::theme
