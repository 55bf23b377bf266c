/*
 * Answers device requests from the scripted fields and counts what was asked. Callbacks for
 * speech, sign-in and photos run before the call that took them returns; only `currentPosition`
 * can wait, first for the gate, then for the delay.
 */
#include "support/FakePlatform.h"

#include <QScopeGuard>

#include "async/TaskScope.h"
#include "async/Wait.h"

namespace velmora::test {

void FakePlatform::setSavedToken(std::optional<QString> value) {
    tokenWrites << value;
    token = std::move(value);
}

void FakePlatform::holdPositions() {
    // A second hold keeps the gate: replacing it would destroy the old one and wake those waiting
    // on it.
    if (!positionGate_)
        positionGate_ = std::make_unique<QObject>();
}

QCoro::Task<std::optional<model::LatLon>> FakePlatform::currentPosition() {
    if (positionGate_) {
        ++positionAskers_;
        // Lowers the count also when the task is destroyed while it waits.
        const auto answered = qScopeGuard([this] { --positionAskers_; });
        async::Wait released;
        released.wakeOn(positionGate_.get());
        co_await released;
    }
    if (positionDelayMs > 0)
        co_await async::TaskScope::delay(positionDelayMs);
    // Taken after the waits, so positions go out in the order the waits end.
    co_return positions.isEmpty() ? std::nullopt : positions.takeFirst();
}

platform::PlatformServices::Stop FakePlatform::listen(OnSpeech onResult, OnEnd onEnd) {
    // The caller hears these before it has the stop function in hand.
    for (const auto& [text, isFinal] : speechResults)
        onResult(text, isFinal);
    if (speechEnds)
        onEnd();
    return [this] { ++speechStops; };
}

void FakePlatform::loginVk(OnToken onToken) {
    ++vkLogins;
    onToken(vkToken);
}

void FakePlatform::pickPhoto(OnPhoto onPhoto) {
    ++photoPicks;
    onPhoto(photos.isEmpty() ? platform::PickedPhoto() : photos.takeFirst());
}

QCoro::Task<std::optional<QString>> FakePlatform::pushToken() {
    ++pushTokenAsks;
    co_return deviceToken;
}

QCoro::Task<bool> FakePlatform::requestNotifications() {
    notifications = notificationsGrant;
    co_return notificationsGrant;
}

void FakePlatform::startNotifications(OnTap onTap) {
    ++notificationStarts;
    notificationTap = std::move(onTap);
}

bool FakePlatform::takeSignInCallback(const QString& url) {
    if (signInScheme.isEmpty() || !url.startsWith(signInScheme + QStringLiteral("://"))) {
        return false;
    }
    signInCallbacks << url;
    return true;
}

}  // namespace velmora::test
