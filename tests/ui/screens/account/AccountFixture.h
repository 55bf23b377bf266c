/*
 * Runs account screen tests against a fake service with scripted HTTP answers. The constructor
 * routes the inbox and the event stream, signIn loads the reference base for a user, serve and
 * refuse script further calls, and sent looks up what was requested. A route has to be in place
 * before the code that makes its request runs.
 */
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>

#include "support/RunTask.h"
#include "support/ScreenHarness.h"

namespace velmora::test {

// An account screen's ground: the fake service with a small reference base, and what was sent.
class AccountTest : public ::testing::Test, protected ScreenHarness {
protected:
    // The second equipment entry has no group and the second checklist no steps, so absent and
    // empty values are covered too.
    static constexpr const char* kKnowledge =
        R"({"hash":"k","failures":[{"code":"dead_battery","title":"Сел аккумулятор"},)"
        R"({"code":"flat_tire","title":"Пробито колесо"}],)"
        R"("equipment":[{"code":"cables","title":"Провода","group":"power"},{"code":"rope","title":"Трос"}],)"
        R"("readiness":[{"code":"tow","title":"Отбуксировать"},{"code":"jump_start","title":"Прикурить"}],)"
        R"("checklists":[{"code":"jump","title":"Как прикурить","steps":["Заглушите мотор","Подключите плюс"]},)"
        R"({"code":"empty","title":"Пустая памятка","steps":[]}],"rewards":[],)"
        R"("waveParams":{"city":{"waves":[],"speedKmh":40.0},"rural":{"waves":[],"speedKmh":60.0}}})";

    AccountTest() {
        service.route("GET", "/api/inbox", Answer::json(200, "[]"));
        service.route("GET", "/api/events", Answer::eventStream().keepOpen());
    }

    // Signs the user in with the reference base `knowledge` (none: the base fails to load).
    void signIn(const model::Me& me, const char* knowledge = kKnowledge) {
        // Routed before afterLogin, which loads the base; a null `knowledge` becomes a 500, not an
        // empty base.
        service.route("GET", "/api/knowledge", knowledge ? Answer::json(200, knowledge) : Answer(500));
        repo.setMe(me);
        runTask(repo.afterLogin());
    }

    void serve(QByteArray method, QByteArray path, const model::Me& me) {
        service.route(std::move(method), std::move(path), Answer::json(200, model::encode(me)));
    }

    // `message` goes into the JSON unescaped, so it must hold no quote or backslash.
    void refuse(QByteArray method, QByteArray path, const char* message) {
        service.route(std::move(method), std::move(path),
                      Answer::json(400, QByteArray(R"({"error":"refused","message":")") + message + "\"}"));
    }

    // Compares the whole path and keeps the order of the requests; no match gives an empty list.
    QList<RecordedRequest> sent(QByteArrayView method, QByteArrayView path) const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& r : service.requests()) {
            if (r.method == method && r.path() == path)
                found << r;
        }
        return found;
    }
};

}  // namespace velmora::test
