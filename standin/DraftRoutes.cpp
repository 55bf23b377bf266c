/*
 * Carries a request from description to publication over HTTP. The steps that edit the draft fetch
 * the request with flow.owned, while reading it and adding photos go through flow.visible. The
 * flow then changes the request in place, and the reply is built from that same reference, so the
 * client sees the state after its own change.
 */
#include "standin/ApiError.h"
#include "standin/Server.h"

// From the driver's description to a published request: the draft with the assistant's card, answers,
// the failure picked by hand, the point, photos, publication; reading the request and its dialogue.
namespace velmora::standin {
namespace {

void answer(Call& call) {
    Request& request = call.context.flow.owned(call.id(), call.user());
    // Must run before the view is built, because the answer can change the card that the view
    // shows.
    QString reply = call.context.flow.answer(request, call.body<model::AnswerDto>().text);
    call.send(model::AnswerResult{call.context.views.request(request, call.user()), reply});
}

void uploadPhoto(Call& call) {
    Request& request = call.context.flow.visible(call.id(), call.user());
    // A missing kind is read as empty text and goes through the same check as an unknown one.
    auto kind = model::fromDb<PhotoKind>(QString::fromStdString(call.query("kind").value_or("")));
    if (!kind)
        throw badRequest("Параметр kind должен быть request, before или after");
    // The kind is checked before this line, so a bad parameter leaves no stored file behind. The
    // stored name then becomes the photo's address: base URL, "/files/", name.
    std::string name = call.context.store.putFile("jpg", call.uploadedFile());
    call.send(call.context.flow.addPhoto(request, call.user(), *kind,
                                         QString::fromStdString(call.context.baseUrl + "/files/" + name)));
}

}  // namespace

void addDraftRoutes(Server& server) {
    server.post("/api/requests/draft", Access::SignedIn, [](Call& call) {
        call.sendRequest(call.context.flow.createDraft(call.user(), call.body<model::DraftCreate>()));
    });
    // The id must be a whole number, with a minus sign allowed, so 17 and -17 match but a word in
    // that place does not. The looser patterns below are told apart by the segment that follows
    // the id.
    server.get(R"(/api/requests/(-?\d+))", Access::SignedIn,
               [](Call& call) { call.sendRequest(call.context.flow.visible(call.id(), call.user())); });
    server.post(R"(/api/requests/([^/]+)/answer)", Access::SignedIn, answer);
    server.put(R"(/api/requests/([^/]+)/manual)", Access::SignedIn, [](Call& call) {
        Request& request = call.context.flow.owned(call.id(), call.user());
        call.context.flow.manual(request, call.body<model::ManualCard>());
        call.sendRequest(request);
    });
    server.put(R"(/api/requests/([^/]+)/point)", Access::SignedIn, [](Call& call) {
        Request& request = call.context.flow.owned(call.id(), call.user());
        auto point = call.body<model::LatLon>();
        // The body's named fields are repacked in the order latitude, longitude; swapping them
        // would still compile and move the request elsewhere.
        call.context.flow.movePoint(request, {point.lat, point.lon});
        call.sendRequest(request);
    });
    server.post(R"(/api/requests/([^/]+)/publish)", Access::SignedIn, [](Call& call) {
        Request& request = call.context.flow.owned(call.id(), call.user());
        call.context.flow.publish(request, call.body<model::PublishDto>().rewardRub);
        call.sendRequest(request);
    });
    server.post(R"(/api/requests/([^/]+)/photos)", Access::SignedIn, uploadPhoto);
    // Goes through flow.owned, unlike reading the request itself, and sends the stored dialogue as
    // it is.
    server.get(R"(/api/requests/([^/]+)/ai)", Access::SignedIn,
               [](Call& call) { call.send(call.context.flow.owned(call.id(), call.user()).dialog); });
}

}  // namespace velmora::standin
