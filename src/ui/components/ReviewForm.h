#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace velmora::data {
class SignedInAccount;
}

namespace velmora::ui::components {

// The review being written of a request: its stars (5 until another is pressed) and its comment.
// A view of the request keeps them with the signed-in account until the review is sent, so that
// leaving the request and coming back finds them as the user left them; a form made in QML alone
// keeps nothing.
class ReviewForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int score READ score WRITE setScore NOTIFY changed)
    Q_PROPERTY(QString comment READ comment WRITE setComment NOTIFY changed)

public:
    static constexpr int kDefaultScore = 5;

    explicit ReviewForm(QObject* parent = nullptr);

    // The form keeps what is written of the review of this request, and shows again what the user
    // left in it.
    void keepFor(data::SignedInAccount& account, qint64 requestId);
    // The review went out: nothing waits for a return any more.
    void sent();

    int score() const { return score_; }
    void setScore(int score);
    QString comment() const { return comment_; }
    void setComment(const QString& comment);

Q_SIGNALS:
    void changed();

private:
    void keep();

    data::SignedInAccount* account_ = nullptr;
    qint64 requestId_ = 0;
    int score_ = kDefaultScore;
    QString comment_;
};

}  // namespace velmora::ui::components
