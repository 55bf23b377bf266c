/*
 * Turns the keychain's asynchronous write into a blocking call, waiting in an event loop until its
 * result is known.
 */
#include "KeptToken.h"

#include <qcoro/qcorotask.h>

#include "platform/KeychainStore.h"

namespace velmora::bench {

bool keepToken(const std::string& token) {
    platform::KeychainStore keychain(QStringLiteral("velmora"), QStringLiteral("token"));
    return QCoro::waitFor(keychain.write(QString::fromStdString(token)));
}

}  // namespace velmora::bench
