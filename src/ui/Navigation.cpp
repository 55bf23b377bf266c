#include "ui/Navigation.h"

namespace velmora::ui {

void Navigation::openOwnRequest(const std::optional<model::RequestDto>& active) {
    if (!active || active->state == model::RequestState::DRAFT)
        openCreate();
    else
        openByRole(active->id, active);
}

void Navigation::openByRole(qint64 id, const std::optional<model::RequestDto>& active,
                            const std::optional<QString>& share) {
    if (requesterViewOf(id, active))
        openRequest(id);
    else
        openHelperView(id, share);
}

// The active request is the user's own unless they are its chosen helper.
bool Navigation::requesterViewOf(qint64 id, const std::optional<model::RequestDto>& active) {
    return active && active->id == id && !(active->isChosenHelper && !active->isMine);
}

}  // namespace velmora::ui
