#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace velmora::data {

// A request a link or a notification asked to open, waiting for the shell to open it while someone
// is signed in, with the share token a shared link came with. Which view it opens is decided when it
// opens, by the user's role in it then.
struct LinkedRequest {
    qint64 id = 0;
    std::optional<QString> share{};

    bool operator==(const LinkedRequest&) const = default;
};

}  // namespace velmora::data
