#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

#include "model/ChatRecords.h"
#include "ui/screens/requester/DialogLine.h"

namespace velmora::ui::screens {

// The requester's block for talking to the assistant about their request: the dialogue so far and
// the question being typed. Asking is the screen's call, so that its failure shows on the screen's
// error line; the block keeps the question until the answer is in.
class AssistantSectionModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the request screen's model")
    Q_PROPERTY(QList<velmora::ui::screens::DialogLine> lines READ lines NOTIFY dialogChanged)
    Q_PROPERTY(QString question READ question WRITE setQuestion NOTIFY questionChanged)
    Q_PROPERTY(bool canAsk READ canAsk NOTIFY questionChanged)

public:
    // `send` takes the question, trimmed and never empty.
    explicit AssistantSectionModel(std::function<void(const QString& question)> send, QObject* parent = nullptr);

    // Sends the question unless there is nothing in it but spaces.
    Q_INVOKABLE void ask();

    const QList<model::AiMessage>& dialog() const { return dialog_; }
    void setDialog(QList<model::AiMessage> dialog);
    QList<DialogLine> lines() const;
    QString question() const { return question_; }
    void setQuestion(const QString& question);
    bool canAsk() const;

Q_SIGNALS:
    void dialogChanged();
    void questionChanged();

private:
    std::function<void(const QString&)> send_;
    QList<model::AiMessage> dialog_;
    QString question_;
};

}  // namespace velmora::ui::screens
