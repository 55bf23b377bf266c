#include "platform/Dictation.h"

#include <QCoreApplication>
#include <QPointer>

namespace velmora::platform {
namespace {

// Engines answer on threads of their own; only the application object is safe to queue on from
// there, and whether the dictation service still exists is asked back on the main thread.
void onMain(const QPointer<Dictation>& self, std::function<void()> work) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, work = std::move(work)] {
            if (self) {
                work();
            }
        },
        Qt::QueuedConnection);
}

}  // namespace

// One dictation, shared by the callbacks of its engine and the stop function the caller keeps.
struct Dictation::Session {
    OnResult onResult;
    OnEnd onEnd;
    bool done = false;
    SpeechEngine::EndAudio endAudio;  // set while recording

    void finish() {
        if (std::exchange(done, true)) {
            return;
        }
        if (endAudio) {
            endAudio();
        }
        onEnd();
    }
};

Dictation::Dictation(std::unique_ptr<SpeechEngine> engine, QObject* parent)
    : QObject(parent), engine_(std::move(engine)) {}

Dictation::~Dictation() = default;

bool Dictation::available() const { return engine_->available(); }

Dictation::Stop Dictation::listen(OnResult onResult, OnEnd onEnd) {
    auto session = std::make_shared<Session>();
    session->onResult = std::move(onResult);
    session->onEnd = std::move(onEnd);
    const QPointer self(this);
    engine_->requestPermission([self, session](bool granted) {
        onMain(self, [self, session, granted] {
            if (session->done) {
                return;  // stopped while the permission was asked for
            }
            if (!granted) {
                session->finish();
                return;
            }
            self->begin(session);
        });
    });
    return [self, session] {
        if (session->done) {
            return;
        }
        if (session->endAudio) {
            session->endAudio();  // the recogniser answers with its final result or a failure
        } else {
            onMain(self, [session] { session->finish(); });
        }
    };
}

void Dictation::begin(const std::shared_ptr<Session>& session) {
    const QPointer self(this);
    SpeechEngine::Listener listener{[self, session](const QString& text, bool isFinal) {
                                        onMain(self, [session, text, isFinal] {
                                            if (session->done) {
                                                return;
                                            }
                                            session->onResult(text, isFinal);
                                            if (isFinal) {
                                                session->finish();
                                            }
                                        });
                                    },
                                    [self, session] { onMain(self, [session] { session->finish(); }); }};
    std::optional<SpeechEngine::EndAudio> endAudio = engine_->start(QStringLiteral("ru-RU"), std::move(listener));
    if (!endAudio) {
        session->finish();
        return;
    }
    session->endAudio = std::move(*endAudio);
}

}  // namespace velmora::platform
