#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <memory>
#include <ostream>

#include "model/Codec.h"
#include "model/DbEnum.h"
#include "support/EventLoop.h"
#include "support/ScreenHarness.h"
#include "ui/screens/account/LocationSectionModel.h"
#include "ui/screens/account/ProfileScreenModel.h"
#include "ui/screens/vehicles/VehicleEditorModel.h"

// A form's edit made while its save is on its way, back to what the service held before that save:
// it is a change of its own, sent after that save, and the form ends holding it rather than what the
// save sent.

using namespace velmora;
using model::PresenceMode;
using test::Answer;

namespace {

// The user as the service holds them before any save.
model::Me stored() {
    model::Me me = test::RepoHarness::user(3, true, true);
    me.phone = QStringLiteral("+7 900 000-00-01");
    me.presence.mode = PresenceMode::HOME;
    me.presence.home = model::LatLon{55.5, 37.5};
    me.vehicles = {model::VehicleDto{.make = QStringLiteral("Лада"),
                                     .model = QStringLiteral("Веста"),
                                     .color = QStringLiteral("Белый"),
                                     .plate = QStringLiteral("А123ВС77"),
                                     .id = 11}};
    return me;
}

// The fake service, which answers each write with the user it makes of the write's body; writes wait
// for their answers until released.
struct Forms : test::ScreenHarness {
    Forms() {
        platform.token = QStringLiteral("tok");
        repo.setMe(stored());
        service.route("GET", "/api/me/history", Answer::json(200, "[]"));
        QObject::connect(&service, &test::FakeService::received, &service,
                         [this](const test::RecordedRequest& request) { answerWrite(request); });
    }

    void answerWrite(const test::RecordedRequest& request) {
        model::Me me = repo.me().value_or(stored());
        if (request.path() == "/api/me") {
            const auto patch = model::decode<model::MePatch>(request.body);
            me.displayName = patch.displayName.value_or(me.displayName);
            me.phone = patch.phone;
        } else if (request.path() == "/api/me/presence") {
            me.presence.mode = model::decode<model::PresenceUpdate>(request.body).mode;
        } else {
            return;
        }
        service.route(request.method, request.path(), Answer::json(200, model::encode(me)));
    }

    // The first write is held at the service.
    bool firstHeld() {
        return test::runUntil([this] { return service.heldWrites() == 1; });
    }

    QStringList sent(const QByteArray& path, const std::function<QString(const QByteArray&)>& read) const {
        QStringList values;
        for (const test::RecordedRequest& r : service.requests()) {
            if (r.method != "GET" && r.path() == path)
                values << read(r.body);
        }
        return values;
    }
};

// What the form sent, in order, and what it shows once every save is answered.
struct Outcome {
    QStringList sent;
    QString shown;
};

struct EditDuringSave {
    const char* form;
    QStringList sent;  // away from the stored value, then back
    std::function<Outcome(Forms&)> run;
};

void PrintTo(const EditDuringSave& row, std::ostream* out) { *out << row.form; }

std::unique_ptr<ui::screens::ProfileScreenModel> profile(Forms& f) {
    auto screen = std::make_unique<ui::screens::ProfileScreenModel>();
    screen->setRepo(&f.repo);
    return screen;
}

// The profile's field, edited away and left (its save held), then back to the stored text and left.
Outcome profileField(Forms& f, void (ui::screens::ProfileScreenModel::*edit)(const QString&),
                     QString (ui::screens::ProfileScreenModel::*shown)() const,
                     std::optional<QString> model::MePatch::*field, const QString& away, const QString& back) {
    auto screen = profile(f);
    f.service.holdWrites();
    ((*screen).*edit)(away);
    screen->fieldLeft();
    if (!f.firstHeld())
        return {};
    ((*screen).*edit)(back);
    screen->fieldLeft();
    f.service.releaseWrites();
    EXPECT_TRUE(test::runUntil([&] { return screen->running() == 0 && f.replies.noneOnTheirWay(); }));
    EXPECT_FALSE(screen->dirty());
    return {f.sent("/api/me",
                   [field](const QByteArray& body) {
                       return (model::decode<model::MePatch>(body).*field).value_or(QString());
                   }),
            ((*screen).*shown)()};
}

const EditDuringSave kForms[] = {
    {"profile name",
     {QStringLiteral("Борис"), QStringLiteral("Анна")},
     [](Forms& f) {
         return profileField(f, &ui::screens::ProfileScreenModel::editName, &ui::screens::ProfileScreenModel::name,
                             &model::MePatch::displayName, QStringLiteral("Борис"), QStringLiteral("Анна"));
     }},
    {"profile phone",
     {QStringLiteral("+7 900 000-00-02"), QStringLiteral("+7 900 000-00-01")},
     [](Forms& f) {
         return profileField(f, &ui::screens::ProfileScreenModel::editPhone, &ui::screens::ProfileScreenModel::phone,
                             &model::MePatch::phone, QStringLiteral("+7 900 000-00-02"),
                             QStringLiteral("+7 900 000-00-01"));
     }},
    {"presence switch",
     {QStringLiteral("off"), QStringLiteral("home")},
     [](Forms& f) {
         ui::screens::LocationSectionModel section(f.repo, {[](const QString&) {}, [] {}});
         section.start({});
         f.service.holdWrites();
         section.setHomeReceiving(false);
         if (!f.firstHeld())
             return Outcome{};
         section.setHomeReceiving(true);
         f.service.releaseWrites();
         EXPECT_TRUE(test::runUntil([&] { return !section.saving() && f.replies.noneOnTheirWay(); }));
         return Outcome{
             f.sent("/api/me/presence",
                    [](const QByteArray& body) { return model::db(model::decode<model::PresenceUpdate>(body).mode); }),
             model::db(f.repo.me()->presence.mode)};
     }},
    {"vehicle editor",
     {QStringLiteral("Kia"), QStringLiteral("Лада")},
     // The editor calls no service: its caller sends what it hands over and passes the stored vehicle
     // back, as the vehicles screen's card does.
     [](Forms& f) {
         const model::VehicleDto listed = f.repo.me()->vehicles[0];
         ui::screens::VehicleEditorModel editor;
         Outcome outcome;
         QObject::connect(&editor, &ui::screens::VehicleEditorModel::saved,
                          [&](const ui::components::VehicleValue& v) { outcome.sent << v.vehicle().make; });
         editor.setInitial(listed);
         model::VehicleDto away = listed;
         away.make = QStringLiteral("Kia");
         editor.edit(away);
         editor.save();
         editor.setSaving(true);
         editor.edit(listed);
         EXPECT_TRUE(editor.canSave()) << "differs from the vehicle on its way";
         editor.setInitial(away);  // the save's answer
         editor.setSaving(false);
         editor.save();
         outcome.shown = editor.vehicle().make;
         return outcome;
     }},
};

class EditDuringSaveTest : public ::testing::TestWithParam<EditDuringSave> {};

TEST_P(EditDuringSaveTest, IsSentAfterTheSaveAndKept) {
    const EditDuringSave& row = GetParam();
    Forms forms;
    const Outcome outcome = row.run(forms);
    EXPECT_EQ(outcome.sent, row.sent);
    EXPECT_EQ(outcome.shown, row.sent.last());
}

INSTANTIATE_TEST_SUITE_P(Forms, EditDuringSaveTest, ::testing::ValuesIn(kForms),
                         [](const ::testing::TestParamInfo<EditDuringSave>& info) {
                             QString name = QString::fromLatin1(info.param.form);
                             name.replace(u' ', u'_');
                             return name.toStdString();
                         });

}  // namespace
