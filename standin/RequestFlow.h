#pragma once

#include <optional>

#include "standin/Assistant.h"
#include "standin/Dispatch.h"
#include "standin/EventHub.h"
#include "standin/RequestTiming.h"
#include "standin/Store.h"

namespace velmora::standin {

// The longest description, message, review or comment the service takes, in UTF-16 units.
inline constexpr qsizetype kMaxText = 4000;

// The life of a help request: draft, open, chosen, confirmed, then done, solved remotely, expired or
// cancelled. Every command checks who may give it (403) and in which states (409), changes the request and
// tells the users concerned through the events stream.
class RequestFlow {
public:
    RequestFlow(Store& store, EventHub& hub, const ReferenceBase& reference, const RequestTiming& timing,
                const Assistant& assistant, const Dispatch& dispatch);

    Request& visible(Id id, const User& viewer);  // 404 for an unknown id and for another user's draft
    Request& owned(Id id, const User& viewer);    // also 403 unless the viewer is the requester
    Request* activeFor(const User& user);         // own draft or active request, else one the user helps with
    void expireDue();
    // Every open search ends now, as if its lifetime had just run out.
    void endSearches();

    Request& createDraft(const User& owner, const model::DraftCreate& draft);
    QString answer(Request& request, const QString& text);
    void manual(Request& request, const model::ManualCard& card);
    void movePoint(Request& request, Point point);
    void publish(Request& request, std::optional<std::int32_t> rewardRub);
    void choose(Request& request, Id responseId);
    void unchoose(Request& request);
    void solvedRemotely(Request& request);
    void extend(Request& request);
    void callPros(Request& request);
    void cancel(Request& request, const QString& reason);
    void complete(Request& request, const User& actor, const QString& result);
    void review(Request& request, const User& actor, const model::ReviewDto& review);
    std::string share(Request& request);

    void respond(Request& request, const User& helper, const std::optional<QString>& comment);
    void withdraw(Request& request, const User& helper);
    void postTrack(Request& request, const User& helper, Point point);
    void requireTrackReader(const Request& request, const User& viewer) const;
    void confirmCode(Request& request, const User& helper, const QString& code);
    const model::PhotoDto& addPhoto(Request& request, const User& actor, PhotoKind kind, const QString& url);

    void requireTalk(const Request& request, const User& viewer) const;
    void sendMessage(Request& request, const User& author, const model::SendMessageDto& message);
    void report(Request& request, const User& reporter);

    // Presence changed: the helper is offered the open requests that now reach them.
    void offerOpenRequests(const User& helper);

private:
    void expire(Request& request);
    void close(Request& request, RequestState state, std::optional<Outcome> outcome);
    void backToSearch(Request& request, ResponseStatus status);
    void dispatchWave(Request& request);
    void announce(const Request& request, const QString& type);
    void notify(Id userId, Event event);
    void tellStatus(const Request& request, const Response& response, Id userId);
    Event eventOf(const Request& request, const QString& type) const;
    // The requester for the chosen helper and the chosen helper for the requester.
    Id otherSide(const Request& request, const User& one) const;

    Store& store_;
    EventHub& hub_;
    const ReferenceBase& reference_;
    const RequestTiming& timing_;
    const Assistant& assistant_;
    const Dispatch& dispatch_;
};

}  // namespace velmora::standin
