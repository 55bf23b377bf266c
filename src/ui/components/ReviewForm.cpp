/*
 * Keeps a review's score and comment in step with the account: keepFor picks the request and loads
 * what was stored, and each setter that changes a value writes both fields back. Until keepFor has
 * run there is no account, so edits only change the fields.
 */
#include "ui/components/ReviewForm.h"

#include "ui/components/UnsentText.h"

namespace velmora::ui::components {

namespace {

const QString kReview = QStringLiteral("review");
const QString kScore = QStringLiteral("score");
const QString kComment = QStringLiteral("comment");

}  // namespace

ReviewForm::ReviewForm(QObject* parent) : QObject(parent) {}

void ReviewForm::keepFor(data::SignedInAccount& account, qint64 requestId) {
    account_ = &account;
    requestId_ = requestId;
    const QVariantMap kept = unsent::of(*account_, kReview, requestId_);
    // Nothing stored gives score 5 and an empty comment, replacing whatever another request had
    // left in the form.
    score_ = kept.value(kScore, kDefaultScore).toInt();
    comment_ = kept.value(kComment).toString();
    Q_EMIT changed();
}

// An empty map makes unsent::keep drop the entry; the fields stay as they are, so a later edit
// stores them again.
void ReviewForm::sent() {
    if (account_)
        unsent::keep(*account_, kReview, requestId_, {});
}

void ReviewForm::setScore(int score) {
    if (score == score_)
        return;
    score_ = score;
    keep();
}

void ReviewForm::setComment(const QString& comment) {
    if (comment == comment_)
        return;
    comment_ = comment;
    keep();
}

void ReviewForm::keep() {
    if (account_)
        unsent::keep(*account_, kReview, requestId_, {{kScore, score_}, {kComment, comment_}});
    Q_EMIT changed();
}

}  // namespace velmora::ui::components
