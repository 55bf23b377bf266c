#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <algorithm>

namespace velmora::test {

// The client's calls as its network manager sees them, by path. The client creates a call's reply
// at once when it asks and resumes directly when it ends, so a test needs no fixed wait to know
// that something was not asked (nothing started) or that an answer meant to change nothing has
// been acted on (it finished).
class ClientReplies {
public:
    explicit ClientReplies(QNetworkAccessManager& network) : network_(network) {
        QObject::connect(&network, &QNetworkAccessManager::finished, &alive_,
                         [this](QNetworkReply* reply) { finished_.append(reply->url().path().toUtf8()); });
    }

    // Answered, failed or aborted.
    qsizetype finished(QByteArrayView path) const {
        return count([path](const QByteArray& p) { return p == path; }, false);
    }
    // Finished, or on its way.
    qsizetype started(QByteArrayView path) const {
        return count([path](const QByteArray& p) { return p == path; }, true);
    }
    qsizetype startedUnder(QByteArrayView prefix) const {
        return count([prefix](const QByteArray& p) { return p.startsWith(prefix); }, true);
    }

    // No call is on its way, the events stream aside (it stays open).
    bool noneOnTheirWay() const {
        const QList<QNetworkReply*> replies = network_.findChildren<QNetworkReply*>();
        return std::all_of(replies.cbegin(), replies.cend(), [](const QNetworkReply* reply) {
            return reply->isFinished() || reply->url().path().endsWith(u"/events");
        });
    }

    // The calls on their way that change something at the service (all but GETs and HEADs).
    qsizetype writesOnTheirWay() const {
        const QList<QNetworkReply*> replies = network_.findChildren<QNetworkReply*>();
        return std::count_if(replies.cbegin(), replies.cend(), [](const QNetworkReply* reply) {
            return !reply->isFinished() && verb(*reply) != "GET" && verb(*reply) != "HEAD";
        });
    }

private:
    // The client sends every call with its own verb, a HEAD aside.
    static QByteArray verb(const QNetworkReply& reply) {
        if (reply.operation() == QNetworkAccessManager::GetOperation)
            return "GET";
        if (reply.operation() == QNetworkAccessManager::HeadOperation)
            return "HEAD";
        return reply.request().attribute(QNetworkRequest::CustomVerbAttribute).toByteArray();
    }

    template <typename Matches>
    qsizetype count(const Matches& matches, bool withOnesOnTheirWay) const {
        qsizetype n = std::count_if(finished_.cbegin(), finished_.cend(), matches);
        if (withOnesOnTheirWay) {
            for (const QNetworkReply* reply : network_.findChildren<QNetworkReply*>())
                n += !reply->isFinished() && matches(reply->url().path().toUtf8());
        }
        return n;
    }

    QNetworkAccessManager& network_;
    QList<QByteArray> finished_;
    QObject alive_;  // ends the connection with this object
};

}  // namespace velmora::test
