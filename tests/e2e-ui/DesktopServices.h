#pragma once

#include <QTemporaryDir>

#include <functional>

#include "app/Entry.h"
#include "platform/DesktopPlatform.h"

namespace velmora::test {

// This machine's device services as the app makes them, for a window that meets them as a user does,
// but for what would reach beyond the test: the keyring keeps the token in memory for as long as the
// process lives, the user's files lie in `folder`, and the desktop's link opening takes nothing.
// `adjust` changes more.
app::Entry::PlatformFactory desktopServices(const QTemporaryDir& folder,
                                            std::function<void(platform::DesktopPlatform::Options&)> adjust = {});

}  // namespace velmora::test
