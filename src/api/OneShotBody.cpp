/*
 * Hands out the bytes it owns as a read-only device, opened on construction.
 */
#include "api/OneShotBody.h"

#include <algorithm>
#include <cstring>

namespace velmora::api {

OneShotBody::OneShotBody(QByteArray bytes, QObject* parent) : QIODevice(parent), bytes_(std::move(bytes)) {
    open(QIODevice::ReadOnly);
}

qint64 OneShotBody::readData(char* data, qint64 maxSize) {
    // Nothing left gives 0; a negative count would reach memcpy as a huge size.
    const qint64 count = std::max<qint64>(0, std::min(maxSize, bytes_.size() - pos()));
    std::memcpy(data, bytes_.constData() + pos(), size_t(count));
    return count;
}

}  // namespace velmora::api
