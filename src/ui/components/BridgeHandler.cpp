#include "ui/components/BridgeHandler.h"

#include "ui/Log.h"

namespace velmora::ui::components {

BridgeHandler::BridgeHandler(OnMessage onMessage, QObject* parent)
    : QObject(parent), onMessage_(std::move(onMessage)) {}

void BridgeHandler::post(const QJsonValue& message) {
    if (!message.isString()) {
        qCWarning(uiLog) << "a message of the map page that is not text is dropped";
        return;
    }
    try {
        onMessage_(message.toString());
    } catch (...) {
        qCWarning(uiLog) << "a message of the map page is dropped: reacting to it failed";
        // The page's messages are outside input; a failed reaction to one leaves the map as it was.
    }
}

}  // namespace velmora::ui::components
