/*
 * Sorts a link by its prefix, or by "/r/" anywhere in it, and hands it to that form's parser. The
 * first match decides: a sign-in or request link its parser refuses is not tried as a shared one.
 */
#include "data/DeepLink.h"

#include "data/DecimalId.h"
#include "model/TextRules.h"

#include <QUrl>
#include <QUrlQuery>

namespace velmora::data {
namespace {

const QString kSignInPrefix = QStringLiteral("velmora://auth");
const QString kRequestPrefix = QStringLiteral("velmora://request/");
const QString kShareMarker = QStringLiteral("/r/");

DeepLink signIn(const QString& uri) {
    const QUrl url(uri, QUrl::StrictMode);
    if (url.scheme() != u"velmora" || url.host() != u"auth") {
        return {};
    }
    const QUrlQuery query(url);
    const QString code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    if (code.isEmpty()) {
        return {};
    }
    const QString nonceKey = QStringLiteral("nonce");
    std::optional<QString> nonce;
    // A bare "nonce=" stays a present, empty nonce; only an absent one reads as a link without its
    // sign-in's nonce.
    if (query.hasQueryItem(nonceKey)) {
        nonce = query.queryItemValue(nonceKey, QUrl::FullyDecoded);
    }
    return SignInLink{code, nonce};
}

DeepLink request(const QString& uri) {
    const QString tail = uri.mid(uri.lastIndexOf(u'/') + 1);
    // Without a "?" the index is -1, and left() then keeps the whole view.
    const auto id = parseDecimalId(QStringView(tail).left(tail.indexOf(u'?')));
    return id ? DeepLink{RequestLink{*id}} : DeepLink{};
}

DeepLink share(const QString& uri) {
    // In range, since the caller has found the marker; "…/r/abc?x=1#top" ends as "abc".
    QStringView token = QStringView(uri).sliced(uri.indexOf(kShareMarker) + kShareMarker.size());
    token = token.left(token.indexOf(u'?'));
    token = token.left(token.indexOf(u'#'));
    // A blank token could never reach the request's screen: its route argument reads blank as none.
    if (model::text::trim(token).isEmpty() || token == u"." || token == u"..") {
        return {};
    }
    return ShareLink{token.toString()};
}

}  // namespace

DeepLink parseDeepLink(const QString& uri) {
    if (uri.startsWith(kSignInPrefix)) {
        return signIn(uri);
    }
    if (uri.startsWith(kRequestPrefix)) {
        return request(uri);
    }
    if (uri.contains(kShareMarker)) {
        return share(uri);
    }
    return {};
}

}  // namespace velmora::data
