#pragma once

#include <QtGlobal>

class QNetworkReply;

namespace velmora::api {

// Aborts the reply once its answer promises or brings more than `maxBytes` of body, so that a
// broken or hostile service cannot fill memory with one answer. Qt holds a reply's whole body until
// it is read, and a call reads only once the answer is complete.
void armSizeLimit(QNetworkReply* reply, qint64 maxBytes);

// Whether the reply was aborted for its size rather than finished or failed otherwise.
bool wasTooLarge(const QNetworkReply& reply);

}  // namespace velmora::api
