/*
 * Checks the profile section through which a user applies to be listed as a professional: which
 * block it shows, what it sends and what survives when the section is rebuilt. The block follows
 * the user's record in the repo first and the open form second. A form becomes an application only
 * when its required values are there; otherwise it is refused on the spot without a call. The base
 * point comes back through the repo from the picker, and form values are carried over either by
 * the saved state or, while the session lasts, without it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/Codec.h"
#include "qml/RecordingNavigation.h"
#include "strings/Strings.h"
#include "support/EventLoop.h"
#include "support/ScreenHarness.h"
#include "ui/StoredTexts.h"
#include "ui/components/ShownText.h"
#include "ui/screens/account/ProSectionModel.h"

using namespace velmora;
using test::Answer;
using ui::screens::ProForm;
using ui::screens::ProSectionModel;

namespace {

// What opening the base's picker asks of the back stack.
QString pickerAsked(const ProSectionModel& section) {
    // A new recorder for every call, so the text holds just what this one press asked. Several
    // requests would show up joined by a bar.
    test::RecordingNavigation nav;
    section.pickBase(&nav);
    return nav.asked().join(u'|');
}

// The name and phone are padded on purpose, so that the expected bodies show the trimming. The
// note is empty and is set by the cases that need one.
const ProForm kComplete{QStringLiteral("  Эвакуатор 24 "), QStringLiteral("tow"), QStringLiteral(" +7 900 "), QString(),
                        model::LatLon{55.75, 37.61}};

// Works on a copy, so each case differs from the complete form in its own change alone.
ProForm with(std::function<void(ProForm&)> change) {
    ProForm form = kComplete;
    change(form);
    return form;
}

TEST(ProApplicationTest, SendsTrimmedValuesOnlyWhenNameTradePhoneAndBaseAreThere) {
    // The note is the one optional value: blank, it is left out of the body, not sent empty. The
    // name, trade, phone and base must all be there, and a name of nothing but blanks, U+3000
    // included, counts as missing.
    const struct {
        const char* what;
        ProForm form;
        const char* body;  // null: nothing may be sent
    } cases[] = {
        {"complete, blank note left out", with([](ProForm& f) { f.note = QStringLiteral(" \n "); }),
         R"({"name":"Эвакуатор 24","kind":"tow","phone":"+7 900","lat":55.75,"lon":37.61})"},
        {"note trimmed", with([](ProForm& f) { f.note = QStringLiteral("  до 22:00 \n"); }),
         R"({"name":"Эвакуатор 24","kind":"tow","phone":"+7 900","lat":55.75,"lon":37.61,"note":"до 22:00"})"},
        {"blank name", with([](ProForm& f) { f.name = QStringLiteral(" \t\u3000"); }), nullptr},
        {"no trade", with([](ProForm& f) { f.kind.reset(); }), nullptr},
        {"blank phone", with([](ProForm& f) { f.phone = QStringLiteral("   "); }), nullptr},
        {"no base point", with([](ProForm& f) { f.base.reset(); }), nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<model::ProApplyDto> application = ui::screens::proApplication(c.form);
        if (!c.body) {
            EXPECT_FALSE(application.has_value()) << c.what;
            continue;
        }
        ASSERT_TRUE(application.has_value()) << c.what;
        // The encoded bytes are compared, so a blank note sent as an empty field would fail here.
        EXPECT_EQ(model::encode(*application), QByteArray(c.body)) << c.what;
    }
}

// A plain object and not a test fixture, so a test can build several, each with its own user,
// service and repo.
struct Pro : test::ScreenHarness {
    explicit Pro(const model::Me& me, const QVariantMap& saved = {}) {
        // The user must be in the repo before the section is built, since the form starts from the
        // user's phone.
        repo.setMe(me);
        build(saved);
    }
    void build(const QVariantMap& saved) {
        // The new section is constructed before the old one is destroyed. A test that needs the
        // old one gone first resets `section` itself.
        section = std::make_unique<ProSectionModel>(repo);
        section->start(saved);
    }
    // Enters the values as typed, blanks included, and puts the base into the repo, the way the
    // picker's result arrives.
    void fill() {
        section->openForm();
        section->setName(kComplete.name);
        section->chooseKind(*kComplete.kind);
        section->setPhone(kComplete.phone);
        repo.setPicked(QStringLiteral("pro"), *kComplete.base);
    }
    // Counts what has reached the service, so the event loop has to run before a zero means
    // anything.
    qsizetype applications() const {
        return std::count_if(service.requests().begin(), service.requests().end(),
                             [](const test::RecordedRequest& r) { return r.path() == "/api/me/pro"; });
    }
    std::unique_ptr<ProSectionModel> section;
};

// With no arguments this is a user who has not applied. The phone given here is the one the form
// is expected to start with.
model::Me applicant(std::optional<QString> status = std::nullopt, std::optional<QString> proName = std::nullopt) {
    model::Me me = test::RepoHarness::user(9, true, true);
    me.phone = QStringLiteral("+7 901");
    me.proApplicationStatus = std::move(status);
    me.proName = std::move(proName);
    return me;
}

TEST(ProSectionModelTest, BlockFollowsTheUserRecordBeforeTheForm) {
    // The rows run in order of precedence. A professional name shows the connected block even
    // while an application is pending, and a pending one hides the form even when it was opened.
    // Rejected without a name shows the invitation, or the form once opened, with the rejection
    // text in both.
    const struct {
        std::optional<QString> status, proName;
        bool open;
        ui::screens::ProBlock::Block block;
        const char* text;
    } cases[] = {
        {QStringLiteral("pending"), QStringLiteral("Буксир"), true, ui::screens::ProBlock::Connected, nullptr},
        {QStringLiteral("pending"), std::nullopt, true, ui::screens::ProBlock::Pending, nullptr},
        {QStringLiteral("rejected"), std::nullopt, false, ui::screens::ProBlock::Invitation, "pro.rejected"},
        {QStringLiteral("approved"), std::nullopt, false, ui::screens::ProBlock::Invitation, "pro.hint"},
        {std::nullopt, std::nullopt, false, ui::screens::ProBlock::Invitation, "pro.hint"},
        {QStringLiteral("rejected"), std::nullopt, true, ui::screens::ProBlock::Form, "pro.rejected"},
    };
    for (const auto& c : cases) {
        Pro p(applicant(c.status, c.proName));
        if (c.open)
            p.section->openForm();
        EXPECT_EQ(p.section->block(), c.block) << c.block;
        if (c.text) {
            EXPECT_EQ(p.section->invitationText(), Strings::get(QString::fromLatin1(c.text))) << c.block;
        }
    }
    // A name outweighs a rejected status as well: the section speaks of the connection and not of
    // the refusal.
    Pro connected(applicant(QStringLiteral("rejected"), QStringLiteral("Буксир")));
    EXPECT_EQ(connected.section->connectedText(),
              Strings::format(QStringLiteral("pro.connected"), QStringLiteral("Буксир")));
    // The service's name is bounded inside the sentence it is put in.
    const QString longName(100000, u'ж');
    // The name is cut down before it goes into the sentence, so the sentence's own words are kept
    // whatever the length of the name.
    Pro named(applicant(QStringLiteral("approved"), longName));
    EXPECT_EQ(named.section->connectedText(),
              Strings::format(QStringLiteral("pro.connected"), ui::components::shown::line(longName)));
}

// The refusal stays while the form is completed and goes with the first successful send; a new
// profile screen starts without it.
TEST(ProSectionModelTest, MissingValueIsRefusedWithoutACallUntilASendSucceeds) {
    Pro p(applicant());
    p.service.route("POST", "/api/me/pro", Answer::json(200, model::encode(applicant())));
    p.section->openForm();
    p.section->setName(QStringLiteral("Шиномонтаж"));
    // Only the name was entered, and the phone comes from the user. The trade and the base are
    // missing, so the form is refused without a call.
    p.section->send();
    EXPECT_EQ(p.section->error(), Strings::get(QStringLiteral("pro.required")));
    EXPECT_EQ(p.section->block(), ui::screens::ProBlock::Form);
    // Gives a request sent by mistake the chance to reach the service before the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(p.applications(), 0);

    p.fill();
    EXPECT_TRUE(p.section->errorShown()) << "filling the form in does not take the refusal away";
    // Taken while the refusal still shows, for the rebuilt profile at the end.
    const QVariantMap saved = p.section->saveState();
    p.section->send();
    ASSERT_TRUE(test::runUntil([&] { return !p.section->sending(); }));
    // One call in all: the refused press before it added none.
    EXPECT_EQ(p.applications(), 1);
    EXPECT_FALSE(p.section->errorShown());

    // The saved state brings back the open form but not the refusal, although it was showing when
    // the state was taken.
    const Pro rebuilt(applicant(), saved);  // taken while the refusal showed
    EXPECT_TRUE(rebuilt.section->isOpen());
    EXPECT_FALSE(rebuilt.section->errorShown());
}

TEST(ProSectionModelTest, SecondTapWhileSendingSendsNoSecondApplication) {
    Pro p(applicant());
    p.service.route("POST", "/api/me/pro",
                    Answer::json(200, model::encode(applicant(QStringLiteral("pending")))).delayed(100));
    p.fill();
    p.section->send();
    EXPECT_TRUE(p.section->sending());
    p.section->send();
    ASSERT_TRUE(test::runUntil([&] { return !p.section->sending(); }));
    EXPECT_EQ(p.applications(), 1);
    EXPECT_EQ(p.repo.me()->proApplicationStatus, QStringLiteral("pending"));
    EXPECT_EQ(p.section->block(), ui::screens::ProBlock::Pending);
    // The pending status in the answer takes over, and the form is closed along with it.
    EXPECT_FALSE(p.section->isOpen());
    EXPECT_FALSE(p.section->errorShown());
}

TEST(ProSectionModelTest, FailedSendKeepsTheFormWithItsValuesAndShowsTheMessage) {
    Pro p(applicant());
    p.service.route("POST", "/api/me/pro",
                    Answer::json(400, R"({"error":"bad","message":"Слишком длинное название"})"));
    p.fill();
    p.section->send();
    ASSERT_TRUE(test::runUntil([&] { return !p.section->sending(); }));
    EXPECT_EQ(p.section->error(), QStringLiteral("Слишком длинное название"));
    EXPECT_EQ(p.section->block(), ui::screens::ProBlock::Form);
    // The name is still as typed, blanks included: trimming applies to what is sent and leaves the
    // fields alone.
    EXPECT_EQ(p.section->name(), kComplete.name);
    EXPECT_EQ(p.repo.me()->proApplicationStatus, std::nullopt);
}

// The section's line sits under the send button, out of view on a small screen: each refusal is
// counted so that it comes into view, the same one again included, and none reads as an empty line.
TEST(ProSectionModelTest, EveryRefusalIsCountedAndOneWithoutATextShowsTheGeneralOne) {
    Pro p(applicant());
    p.service.route("POST", "/api/me/pro", Answer::json(500, R"({"error":"x","message":""})"));
    p.fill();
    // The same refusal twice gives the same text, so the count going from 1 to 2 is what tells the
    // second from the first.
    for (int i = 1; i <= 2; ++i) {
        p.section->send();
        ASSERT_TRUE(test::runUntil([&] { return !p.section->sending(); }));
        EXPECT_EQ(p.section->failures(), i);
        EXPECT_EQ(p.section->error(), Strings::get(QStringLiteral("common.failed")));
        EXPECT_TRUE(p.section->errorShown());
    }
}

// The base point is chosen on the picker, which covers the profile: everything typed must be there
// again when the profile is built anew, and the picked point must land in it.
TEST(ProSectionModelTest, FormOutlivesTheTripToThePickerAndTakesItsPoint) {
    Pro p(applicant());
    EXPECT_EQ(p.section->phone(), QStringLiteral("+7 901")) << "starts from the user's phone";
    p.section->openForm();
    p.section->setName(QStringLiteral("Электрик"));
    p.section->chooseKind(QStringLiteral("electric"));
    p.section->setNote(QStringLiteral("ночью тоже"));
    // No point has been picked yet, so the picker is asked for without coordinates.
    EXPECT_EQ(pickerAsked(*p.section), QStringLiteral("pick pro"));
    const QVariantMap saved = p.section->saveState();
    // The old section is gone before the point arrives, as when the picker covers the profile, so
    // the point has to wait in the repo for the next section.
    p.section.reset();

    p.repo.setPicked(QStringLiteral("pro"), {55.1, 37.2});
    p.build(saved);
    EXPECT_EQ(p.section->block(), ui::screens::ProBlock::Form);
    const ProForm expected{QStringLiteral("Электрик"), QStringLiteral("electric"), QStringLiteral("+7 901"),
                           QStringLiteral("ночью тоже"), model::LatLon{55.1, 37.2}};
    // Everything typed comes from the saved state, the phone as the user's record gave it, and the
    // base from the point waiting in the repo.
    EXPECT_EQ(p.section->form(), expected);
    EXPECT_EQ(p.section->kindIndex(), 2);
    // Taken out of the repo with the rebuild, so it cannot be applied again.
    EXPECT_FALSE(p.repo.picked().has_value());
    EXPECT_EQ(p.section->pointLabel(), Strings::get(QStringLiteral("pro.pointSet")));
    // With a base set, the picker is asked to open at that point.
    EXPECT_EQ(pickerAsked(*p.section), QStringLiteral("pick pro 55.1 37.2"));

    // Points picked for other purposes leave the base as it is and stay in the repo for whoever
    // asked for them.
    for (const char* other : {"home", "here"}) {
        p.repo.setPicked(QString::fromLatin1(other), {1.0, 2.0});
        EXPECT_EQ(p.section->form().base, expected.base) << other;
        EXPECT_TRUE(p.repo.picked().has_value()) << other;
    }
}

TEST(ProSectionModelTest, UserWithoutAPhoneStartsWithAnEmptyField) {
    model::Me me = applicant();
    me.phone.reset();
    Pro p(me);
    // A user without a phone gives an empty field, not a placeholder text, and the point's label
    // is the one shown before a choice.
    EXPECT_EQ(p.section->phone(), QString());
    EXPECT_EQ(p.section->pointLabel(), Strings::get(QStringLiteral("pro.point")));
}

}  // namespace

namespace {

// The form starts from the user's phone as the service holds it: sent whole unless the user changes
// it, and an edit starts from all of it.
TEST(ProSectionModelTest, PhoneGoesOutAsTheServiceHoldsItUnlessTheUserChangesIt) {
    for (const test::StoredText& stored : test::storedTexts()) {
        // Each stored text is sent twice, once left alone and once with a digit added.
        for (const bool edited : {false, true}) {
            SCOPED_TRACE(std::string(stored.name) + (edited ? ", edited" : ", left alone"));
            model::Me me = applicant();
            me.phone = stored.text;
            Pro p(me);
            p.service.route("POST", "/api/me/pro", Answer::json(200, model::encode(applicant("pending"))));
            // What the field shows may differ from what the service holds, which is why the two
            // are kept apart in the checks below.
            const QString shown = p.section->phone();
            EXPECT_TRUE(test::showsAsItShould(stored, shown));
            p.section->openForm();
            p.section->setName(kComplete.name);
            p.section->chooseKind(*kComplete.kind);
            p.repo.setPicked(QStringLiteral("pro"), *kComplete.base);
            // A field may report its own text back without an edit. Setting the phone to exactly
            // what was shown must count as no change, so the stored text goes out. With a 7 added,
            // the new text goes out as shown.
            p.section->setPhone(edited ? shown + u'7' : shown);
            p.section->send();
            // Waits for both: the request has reached the service, and its answer has been taken
            // in.
            ASSERT_TRUE(test::runUntil([&] { return p.applications() == 1 && !p.section->sending(); }));
            const model::ProApplyDto sent = model::decode<model::ProApplyDto>(p.service.requests().back().body);
            EXPECT_EQ(sent.phone, edited ? shown + u'7' : stored.text);
        }
    }
}

// Leaving the profile by back drops its saved state, not what was typed into the application.
TEST(ProSectionModelTest, FormTypedIntoOutlivesLeavingTheProfileWhileSignedIn) {
    Pro p(applicant());
    p.section->openForm();
    p.section->setName(QStringLiteral("Электрик"));
    p.section->setNote(QStringLiteral("ночью тоже"));
    p.section.reset();
    // An empty saved state, so whatever comes back was kept for the signed-in user and not by the
    // profile screen.
    p.build({});
    EXPECT_EQ(p.section->block(), ui::screens::ProBlock::Form);
    EXPECT_EQ(p.section->name(), QStringLiteral("Электрик"));
    EXPECT_EQ(p.section->note(), QStringLiteral("ночью тоже"));

    p.repo.setMe(std::nullopt);  // signed out: the session's end comes before the profile goes
    // The order is that of signing out: the user goes, the session ends, and the section is
    // destroyed last. Whatever it does on its way out must not bring the form back for the next
    // session.
    p.repo.account().end();
    p.section.reset();
    // The same user signs in again, so it is the end of the session that clears the form and not a
    // change of user.
    p.repo.setMe(applicant());
    p.build({});
    EXPECT_EQ(p.section->block(), ui::screens::ProBlock::Invitation)
        << "a session that ended keeps nothing for the next";
    EXPECT_EQ(p.section->name(), QString());
}

}  // namespace
