#include "support/FakePlatform.h"

namespace velmora::test {

void FakePlatform::setSavedToken(std::optional<QString> value) {
    tokenWrites << value;
    token = std::move(value);
}

QCoro::Task<std::optional<model::LatLon>> FakePlatform::currentPosition() {
    co_return positions.isEmpty() ? std::nullopt : positions.takeFirst();
}

platform::PlatformServices::Stop FakePlatform::listen(OnSpeech, OnEnd onEnd) {
    onEnd();
    return [] {};
}

QCoro::Task<std::optional<QString>> FakePlatform::pushToken() {
    ++pushTokenAsks;
    co_return deviceToken;
}

QCoro::Task<bool> FakePlatform::requestNotifications() { co_return false; }

}  // namespace velmora::test
