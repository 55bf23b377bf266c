#pragma once

#include <QByteArray>
#include <QObject>

class QNetworkReply;

namespace velmora::api {

// The body of one reply, taken from Qt as it arrives and no further than `maxBytes`: a body that
// promises or brings more aborts the reply, so a broken or hostile service cannot fill memory with
// one answer, of any status. Qt is held to a small read-ahead as well: left unbounded, its network
// thread reads a fast endless body quicker than it is handed over and piles it up in queued events,
// where no abort reaches it. A child of the reply.
class BoundedBody : public QObject {
public:
    BoundedBody(QNetworkReply* reply, qint64 maxBytes);

    // Whether the reply was aborted for its size rather than finished or failed otherwise.
    bool tooLarge() const { return tooLarge_; }
    // Everything that came, what Qt still holds included.
    QByteArray take();

private:
    void readArrived();
    void refuse();

    QNetworkReply* reply_;
    qint64 maxBytes_;
    QByteArray body_;
    bool tooLarge_ = false;
};

}  // namespace velmora::api
