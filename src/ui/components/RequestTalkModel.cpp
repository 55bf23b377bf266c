#include "ui/components/RequestTalkModel.h"

#include "api/ApiException.h"
#include "api/VelmoraApi.h"
#include "data/EventRefresh.h"
#include "data/Repo.h"
#include "model/TextRules.h"
#include "model/Timestamp.h"
#include "strings/Strings.h"
#include "ui/components/ShownText.h"
#include "ui/components/UnsentText.h"

#include <QPointer>

#include <algorithm>
#include <memory>
#include <utility>

namespace velmora::ui::components {

namespace {

const QString kTalk = QStringLiteral("talk");

}  // namespace

RequestTalkModel::RequestTalkModel(data::Repo& repo, Clock now, QObject* parent)
    : QObject(parent),
      repo_(repo),
      now_(std::move(now)),
      error_(Strings::get(QStringLiteral("common.failed"))),
      reloads_(scope_, [this] { return loadNow(); }) {  // the scope is only bound here, used later
    // Every event, also one equal to the last: two messages in a row are two events.
    connect(&repo_, &data::Repo::eventReceived, this, &RequestTalkModel::onEvent);
}

// A dictation must not go on listening for a panel that is gone.
RequestTalkModel::~RequestTalkModel() { stopListening(); }

void RequestTalkModel::setRequest(const model::RequestDto& request) {
    const bool wasShown = shown();
    const bool otherRequest = !request_ || request_->id != request.id;
    request_ = request;
    if (!request.chatAvailable) {
        if (wasShown) {
            forget();
            Q_EMIT shownChanged();
        }
        return;
    }
    if (!wasShown) {
        forget();
        Q_EMIT shownChanged();
        start();
    } else if (otherRequest) {
        load();
    }
    tellOpen();
}

bool RequestTalkModel::shown() const { return request_ && request_->chatAvailable; }

bool RequestTalkModel::open() const {
    if (!request_ || !request_->chatClosesAt)
        return true;
    // A closing time that cannot be read closes nothing.
    const std::optional<QDateTime> closesAt = model::parseTimestamp(*request_->chatClosesAt);
    return !closesAt || now_() < *closesAt;
}

// The report button shows only while the conversation is open: its question goes with it.
void RequestTalkModel::tellOpen() {
    report_->closeUnless(open());
    Q_EMIT openChanged();
}

bool RequestTalkModel::speechAvailable() const { return repo_.platform().speechAvailable(); }

QStringList RequestTalkModel::quickReplies() const {
    const bool requester = request_ && request_->isMine;
    return Strings::get(requester ? QStringLiteral("talk.quick.requester") : QStringLiteral("talk.quick.helper"))
        .split(u'|');
}

bool RequestTalkModel::canSend() const { return !sending_ && !model::text::trim(text_).isEmpty(); }

void RequestTalkModel::edit(const QString& text) { setText(text, false); }

void RequestTalkModel::send() {
    if (!shown() || !canSend())
        return;
    post({text_, voice_ ? QStringLiteral("voice") : QStringLiteral("text")});
}

void RequestTalkModel::sendQuick(const QString& reply) {
    if (shown() && !quickSending_.contains(reply))
        post({reply, QStringLiteral("quick")});
}

void RequestTalkModel::toggleListening() {
    if (listening()) {
        stopListening();
        return;
    }
    // Results of a dictation that was stopped since are not this input's any more; and a dictation
    // may end before listen() has even returned.
    const quint64 dictation = ++dictation_;
    const auto ended = std::make_shared<bool>(false);
    QPointer<RequestTalkModel> self(this);
    platform::PlatformServices::Stop stop = repo_.platform().listen(
        [self, dictation](const QString& text, bool) {
            if (self && self->dictation_ == dictation)
                self->setText(text, true);
        },
        [self, dictation, ended] {
            *ended = true;
            if (self && self->dictation_ == dictation && self->stopListen_) {
                self->stopListen_ = nullptr;
                Q_EMIT self->listeningChanged();
            }
        });
    if (*ended)
        return;
    stopListen_ = std::move(stop);
    Q_EMIT listeningChanged();
}

void RequestTalkModel::report() {
    report_->dismiss();
    if (!shown())
        return;
    ++reporting_;
    Q_EMIT reportingChanged();
    // The answer is the request as the service holds it after the report: it goes to the store as
    // any write's does, and reaches this panel through the view that shows the request.
    run([this, id = request_->id]() -> QCoro::Task<> {
        try {
            QCoro::Task<model::RequestDto> reported =
                repo_.requests().write([api = &repo_.api(), id] { return api->report(id); }, this);
            co_await std::move(reported);
        } catch (const api::ApiException&) {
            endReport();
            throw;
        }
        endReport();
    });
}

void RequestTalkModel::endReport() {
    --reporting_;
    Q_EMIT reportingChanged();
}

void RequestTalkModel::start() {
    showText(unsent::text(repo_.account(), kTalk, request_->id), false);
    load();
    // The latest event may already announce a message of this conversation.
    if (concernsThis(repo_.events()))
        reloads_.ask();
}

// Back to the state of a panel never shown: nothing of another conversation may leak into the next.
void RequestTalkModel::forget() {
    scope_.cancel();
    stopListening();
    setMessages({});
    order_.refuseIssued();
    showText({}, false);
    sending_ = false;
    quickSending_.clear();
    Q_EMIT sendingChanged();
    report_->dismiss();
    clearError();
}

void RequestTalkModel::load() {
    run([this] { return loadNow(); });
}

QCoro::Task<> RequestTalkModel::loadNow() {
    return reporting([this, id = request_->id, call = order_.ticket()]() -> QCoro::Task<> {
        apply(call, co_await repo_.api().requestMessages(id));
    });
}

void RequestTalkModel::onEvent(const model::SseEventDto& event) {
    if (!shown())
        return;
    if (concernsThis(event) || data::startsStream(event.type))
        reloads_.ask();
    tellOpen();
}

bool RequestTalkModel::concernsThis(const std::optional<model::SseEventDto>& event) const {
    return event && event->type == u"message.new" && event->requestId && *event->requestId == request_->id;
}

void RequestTalkModel::post(model::SendMessageDto message) {
    const qsizetype before = countOf(messages_, message);
    setSending(message, true);
    if (message.kind != u"quick")
        typed_ = OnItsWay{message, before};
    run([this, id = request_->id, call = order_.ticket(), message, before]() -> QCoro::Task<> {
        // Whatever the outcome, the same send may go again once this one has ended.
        struct Done {
            RequestTalkModel* model;
            const model::SendMessageDto message;
            ~Done() { model->setSending(message, false); }
        } done{this, message};
        std::optional<api::ApiException> unanswered;
        try {
            QList<model::RequestMessageDto> messages = co_await repo_.api().sendRequestMessage(id, message);
            apply(call, std::move(messages));
        } catch (const api::ApiException& failure) {
            if (failure.status() != 0)
                throw;
            unanswered = failure;
        }
        if (unanswered) {
            QCoro::Task<bool> asking = delivered(id, message, before);
            if (!co_await std::move(asking))
                throw *unanswered;
        }
        // A quick reply replaces what was typed, but not a typed message on its way, which may yet
        // fail and need its text again; a typed send clears the input only while it still holds
        // what was sent.
        if (message.kind == u"quick" ? !sending_ : text_ == message.text)
            setText({}, false);
    });
}

// A send whose answer never came may have reached the service all the same: the conversation as it
// now stands says whether it holds one more such message than before, and the input keeps the text
// for another try only when it does not.
QCoro::Task<bool> RequestTalkModel::delivered(qint64 id, model::SendMessageDto message, qsizetype before) {
    const quint64 call = order_.ticket();
    QList<model::RequestMessageDto> now;
    try {
        now = co_await repo_.api().requestMessages(id);
    } catch (const api::ApiException&) {
        co_return false;
    }
    const bool there = countOf(now, message) > before;
    apply(call, std::move(now));
    co_return there;
}

qsizetype RequestTalkModel::countOf(const QList<model::RequestMessageDto>& messages,
                                    const model::SendMessageDto& message) {
    return std::count_if(messages.cbegin(), messages.cend(),
                         [&message](const model::RequestMessageDto& m) { return m.mine && m.text == message.text; });
}

void RequestTalkModel::apply(quint64 ticket, QList<model::RequestMessageDto> messages) {
    if (order_.admit(ticket))
        setMessages(std::move(messages));
}

void RequestTalkModel::setMessages(QList<model::RequestMessageDto> messages) {
    messages_ = std::move(messages);
    bubbles_.setRows(talkBubbles(messages_.last(std::min(messages_.size(), kShownMessages))));
    Q_EMIT messagesChanged();
    emptyOnceArrived();
}

// Until then the user sees their message in the conversation above a field that still holds it, and
// whatever they typed next would be joined to it.
void RequestTalkModel::emptyOnceArrived() {
    if (typed_ && text_ == typed_->message.text && countOf(messages_, typed_->message) > typed_->before)
        setText({}, false);
}

// What the input holds waits for the user's return to this request, whatever takes them away.
void RequestTalkModel::setText(const QString& text, bool voice) {
    showText(text, voice);
    if (!request_)
        return;
    unsent::keepText(repo_.account(), kTalk, request_->id, text);
}

void RequestTalkModel::showText(const QString& text, bool voice) {
    if (text == text_ && voice == voice_)
        return;
    text_ = text;
    voice_ = voice;
    Q_EMIT textChanged();
    Q_EMIT sendingChanged();  // canSend follows the text too
}

void RequestTalkModel::setSending(const model::SendMessageDto& message, bool sending) {
    if (message.kind != u"quick") {
        sending_ = sending;
        if (!sending)
            typed_.reset();
    } else if (sending)
        quickSending_.append(message.text);
    else
        quickSending_.removeOne(message.text);
    Q_EMIT sendingChanged();
}

void RequestTalkModel::fail(const QString& message) {
    if (error_.fail(message))
        Q_EMIT errorChanged();
    Q_EMIT failed();
}

void RequestTalkModel::clearError() {
    if (error_.clear())
        Q_EMIT errorChanged();
}

void RequestTalkModel::stopListening() {
    if (!stopListen_)
        return;
    ++dictation_;
    const platform::PlatformServices::Stop stop = std::exchange(stopListen_, nullptr);
    stop();
    Q_EMIT listeningChanged();
}

void RequestTalkModel::run(std::function<QCoro::Task<>()> body) {
    scope_.launch([this, body = std::move(body)] { return reporting(body); });
}

QCoro::Task<> RequestTalkModel::reporting(std::function<QCoro::Task<>()> body) {
    clearError();
    try {
        co_await body();
    } catch (const api::ApiException& failure) {
        fail(failure.payload().message);
    }
}

}  // namespace velmora::ui::components
