#include "ui/Navigation.h"

namespace velmora::ui {

void Navigation::openOwnRequest(const std::optional<model::RequestDto>& active) {
    if (!active || active->state == model::RequestState::DRAFT)
        openCreate();
    else
        openRequest(active->id);
}

}  // namespace velmora::ui
