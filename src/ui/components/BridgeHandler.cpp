#include "ui/components/BridgeHandler.h"

namespace velmora::ui::components {

BridgeHandler::BridgeHandler(OnMessage onMessage, QObject* parent)
    : QObject(parent), onMessage_(std::move(onMessage)) {}

void BridgeHandler::post(const QJsonValue& message) {
    if (!message.isString())
        return;
    try {
        onMessage_(message.toString());
    } catch (...) {
        // The page's messages are outside input; a failed reaction to one leaves the map as it was.
    }
}

}  // namespace velmora::ui::components
