#pragma once

#include <QProcess>
#include <QString>

namespace velmora::test {

class PrivateBus;

// The desktop's settings portal, in a process of its own as the real one is: its signals come from
// another connection, so the client hears them only through the match rule it registered.
class SettingsPortal {
public:
    explicit SettingsPortal(const PrivateBus& bus);
    ~SettingsPortal();
    SettingsPortal(const SettingsPortal&) = delete;
    SettingsPortal& operator=(const SettingsPortal&) = delete;

    bool ready() const { return ready_; }
    // Returns once the portal holds the value and has said so on the bus.
    bool set(const QString& group, const QString& key, uint value);
    // The desktop's colour scheme: 1 prefers dark, 0 has no preference.
    bool preferDark(bool dark) {
        return set(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"), dark ? 1 : 0);
    }

private:
    QProcess process_;
    bool ready_ = false;
};

}  // namespace velmora::test
