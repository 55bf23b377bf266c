#pragma once

#include "api/CallLimits.h"

#include <QNetworkAccessManager>

namespace velmora::api {

// A network manager for what loads from the service beside its client, through Qt's own readers
// (the QML engine's images): every reply it makes is bounded as a call of the client is, by the
// whole-request and connect limits and by the answer cap. A reply past the cap fails as an
// aborted one, so its reader shows its own failure instead of waiting or filling memory. A redirect
// is followed only to https or within the plain-http origin first asked, checked at every hop.
class CappedNetwork : public QNetworkAccessManager {
public:
    explicit CappedNetwork(CallLimits limits = {}, QObject* parent = nullptr);

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) override;

private:
    CallLimits limits_;
};

}  // namespace velmora::api
