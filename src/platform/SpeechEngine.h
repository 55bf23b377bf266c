#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace velmora::platform {

// A speech recogniser fed with live microphone audio. Its answers may come on any thread; Dictation
// brings them to the main thread.
class SpeechEngine {
public:
    struct Listener {
        std::function<void(const QString& text, bool isFinal)> onResult;
        std::function<void()> onFailure;  // the recogniser gave up; no result follows
    };
    using EndAudio = std::function<void()>;

    virtual ~SpeechEngine() = default;

    virtual bool available() const = 0;
    // Asks for the speech and microphone permissions and answers once whether both are held.
    virtual void requestPermission(std::function<void(bool granted)> answer) = 0;
    // Starts recording and recognising `locale` with partial results. Gives what ends the audio, after
    // which the recogniser delivers its final result or a failure; nothing when recording did not start.
    virtual std::optional<EndAudio> start(const QString& locale, Listener listener) = 0;
};

// This machine's recogniser: Debian ships none for Russian, so dictation is never available.
class NoSpeechEngine final : public SpeechEngine {
public:
    bool available() const override { return false; }
    void requestPermission(std::function<void(bool)> answer) override { answer(false); }
    std::optional<EndAudio> start(const QString&, Listener) override { return std::nullopt; }
};

}  // namespace velmora::platform
