#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QStringView>

#include <optional>

namespace velmora::ui::theme {

// Whether the desktop prefers dark colours, followed live through the desktop portal's
// "org.freedesktop.appearance" "color-scheme" setting. VELMORA_COLOR_SCHEME=dark|light in the
// environment fixes the answer instead (tests, screenshots).
class SystemColorScheme : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)

public:
    explicit SystemColorScheme(QObject* parent = nullptr);
    // Over another bus than the session's, for tests.
    explicit SystemColorScheme(QDBusConnection bus, QObject* parent = nullptr);

    bool dark() const { return dark_; }

Q_SIGNALS:
    void darkChanged();

private Q_SLOTS:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void followPortal(QDBusConnection bus);
    void setDark(bool dark);

    bool dark_ = false;
};

// "dark" or "light" (any case); none for anything else.
std::optional<bool> darkFromOverride(QStringView text);

// The portal's value: 1 prefers dark; 0 (no preference) and 2 (prefers light) do not.
bool darkFromPortal(const QVariant& value);

}  // namespace velmora::ui::theme
