#pragma once

#include <QtGlobal>

#include <optional>
#include <utility>

namespace velmora::ui::components {

// What a form's save is sending, for as long as it is on its way. An edit is compared with it rather
// than with the value the service held before: an edit back to the stored value while a save runs is
// a change of its own, sent after that save, instead of one that looks saved and is lost when the
// save's answer arrives.
template <class T>
class OnItsWay {
public:
    // A save of `value` starts, or waits behind the one running; the latest is the one compared with.
    quint64 start(T value) {
        latest_ = std::move(value);
        return ++started_;
    }
    // The save `ticket` ended, answered or failed: once the latest has, nothing is on its way.
    void end(quint64 ticket) {
        if (ticket == started_)
            latest_.reset();
    }
    void clear() { latest_.reset(); }

    // What an edit is compared with: the value on its way, else the stored one.
    const T& basis(const T& stored) const { return latest_ ? *latest_ : stored; }
    const std::optional<T>& latest() const { return latest_; }

private:
    std::optional<T> latest_;
    quint64 started_ = 0;
};

}  // namespace velmora::ui::components
