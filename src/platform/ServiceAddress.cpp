#include "platform/ServiceAddress.h"

#include <velmora/BuildConfig.h>

#include <QtGlobal>

namespace velmora::platform {

QString serviceBaseUrl() {
    QString url = qEnvironmentVariable("VELMORA_BASE_URL").trimmed();
    if (url.isEmpty()) {
        url = QString::fromUtf8(config::kBaseUrl);
    }
    while (url.endsWith(u'/')) {
        url.chop(1);
    }
    return url;
}

}  // namespace velmora::platform
