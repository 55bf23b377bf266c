#pragma once

#include <QString>
#include <QVariantMap>

namespace velmora::data {
class SignedInAccount;
}

namespace velmora::ui::components {

// What the user typed into a form of one request and has not sent (a message, a response's comment,
// a question, a review) waits with the signed-in account for the user's return to that request,
// whatever took them away: a screen of a request lives only while it is shown.
namespace unsent {

// What `form` of the request kept, or nothing.
QVariantMap of(const data::SignedInAccount& account, const QString& form, qint64 requestId);
// Keeps `typed` for the return; an empty map keeps nothing.
void keep(data::SignedInAccount& account, const QString& form, qint64 requestId, const QVariantMap& typed);

// The same for a form of one text.
QString text(const data::SignedInAccount& account, const QString& form, qint64 requestId);
void keepText(data::SignedInAccount& account, const QString& form, qint64 requestId, const QString& typed);

}  // namespace unsent
}  // namespace velmora::ui::components
