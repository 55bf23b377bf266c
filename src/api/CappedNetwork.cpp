#include "api/CappedNetwork.h"

#include "api/AnswerSize.h"
#include "api/CallTimers.h"

#include <QNetworkReply>
#include <QPointer>

#include <algorithm>
#include <cstring>

namespace velmora::api {

namespace {

// A picture's address was checked before it was asked for (https, or the service's own origin), and
// so is every hop it is sent on: to https, or back to the plain-http origin it was first asked from.
bool mayFollow(const QUrl& to, const QUrl& first) {
    return to.scheme() == u"https" ||
           (to.scheme() == first.scheme() && to.host() == first.host() && to.port(80) == first.port(80));
}

// Stands for a reply Qt reads under the cap and hands its reader the answer once it is whole: the
// reader of an image takes the body only at the end, and Qt would buffer all of it meanwhile.
class CappedReply : public QNetworkReply {
public:
    CappedReply(QNetworkReply* inner, qint64 maxBytes) : QNetworkReply(inner->manager()), inner_(inner) {
        inner->setParent(this);
        body_ = new BoundedBody(inner, maxBytes);
        setRequest(inner->request());
        setUrl(inner->url());
        setOperation(inner->operation());
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        connect(inner, &QNetworkReply::downloadProgress, this, &QNetworkReply::downloadProgress);
        connect(inner, &QNetworkReply::uploadProgress, this, &QNetworkReply::uploadProgress);
        connect(inner, &QNetworkReply::finished, this, &CappedReply::finishWithInner);
        connect(inner, &QNetworkReply::redirected, this, [inner](const QUrl& to) {
            if (mayFollow(to, inner->request().url()))
                Q_EMIT inner->redirectAllowed();
            else
                inner->abort();
        });
    }

    void abort() override {
        if (inner_ && !inner_->isFinished())
            inner_->abort();
    }

    qint64 bytesAvailable() const override { return answer_.size() - readAt_ + QNetworkReply::bytesAvailable(); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 count = std::min(maxSize, answer_.size() - readAt_);
        if (count <= 0)
            return isFinished() ? -1 : 0;
        std::memcpy(data, answer_.constData() + readAt_, size_t(count));
        readAt_ += count;
        return count;
    }

private:
    void finishWithInner() {
        for (const QByteArray& name : inner_->rawHeaderList())
            setRawHeader(name, inner_->rawHeader(name));
        for (const auto attribute :
             {QNetworkRequest::HttpStatusCodeAttribute, QNetworkRequest::HttpReasonPhraseAttribute,
              QNetworkRequest::RedirectionTargetAttribute})
            setAttribute(attribute, inner_->attribute(attribute));
        setUrl(inner_->url());
        if (body_->tooLarge()) {
            setError(OperationCanceledError, QStringLiteral("The answer is larger than allowed"));
        } else {
            setError(inner_->error(), inner_->errorString());
            if (inner_->error() == NoError || inner_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
                answer_ = body_->take();
        }
        setFinished(true);
        Q_EMIT metaDataChanged();
        if (error() != NoError)
            Q_EMIT errorOccurred(error());
        if (!answer_.isEmpty())
            Q_EMIT readyRead();
        Q_EMIT finished();
    }

    QPointer<QNetworkReply> inner_;
    BoundedBody* body_;
    QByteArray answer_;
    qint64 readAt_ = 0;
};

}  // namespace

CappedNetwork::CappedNetwork(CallLimits limits, QObject* parent) : QNetworkAccessManager(parent), limits_(limits) {}

QNetworkReply* CappedNetwork::createRequest(Operation op, const QNetworkRequest& request, QIODevice* outgoingData) {
    QNetworkRequest verified(request);
    verified.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply* reply = QNetworkAccessManager::createRequest(op, verified, outgoingData);
    armTimers(reply, limits_, true);
    return new CappedReply(reply, limits_.answerBytes);
}

}  // namespace velmora::api
