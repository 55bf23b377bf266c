#pragma once

#include "platform/SpeechEngine.h"

#include <QStringList>

namespace velmora::test {

// A speech engine a test plays by hand: it keeps the permission question and the listener of the
// recording, so the test decides when and in which order answers, results, failures and stops come.
class FakeSpeechEngine final : public platform::SpeechEngine {
public:
    bool isAvailable = true;
    bool startsRecording = true;

    std::function<void(bool)> permissionAnswer;  // set while the question is open
    std::optional<Listener> listener;            // set once recording started
    QStringList locales;                         // of each start
    int audioEnds = 0;

    bool available() const override { return isAvailable; }
    void requestPermission(std::function<void(bool granted)> answer) override { permissionAnswer = std::move(answer); }
    std::optional<EndAudio> start(const QString& locale, Listener started) override;
};

}  // namespace velmora::test
