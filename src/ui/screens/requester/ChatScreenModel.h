#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>

#include "model/ChatRecords.h"
#include "ui/components/ShownText.h"
#include "ui/screens/ScreenModel.h"
#include "ui/screens/requester/ChatLine.h"

namespace velmora::ui::screens {

// The conversation with the service's assistant. The service keeps the conversation and answers
// every line with all of it; the assistant's latest line may offer actions, of which "create" turns
// the conversation into a request.
class ChatScreenModel : public velmora::ui::screens::ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    // One row a line, keyed by its id: mine, content and the actions offered under it (a list of
    // `ChatLineAction`).
    // A reply changes only the rows it changed, so the list keeps its place.
    Q_PROPERTY(velmora::ui::components::KeyedListModel* lines READ lines CONSTANT)
    Q_PROPERTY(bool hasMessages READ hasMessages NOTIFY messagesChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY stateChanged)
    // A call is under way: sending and the actions wait for it, a new conversation does not.
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)

public:
    // What the screen runs, as its buttons wait for them.
    enum class Action { StartOver };
    Q_ENUM(Action)

    explicit ChatScreenModel(QObject* parent = nullptr);
    ~ChatScreenModel() override;

    Q_INVOKABLE void send();
    Q_INVOKABLE void startOver();
    // The action at `index` under the line at row `entry` of `lines`.
    Q_INVOKABLE void takeAction(int entry, int index);

    ChatLines* lines() { return &lines_; }
    bool hasMessages() const { return !messages_.isEmpty(); }
    QString text() const { return text_; }
    void setText(const QString& text);
    bool canSend() const;
    bool busy() const { return running() > 0; }

    const QList<model::ChatMessage>& messages() const { return messages_; }

Q_SIGNALS:
    void messagesChanged();
    void textChanged();
    void stateChanged();
    // The list should show its latest line, at this row of `lines` (the hint is the list's header).
    void followLatest(int index);

protected:
    // Loads the conversation.
    void attached() override;

private:
    void onAction(const model::ChatAction& action);
    void setMessages(QList<model::ChatMessage> messages);
    ChatLine lineRow(const model::ChatMessage& message, components::shown::ScreenGlyphs& glyphs) const;

    QList<model::ChatMessage> messages_;  // first of each id only
    ChatLines lines_;
    QString text_;
};

}  // namespace velmora::ui::screens
