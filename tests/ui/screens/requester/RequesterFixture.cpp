/*
 * Sets up the fake service and a signed-in user for the requester screen tests. The constructor
 * registers the answers the login needs, the static builders make the records, and the service
 * helpers register replies and filter what was recorded. A test signs the driver in first, then
 * registers its own routes and reads back what was sent.
 */
#include "ui/screens/requester/RequesterFixture.h"

namespace velmora::test {

namespace {

const QByteArray kKnowledge =
    R"({"hash":"k","failures":[{"code":"battery","title":"Сел аккумулятор","equipment":["cables"]}],)"
    R"("equipment":[{"code":"cables","title":"Провода для прикуривания"},{"code":"booster","title":"Бустер"}],)"
    R"("readiness":[],"checklists":[],"rewards":[],)"
    R"("waveParams":{"city":{"waves":[],"speedKmh":40.0},"rural":{"waves":[],"speedKmh":60.0}}})";

}  // namespace

RequesterTest::RequesterTest() {
    service.route("GET", "/api/knowledge", Answer::json(200, kKnowledge));
    service.route("GET", "/api/inbox", Answer::json(200, "[]"));
    service.route("GET", "/api/events", Answer::eventStream().keepOpen());
}

model::VehicleDto RequesterTest::vehicle(qint64 id, QString make, QString model, QString color) {
    model::VehicleDto v;
    v.id = id;
    v.make = std::move(make);
    v.model = std::move(model);
    v.color = std::move(color);
    return v;
}

model::RequestDto RequesterTest::draft(qint64 id, model::LatLon point) {
    model::RequestDto d = request(id, model::RequestState::DRAFT);
    d.isMine = true;
    d.point = point;
    d.description = QStringLiteral("Не заводится");
    d.aiCard.aiLevel = 1;
    return d;
}

model::ChatMessage RequesterTest::line(qint64 id, QString role, QString content, QList<model::ChatAction> actions) {
    model::ChatMessage m;
    m.id = id;
    m.role = std::move(role);
    m.content = std::move(content);
    m.at = QStringLiteral("2026-12-15T07:00:00Z");
    m.actions = std::move(actions);
    return m;
}

void RequesterTest::refuse(QByteArray method, QByteArray path, int status, QString message) {
    model::ErrorPayload payload;
    payload.error = QStringLiteral("refused");
    payload.message = std::move(message);
    serve(std::move(method), std::move(path), payload, status);
}

// Method and path must both match exactly. The result holds copies, so it stays valid while later
// requests are recorded.
QList<RecordedRequest> RequesterTest::sent(QByteArrayView method, QByteArrayView path) const {
    QList<RecordedRequest> found;
    for (const RecordedRequest& r : service.requests()) {
        if (r.method == method && r.path() == path)
            found << r;
    }
    return found;
}

void RequesterTest::signInDriver(QList<model::VehicleDto> vehicles, int currentIndex) {
    model::Me me = user(1, true, false);
    me.vehicles = vehicles;
    // An index outside the list leaves the user without a current vehicle. With an empty list the
    // default index 0 is already outside, since 0 < 0 is false.
    if (currentIndex >= 0 && currentIndex < vehicles.size())
        me.vehicle = vehicles[currentIndex];
    repo.setMe(me);
    runTask(repo.afterLogin());
    // A failed assertion returns from this helper alone, so the calling test still runs on.
    ASSERT_TRUE(repo.knowledge().has_value());
}

}  // namespace velmora::test
