#pragma once

#include <QByteArray>
#include <QIODevice>

namespace velmora::api {

// A write's body that Qt can read only once. Qt's HTTP layer sends a request again on a new
// connection when the one it went out on closes before any answer byte (a kept-alive connection
// the service dropped meanwhile, or a service that read the request and went), and no setting of
// Qt 6.4 turns that off; it first rewinds the body, and a body that refuses to rewind fails the
// reply instead (ContentReSendError). So a write reaches the service at most once, and its caller
// gets the network failure; reads, which Qt may send again, keep their kept-alive connections.
class OneShotBody : public QIODevice {
public:
    OneShotBody(QByteArray bytes, QObject* parent);

    bool isSequential() const override { return false; }
    qint64 size() const override { return bytes_.size(); }
    bool reset() override { return false; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray bytes_;
};

}  // namespace velmora::api
