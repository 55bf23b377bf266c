#pragma once

#include "async/Coalesced.h"
#include "async/LatestWins.h"
#include "async/TaskScope.h"
#include "model/RequestDto.h"
#include "model/RequestMessages.h"
#include "model/SseEventDto.h"
#include "platform/PlatformServices.h"
#include "ui/components/ErrorLine.h"
#include "ui/components/Question.h"
#include "ui/components/TalkBubble.h"

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

namespace velmora::data {
class Repo;
}

namespace velmora::ui::components {

// The conversation between a request's requester and its chosen helper, the same for either side:
// the side comes from the request (`isMine`), each message says whether it is the user's own.
// Both views of a request own one and hand it every fresh copy of their request; it loads and
// sends the messages itself and reports nothing back.
//
// Where it is stricter than a plain list that any call may overwrite:
// - a list is applied only when its call started after the one last applied, so a slow load never
//   hides a newer conversation;
// - the loads a burst of events asks for are coalesced: one in flight and one more waiting;
// - sends run side by side, each guarded only against itself: the send button waits while the typed
//   message is on its way, and a quick reply's chip while that reply is, so a double tap sends once;
// - a send that fails keeps the input; one that succeeds clears the input only while it still
//   holds what was sent, so text typed meanwhile is kept; the input also clears once the conversation
//   shows the message arrived, which the events stream may tell before the send's own answer; a quick reply clears it,
//   unless a typed message is still on its way: that message's own outcome decides what the input keeps;
// - a send that got no answer at all asks for the conversation before keeping the input: a message
//   that arrived all the same is not offered to be sent twice.
class RequestTalkModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the view of a request that shows it.")
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    // The last messages shown, keyed by message id. Roles: text, mine.
    Q_PROPERTY(velmora::ui::components::KeyedListModel* bubbles READ bubbles CONSTANT)
    Q_PROPERTY(bool empty READ empty NOTIFY messagesChanged)
    Q_PROPERTY(bool open READ open NOTIFY openChanged)
    Q_PROPERTY(bool speechAvailable READ speechAvailable NOTIFY openChanged)
    Q_PROPERTY(QStringList quickReplies READ quickReplies NOTIFY shownChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(bool voice READ voice NOTIFY textChanged)
    // The typed message is on its way.
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
    // The quick replies on their way; spelled as QML's list<string>, which the checks tell from QStringList.
    Q_PROPERTY(QList<QString> quickSending READ quickSending NOTIFY sendingChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY sendingChanged)
    Q_PROPERTY(bool listening READ listening NOTIFY listeningChanged)
    Q_PROPERTY(velmora::ui::components::Question* reportQuestion READ reportQuestion CONSTANT)
    // A report is on its way.
    Q_PROPERTY(bool reporting READ reporting NOTIFY reportingChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    // Grows with each failure, the same text again included: the panel brings its error into view.
    Q_PROPERTY(int failures READ failures NOTIFY failed)

public:
    using Clock = std::function<QDateTime()>;

    static constexpr qsizetype kShownMessages = 30;

    explicit RequestTalkModel(data::Repo& repo, Clock now = &QDateTime::currentDateTimeUtc, QObject* parent = nullptr);
    ~RequestTalkModel() override;

    // The request as its view now holds it. A conversation that becomes available starts afresh and
    // loads; one that stops being available forgets everything and cancels its calls.
    void setRequest(const model::RequestDto& request);

    bool shown() const;
    TalkBubbles* bubbles() { return &bubbles_; }
    bool empty() const { return messages_.isEmpty(); }
    // Whether new messages are accepted, by the closing time the service last gave.
    bool open() const;
    bool speechAvailable() const;
    QStringList quickReplies() const;
    QString text() const { return text_; }
    bool voice() const { return voice_; }
    bool sending() const { return sending_; }
    QStringList quickSending() const { return quickSending_; }
    bool canSend() const;
    bool listening() const { return static_cast<bool>(stopListen_); }
    Question* reportQuestion() const { return report_; }
    bool reporting() const { return reporting_ > 0; }
    QString error() const { return error_.text(); }
    int failures() const { return error_.failures(); }

    const QList<model::RequestMessageDto>& messages() const { return messages_; }

    // A typed edit: the input no longer holds dictated text.
    Q_INVOKABLE void edit(const QString& text);
    // Sends the input as it stands, dictated or typed.
    Q_INVOKABLE void send();
    Q_INVOKABLE void sendQuick(const QString& reply);
    Q_INVOKABLE void toggleListening();
    Q_INVOKABLE void report();

Q_SIGNALS:
    void shownChanged();
    void messagesChanged();
    void openChanged();
    void textChanged();
    void sendingChanged();
    void listeningChanged();
    void reportingChanged();
    void errorChanged();
    void failed();

private:
    void endReport();
    void start();
    void forget();
    void tellOpen();
    void load();
    // The list's load as a call of its own, its failure shown.
    QCoro::Task<> loadNow();
    void onEvent(const model::SseEventDto& event);
    bool concernsThis(const std::optional<model::SseEventDto>& event) const;
    void post(model::SendMessageDto message);
    QCoro::Task<bool> delivered(qint64 id, model::SendMessageDto message, qsizetype before);
    // The user's own messages of the text sent.
    static qsizetype countOf(const QList<model::RequestMessageDto>& messages, const model::SendMessageDto& message);
    void apply(quint64 ticket, QList<model::RequestMessageDto> messages);
    void setMessages(QList<model::RequestMessageDto> messages);
    void setText(const QString& text, bool voice);
    void showText(const QString& text, bool voice);
    void setSending(const model::SendMessageDto& message, bool sending);
    void emptyOnceArrived();
    void fail(const QString& message);
    void clearError();
    void stopListening();
    void run(std::function<QCoro::Task<>()> body);
    QCoro::Task<> reporting(std::function<QCoro::Task<>()> body);

    data::Repo& repo_;
    Clock now_;
    std::optional<model::RequestDto> request_;
    QList<model::RequestMessageDto> messages_;
    TalkBubbles bubbles_;
    async::LatestWins order_;  // of the calls that answer with the list
    QString text_;
    bool voice_ = false;
    bool sending_ = false;
    // The typed message on its way, and how many like it of the user's the conversation held as it went.
    struct OnItsWay {
        model::SendMessageDto message;
        qsizetype before;
    };
    std::optional<OnItsWay> typed_;
    QStringList quickSending_;
    platform::PlatformServices::Stop stopListen_;  // set while a dictation runs
    quint64 dictation_ = 0;                        // the dictation whose results the input takes
    Question* report_ = new Question(this);
    int reporting_ = 0;  // reports on their way
    ErrorLine error_;
    async::Coalesced reloads_;  // the loads events ask for, a burst costing one in flight and one waiting
    async::TaskScope scope_;    // last: calls unwind while the state above is alive
};

}  // namespace velmora::ui::components
