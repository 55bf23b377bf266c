#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <functional>

#include "async/TaskScope.h"
#include "model/ChatRecords.h"

namespace velmora::data {
class Repo;
}

namespace velmora::ui::screens {

// The conversation with the service's assistant. The service keeps the conversation and answers
// every line with all of it; the assistant's latest line may offer actions, of which "create" turns
// the conversation into a request.
class ChatScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("given by the screen host")
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)
    Q_PROPERTY(bool hasMessages READ hasMessages NOTIFY entriesChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY stateChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)

public:
    explicit ChatScreenModel(data::Repo& repo, QObject* parent = nullptr);

    // Loads the conversation; the host calls it once the screen is shown.
    Q_INVOKABLE void start();
    Q_INVOKABLE void send();
    Q_INVOKABLE void startOver();
    // The action at `index` under the entry at `entry` of `entries`.
    Q_INVOKABLE void takeAction(int entry, int index);

    // One map per line: id, mine, content and the actions offered under it (label, primary).
    QVariantList entries() const;
    bool hasMessages() const { return !messages_.isEmpty(); }
    QString text() const { return text_; }
    void setText(const QString& text);
    bool canSend() const;
    bool busy() const { return running_ > 0; }
    QString error() const { return error_; }

    const QList<model::ChatMessage>& messages() const { return messages_; }

Q_SIGNALS:
    void entriesChanged();
    void textChanged();
    void stateChanged();
    // The list should show its latest line, at this index of the list (the hint is index 0).
    void followLatest(int index);
    void navigateRequested(const QString& route);

private:
    void onAction(const model::ChatAction& action);
    void setMessages(QList<model::ChatMessage> messages);
    void setError(QString error);
    void run(std::function<QCoro::Task<>()> body);

    data::Repo& repo_;
    QList<model::ChatMessage> messages_;  // first of each id only
    QString text_;
    int running_ = 0;
    QString error_;
    bool started_ = false;
    async::TaskScope scope_;  // last: the screen's calls unwind while the rest is alive
};

}  // namespace velmora::ui::screens
