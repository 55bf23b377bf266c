#include "ui/screens/requester/ChatScreenModel.h"

#include <QSet>

#include "api/VelmoraApi.h"
#include "data/Repo.h"
#include "model/TextRules.h"
#include "ui/components/ShownRows.h"
#include "ui/screens/requester/ChatLineAction.h"
#include "ui/screens/requester/ChatRules.h"

namespace velmora::ui::screens {

namespace {

// A list keyed by id cannot show two lines of one id: the first stays.
QList<model::ChatMessage> firstOfEachId(QList<model::ChatMessage> messages) {
    QSet<qint64> seen;
    messages.removeIf([&seen](const model::ChatMessage& m) {
        if (seen.contains(m.id))
            return true;
        seen.insert(m.id);
        return false;
    });
    return messages;
}

// The account's unsent form of this screen: the line being typed.
const QString kInput = QStringLiteral("chat");

}  // namespace

ChatScreenModel::ChatScreenModel(QObject* parent) : ScreenModel(parent) {
    clearErrorOnStart();
    connect(this, &ScreenModel::runningChanged, this, &ChatScreenModel::stateChanged);
}

// Tasks still running unwind while the conversation and the input are alive.
ChatScreenModel::~ChatScreenModel() { scope().cancel(); }

// A line typed and not sent waits for the driver's return, whatever took them away.
void ChatScreenModel::attached() {
    setText(repo().account().unsentForm(kInput).toString());
    run([this]() -> QCoro::Task<> { setMessages(co_await repo().api().chat()); });
}

void ChatScreenModel::send() {
    if (!canSend())
        return;
    const QString line = model::text::trim(text_);
    setText(QString());
    run([this, line]() -> QCoro::Task<> {
        model::ChatSend message;
        message.text = line;
        try {
            setMessages(co_await repo().api().chatSend(message));
        } catch (const std::exception&) {
            // The line did not reach the assistant: give it back, ahead of anything typed since.
            setText(text_.isEmpty() ? line : line + u' ' + text_);
            throw;
        }
    });
}

// Runs beside a line or action still on its way: whichever answer comes last is what shows.
void ChatScreenModel::startOver() {
    run(Action::StartOver, [this]() -> QCoro::Task<> { setMessages(co_await repo().api().chatReset()); });
}

void ChatScreenModel::takeAction(int entry, int index) {
    if (entry < 0 || entry >= messages_.size())
        return;
    const model::ChatMessage& line = messages_[entry];
    if (!offersActions(line, messages_) || index < 0 || index >= line.actions.size())
        return;
    onAction(line.actions[index]);
}

void ChatScreenModel::onAction(const model::ChatAction& action) {
    if (action.kind == u"create") {
        nav().openCreate(true);
        return;
    }
    if (busy())
        return;
    run([this, action]() -> QCoro::Task<> {
        model::ChatSend message;
        message.action = action;
        setMessages(co_await repo().api().chatSend(message));
    });
}

void ChatScreenModel::setMessages(QList<model::ChatMessage> messages) {
    const qsizetype before = messages_.size();
    messages_ = firstOfEachId(std::move(messages));
    lines_.setRows(
        components::shownRows(messages_, components::ReadFrom::Bottom,
                              [this](const model::ChatMessage& message, components::shown::ScreenGlyphs& glyphs) {
                                  return lineRow(message, glyphs);
                              }));
    Q_EMIT messagesChanged();
    if (messages_.size() != before && !messages_.isEmpty())
        Q_EMIT followLatest(int(messages_.size()) - 1);
}

ChatLine ChatScreenModel::lineRow(const model::ChatMessage& message, components::shown::ScreenGlyphs& glyphs) const {
    namespace shown = components::shown;
    const QString content = shown::bounded(message.content, shown::kParagraph, glyphs);
    QList<ChatLineAction> actions;
    if (offersActions(message, messages_)) {
        for (const model::ChatAction& action : message.actions)
            actions.append({shown::bounded(action.label, shown::kLine, glyphs), action.kind == u"create"});
    }
    return {message.id, message.role == u"user", content, actions};
}

void ChatScreenModel::setText(const QString& text) {
    if (text == text_)
        return;
    text_ = text;
    repo().account().keepUnsentForm(kInput, text_);
    Q_EMIT textChanged();
    Q_EMIT stateChanged();
}

bool ChatScreenModel::canSend() const { return !busy() && !model::text::trim(text_).isEmpty(); }

}  // namespace velmora::ui::screens
