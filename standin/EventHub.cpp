/*
 * Passes events from publishing threads to streams that wait in next(). The hub's mutex guards the
 * map and the two hub flags, while a subscription's own mutex guards its queue and flags. Where
 * both are needed the hub's is taken first, and next() takes only its own, so a waiting stream
 * never blocks a publisher for long.
 */
#include "standin/EventHub.h"

#include "model/Codec.h"

namespace velmora::standin {
std::string eventData(const Event& event) { return model::encode(event).toStdString(); }

EventHub::Subscription::Wake EventHub::Subscription::next(std::chrono::milliseconds idle, std::string& data) {
    std::unique_lock lock(mutex_);
    // The condition is checked before sleeping and after each wake, so an event queued earlier is
    // not missed and a spurious wake does not end the wait.
    wake_.wait_for(lock, idle, [this] { return closed_ || dropped_ || !queue_.empty(); });
    // The order sets the priority: a cut wins over everything, and queued events are still handed
    // out before a close is reported.
    if (dropped_)
        return Wake::Dropped;
    if (!queue_.empty()) {
        data = std::move(queue_.front());
        queue_.pop_front();
        return Wake::Event;
    }
    return closed_ ? Wake::Closed : Wake::Idle;
}

std::shared_ptr<EventHub::Subscription> EventHub::subscribe(std::int64_t userId) {
    auto subscription = std::make_shared<Subscription>();
    std::lock_guard lock(mutex_);
    if (cut_)
        return nullptr;
    // Needs no queue lock, as no other thread can reach the subscription before it enters the map.
    subscription->closed_ = closed_;
    subscriptions_.emplace(userId, subscription);
    return subscription;
}

void EventHub::unsubscribe(std::int64_t userId, const std::shared_ptr<Subscription>& subscription) {
    std::lock_guard lock(mutex_);
    auto [first, last] = subscriptions_.equal_range(userId);
    for (auto it = first; it != last; ++it) {
        if (it->second == subscription) {
            subscriptions_.erase(it);
            return;
        }
    }
}

void EventHub::publish(std::int64_t userId, const Event& event) {
    // Encoded once, before the lock, and copied into the queue of each of the user's streams.
    std::string data = eventData(event);
    std::lock_guard lock(mutex_);
    auto [first, last] = subscriptions_.equal_range(userId);
    for (auto it = first; it != last; ++it) {
        Subscription& subscription = *it->second;
        {
            std::lock_guard queueLock(subscription.mutex_);
            subscription.queue_.push_back(data);
        }
        subscription.wake_.notify_all();
    }
}

void EventHub::close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    for (auto& [userId, subscription] : subscriptions_) {
        {
            std::lock_guard queueLock(subscription->mutex_);
            subscription->closed_ = true;
        }
        subscription->wake_.notify_all();
    }
}

void EventHub::cut() {
    std::lock_guard lock(mutex_);
    cut_ = true;
    // The streams hold their own shared pointers, so they can still wake and see the drop after
    // the map is emptied. Their later unsubscribe finds no entry and does nothing.
    for (auto& [userId, subscription] : subscriptions_) {
        {
            std::lock_guard queueLock(subscription->mutex_);
            subscription->dropped_ = true;
            subscription->queue_.clear();
        }
        subscription->wake_.notify_all();
    }
    // What happens until the resume reaches nobody: a client learns of it only by asking again once
    // it is back.
    subscriptions_.clear();
}

void EventHub::resume() {
    std::lock_guard lock(mutex_);
    // Dropped subscriptions stay dropped; a client has to subscribe again.
    cut_ = false;
}

}  // namespace velmora::standin
