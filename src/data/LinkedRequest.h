#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace velmora::data {

// A request a link or a notification asked to open, waiting for the shell to open it while someone
// is signed in: the requester's view of the user's own request, else the helper's view, with the
// share token a shared link came with.
struct LinkedRequest {
    qint64 id = 0;
    bool mine = false;
    std::optional<QString> share{};

    bool operator==(const LinkedRequest&) const = default;
};

}  // namespace velmora::data
