/*
 * Makes a platform factory from a callback that fills in the desktop options, with a token store
 * that lives only in memory.
 */
#include "DesktopServices.h"

#include <optional>

#include "platform/SecretStore.h"

namespace velmora::test {
namespace {

class KeptToken final : public platform::SecretStore {
public:
    // The first field is true even when no token is kept; only the empty optional tells that.
    QCoro::Task<Read> read() override { co_return Read{true, value_}; }
    QCoro::Task<bool> write(QString value) override {
        value_ = std::move(value);
        co_return true;
    }
    QCoro::Task<bool> remove() override {
        value_.reset();
        co_return true;
    }

private:
    std::optional<QString> value_;
};

}  // namespace

app::Entry::PlatformFactory desktopServices(const QTemporaryDir& folder,
                                            std::function<void(platform::DesktopPlatform::Options&)> adjust) {
    // Both paths are worked out here and held by value, so the callback keeps no reference to
    // `folder`, whose directory must still outlive their use.
    return app::Entry::desktopPlatform([settings = folder.filePath(QStringLiteral("velmora.ini")),
                                        mark = folder.filePath(QStringLiteral("signed-out")),
                                        adjust = std::move(adjust)](platform::DesktopPlatform::Options& options) {
        options.secrets = std::make_unique<KeptToken>();
        options.settingsFile = settings;
        options.signedOutMark = mark;
        options.openExternally = [](const QUrl&) { return false; };
        // Runs last, so it can replace what was set above; calling an empty std::function would
        // throw.
        if (adjust)
            adjust(options);
    });
}

}  // namespace velmora::test
