#pragma once

#include "platform/SpeechEngine.h"

#include <QObject>

#include <functional>
#include <memory>

namespace velmora::platform {

// Russian dictation over a speech engine: partial results as they come, then the end exactly once,
// whatever the order of the user's stop, the final result and a failure. A stop made before recording
// started wins: recording then never starts.
class Dictation : public QObject {
    Q_OBJECT

public:
    using OnResult = std::function<void(const QString& text, bool isFinal)>;
    using OnEnd = std::function<void()>;
    using Stop = std::function<void()>;

    explicit Dictation(std::unique_ptr<SpeechEngine> engine, QObject* parent = nullptr);
    ~Dictation() override;

    bool available() const;
    // Every answer (results and the end) comes on the main thread, never inside this call.
    Stop listen(OnResult onResult, OnEnd onEnd);

private:
    struct Session;

    void begin(const std::shared_ptr<Session>& session);

    std::unique_ptr<SpeechEngine> engine_;
};

}  // namespace velmora::platform
