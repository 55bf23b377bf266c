/*
 * Makes URL-safe text from random bytes and from a SHA-256 digest, both through one encoder.
 */
#include "platform/Pkce.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>
#include <QRandomGenerator>

namespace velmora::platform::pkce {

QString base64Url(QByteArrayView bytes) {
    return QString::fromLatin1(
        bytes.toByteArray().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString randomText(int bytes) {
    // Whole 32-bit words, rounded up, because the generator fills words: 22 bytes take 6 words,
    // and the last 2 of their 24 bytes stay unused.
    QList<quint32> words((bytes + 3) / 4);
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    return base64Url(QByteArrayView(reinterpret_cast<const char*>(words.constData()), bytes));
}

QString challenge(const QString& verifier) {
    return base64Url(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256));
}

}  // namespace velmora::platform::pkce
