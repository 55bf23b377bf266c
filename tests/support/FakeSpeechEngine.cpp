/*
 * Notes each start's locale, then either refuses or keeps the listener and returns a callback
 * counting audio ends.
 */
#include "support/FakeSpeechEngine.h"

namespace velmora::test {

std::optional<platform::SpeechEngine::EndAudio> FakeSpeechEngine::start(const QString& locale, Listener started) {
    locales << locale;
    if (!startsRecording)
        return std::nullopt;
    listener = std::move(started);
    return [this] { ++audioEnds; };
}

}  // namespace velmora::test
