/*
 * Stores unsent input with the account, one map for each form and request under a key such as
 * "review/42". A form with a single text goes through the same functions, as a map with one field.
 */
#include "ui/components/UnsentText.h"

#include "data/SignedInAccount.h"

namespace velmora::ui::components::unsent {

namespace {

const QString kText = QStringLiteral("text");

QString keyOf(const QString& form, qint64 requestId) { return QStringLiteral("%1/%2").arg(form).arg(requestId); }

}  // namespace

// A stored value that is no map, or an invalid one, reads as an empty map.
QVariantMap of(const data::SignedInAccount& account, const QString& form, qint64 requestId) {
    return account.unsentForm(keyOf(form, requestId)).toMap();
}

void keep(data::SignedInAccount& account, const QString& form, qint64 requestId, const QVariantMap& typed) {
    if (typed.isEmpty())
        account.dropUnsentForm(keyOf(form, requestId));
    else
        account.keepUnsentForm(keyOf(form, requestId), typed);
}

QString text(const data::SignedInAccount& account, const QString& form, qint64 requestId) {
    return of(account, form, requestId).value(kText).toString();
}

void keepText(data::SignedInAccount& account, const QString& form, qint64 requestId, const QString& typed) {
    // Emptied text becomes an empty map, so keep drops the entry instead of storing a blank.
    keep(account, form, requestId, typed.isEmpty() ? QVariantMap() : QVariantMap{{kText, typed}});
}

}  // namespace velmora::ui::components::unsent
