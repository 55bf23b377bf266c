#pragma once

#include <QJsonValue>
#include <QObject>

#include <functional>

namespace velmora::ui::components {

// The one object the map page reaches through the web channel, as "bridge". Its single method takes
// what the page posts; only strings are passed on.
class BridgeHandler : public QObject {
    Q_OBJECT

public:
    using OnMessage = std::function<void(const QString& message)>;

    explicit BridgeHandler(OnMessage onMessage, QObject* parent = nullptr);

    // Never throws back into the page: whatever the reaction fails with is dropped.
    Q_INVOKABLE void post(const QJsonValue& message);

private:
    OnMessage onMessage_;
};

}  // namespace velmora::ui::components
