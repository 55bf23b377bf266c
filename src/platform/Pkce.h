#pragma once

#include <QByteArrayView>
#include <QString>

// The proof key of an OAuth authorisation-code sign-in (RFC 7636, method S256).
namespace velmora::platform::pkce {

// Base64 with the URL-safe alphabet ("-" and "_") and no "=" padding.
QString base64Url(QByteArrayView bytes);
// `bytes` bytes from the system's cryptographic generator, as base64Url: 48 give 64 characters, 16 give 22.
QString randomText(int bytes);
// base64Url of the SHA-256 digest of the verifier's UTF-8 bytes: 43 characters.
QString challenge(const QString& verifier);

}  // namespace velmora::platform::pkce
