/*
 * Checks the functions that turn a request into what the requester's screens show: text lines,
 * button flags, map markers, contact links and dialogue rows. Each test builds plain DTOs in
 * memory, changes a field or two, calls one of the functions and compares the result with literal
 * expected values, so no server or widget is involved. Time is passed in rather than read from the
 * system, which keeps the lifetime cases repeatable. Expected texts are the literal Russian
 * strings, so rewording one in the formatting code means changing it here too.
 */
#include <gtest/gtest.h>

#include "platform/ExternalLinks.h"
#include "strings/Strings.h"
#include "ui/screens/requester/ContactLinks.h"
#include "ui/screens/requester/Lifetime.h"
#include "ui/screens/requester/RequestBlocks.h"

using namespace Qt::StringLiterals;
using namespace velmora;
using ui::screens::Lifetime;

namespace {

// A fixed offset of three hours needs no time zone database and has no daylight saving, so the
// expected hours hold on any machine.
const QTimeZone kMoscow(3 * 3600);
// 13:00 by the zone above. An expiry of 10:15 UTC must therefore read as 13:15.
const QDateTime kNow(QDate(2026, 12, 15), QTime(10, 0), Qt::UTC);

// Takes moments as text, so a case can hand over a missing or unreadable one as easily as a good
// one.
model::RequestDto open(std::optional<QString> expires, std::optional<QString> extend, std::optional<QString> pros) {
    model::RequestDto r;
    r.state = model::RequestState::OPEN;
    r.expiresAt = std::move(expires);
    r.extendAvailableAt = std::move(extend);
    r.prosAvailableAt = std::move(pros);
    return r;
}

// Latitude and longitude are separate optionals, which lets a test supply just one of them. The
// phone is fixed because no test here looks at it.
model::ProDto pro(QString name, QString kind, std::optional<qint32> distanceM, std::optional<double> lat,
                  std::optional<double> lon, bool connected) {
    return {.name = std::move(name),
            .kind = std::move(kind),
            .phone = u"+7 900"_s,
            .distanceM = distanceM,
            .lat = lat,
            .lon = lon,
            .connected = connected};
}

TEST(Lifetime, ItemsAppearAtTheirMomentByTheScreensClock) {
    const QString atNow = u"2026-12-15T10:00:00Z"_s;
    const QString tickLater = u"2026-12-15T10:00:15Z"_s;
    // The expected flags stand in the order extend, then call pros. A moment equal to now already
    // counts, while one a single millisecond ahead does not. Advancing the clock by 15 seconds
    // turns both flags on for the same request. An expiry that has passed still gives its line,
    // with the hour padded: 06:05 UTC reads 09:05. An unreadable extend moment switches off that
    // flag alone.
    const struct {
        model::RequestDto request;
        QDateTime now;
        Lifetime expected;
    } cases[] = {
        {open(u"2026-12-15T10:15:00Z"_s, atNow, atNow), kNow, {u"Ищем до 13:15"_s, true, true}},
        {open(u"2026-12-15T06:05:00Z"_s, tickLater, tickLater), kNow, {u"Ищем до 09:05"_s, false, false}},
        {open(u"2026-12-15T06:05:00Z"_s, tickLater, tickLater), kNow.addSecs(15), {u"Ищем до 09:05"_s, true, true}},
        {open(u"2026-12-15T10:15:00Z"_s, u"2026-12-15T10:00:00.001Z"_s, std::nullopt),
         kNow,
         {u"Ищем до 13:15"_s, false, false}},
        {open(u"2026-12-15T10:15:00Z"_s, u"вчера"_s, atNow), kNow, {u"Ищем до 13:15"_s, false, true}},
        // Without a readable expiry nothing shows, even items whose moment has passed.
        {open(std::nullopt, atNow, atNow), kNow, {}},
        {open(u"2026-12-15 10:15"_s, atNow, atNow), kNow, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::screens::lifetime(c.request, c.now, kMoscow), c.expected) << c.request.expiresAt->toStdString();

    // Calling pros is offered once: the moment has come here, yet the flag must be off because
    // they were already called.
    model::RequestDto called = open(u"2026-12-15T10:15:00Z"_s, atNow, atNow);
    called.prosCalled = true;
    EXPECT_FALSE(ui::screens::lifetime(called, kNow, kMoscow).canCallPros);
}

TEST(RequestMap, HelperMarkerOnlyWhileOnTheWayAndTheTrackStays) {
    model::RequestDto r;
    r.point = {55.7, 37.6};
    // The last point is the newest position, so the marker is expected at 55.73, 37.63.
    const QList<model::LatLon> track = {{55.71, 37.61}, {55.72, 37.62}, {55.73, 37.63}};
    for (const auto& [state, helpers] :
         {std::pair{model::RequestState::CHOSEN, 1}, std::pair{model::RequestState::CONFIRMED, 1},
          std::pair{model::RequestState::OPEN, 0}}) {
        r.state = state;
        const ui::components::MapState map = ui::screens::requestMap(r, track);
        EXPECT_EQ(map.track, track);
        // Has to be an ASSERT, since indexing an empty list on the next step would crash the run
        // instead of failing the test.
        ASSERT_EQ(map.helpers.size(), helpers);
        if (helpers) {
            EXPECT_EQ(map.helpers[0], (model::MapPoint{55.73, 37.63, u"helper"_s}));
        }
    }
    EXPECT_TRUE(ui::screens::requestMap(r, {}).helpers.isEmpty());
}

TEST(RequestMap, ProsWithAPositionOnceCalled) {
    model::RequestDto r;
    // The second pro has a longitude but no latitude. Half a position must not put it on the map,
    // so one marker is expected from two pros.
    r.pros = {pro(u"Эвакуатор 24"_s, u"tow"_s, 1200, 55.8, 37.5, true),
              pro(u"Шиномонтаж"_s, u"tire"_s, std::nullopt, std::nullopt, 37.5, false)};
    EXPECT_TRUE(ui::screens::requestMap(r, {}).pois.isEmpty());
    // The same pros yield no markers until this flag is set.
    r.prosCalled = true;
    EXPECT_EQ(ui::screens::requestMap(r, {}).pois,
              (QList<model::MapPoi>{{55.8, 37.5, u"pro"_s, u"Эвакуатор 24"_s, true}}));
}

TEST(Responses, OnlyWaitingOnesInOrderWithTheirLines) {
    model::RequestDto r;
    const auto response = [](qint64 id, model::ResponseStatus status) {
        model::ResponseDto response;
        response.id = id;
        response.status = status;
        response.helper.displayName = u"Пётр"_s;
        response.helper.helpedCount = 3;
        return response;
    };
    // The withdrawn response sits between two waiting ones, so the test shows both that it is
    // dropped and that the others keep their order.
    r.responses = {response(1, model::ResponseStatus::PENDING), response(2, model::ResponseStatus::WITHDRAWN),
                   response(3, model::ResponseStatus::PENDING)};
    // An empty comment is different from an absent one: the first gives a pair of empty quotes,
    // the second an empty string that hides the line.
    r.responses[2].comment = u""_s;
    // 4.25 is exact in binary, so it is a true tie: the line must say 4.3, where rounding ties to
    // even would give 4.2. A missing rating shows a dash instead.
    r.responses[2].helper.rating = 4.25;
    r.responses[2].helper.vehicle = model::VehicleDto{.make = u"Kia"_s, .model = u"Rio"_s, .color = u"синий"_s};
    const QList<ui::screens::ResponseRow> rows = ui::screens::pendingResponses(r);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].id, u"1"_s);
    EXPECT_EQ(rows[1].id, u"3"_s);
    EXPECT_EQ(rows[0].ratingLine, u"★ — · помог: 3"_s);
    EXPECT_EQ(rows[0].comment, u""_s) << "no comment, no line";
    EXPECT_EQ(rows[0].vehicleLine, u""_s);
    EXPECT_EQ(rows[0].vehicleColor, u""_s);
    EXPECT_EQ(rows[1].ratingLine, u"★ 4.3 · помог: 3"_s);
    EXPECT_EQ(rows[1].vehicleLine, u"Kia Rio, синий"_s);
    EXPECT_EQ(rows[1].vehicleColor, u"синий"_s) << "the line's colour dot";
    EXPECT_EQ(rows[1].comment, u"«»"_s) << "an empty comment still has its line";
}

TEST(Responses, NextStepsWhenProsAreCalledAndNobodyWaits) {
    model::RequestDto r;
    model::ResponseDto withdrawn;
    withdrawn.status = model::ResponseStatus::WITHDRAWN;
    // A withdrawn response counts as nobody waiting, so from here on only the pros flag decides.
    r.responses = {withdrawn};
    EXPECT_FALSE(ui::screens::showsNextSteps(r));
    EXPECT_EQ(ui::screens::noResponsesText(r), Strings::get(u"my.noResponses"_s));
    r.prosCalled = true;
    EXPECT_TRUE(ui::screens::showsNextSteps(r));
    EXPECT_EQ(ui::screens::noResponsesText(r), Strings::get(u"my.noResponses.final"_s));
    // A default response counts as waiting, and one of those is enough to take the next steps away
    // again.
    r.responses << model::ResponseDto{};
    EXPECT_FALSE(ui::screens::showsNextSteps(r));
}

TEST(Pros, KindDistanceAndInApp) {
    model::RequestDto r;
    // Rows are expected although the pros were not marked as called; unlike the map markers, they
    // don't depend on that flag. An unknown distance keeps its place as a dash, 1500 metres become
    // 1,5 with a decimal comma, and a pro who isn't connected gets no third part.
    r.pros = {pro(u"Эвакуатор"_s, u"tow"_s, std::nullopt, std::nullopt, std::nullopt, true),
              pro(u"Шины"_s, u"tire"_s, 1500, std::nullopt, std::nullopt, false)};
    const QList<ui::screens::ProRow> rows = ui::screens::proRows(r);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].line, u"tow · — · в приложении"_s);
    EXPECT_EQ(rows[1].line, u"tire · 1,5 км"_s);
}

TEST(Contact, TheContactsPlateReplacesTheVehicles) {
    model::RequestDto r;
    model::ResponseDto chosen;
    const model::VehicleDto niva{.make = u"Lada"_s, .model = u"Niva"_s, .color = u"белый"_s, .plate = u"А001АА77"_s};
    chosen.helper.vehicle = niva;
    r.chosen = chosen;
    r.contact = model::ContactView{.displayName = u"Пётр"_s};
    // Make, model and colour come from the chosen helper's vehicle, and the plate alone from the
    // contact.
    model::VehicleDto shown = niva;
    shown.plate = u""_s;
    EXPECT_EQ(ui::screens::chosenVehicle(r), shown) << "no plate at all, not the vehicle's";
    r.contact->plate = u"В002ВВ99"_s;
    shown.plate = u"В002ВВ99"_s;
    EXPECT_EQ(ui::screens::chosenVehicle(r), shown);
    // With nobody chosen there is no vehicle, even though the contact still carries a plate.
    r.chosen.reset();
    EXPECT_EQ(ui::screens::chosenVehicle(r), std::nullopt);
}

TEST(Contact, ProfileLinksOnlyForWellFormedNames) {
    const QString prefix = u"https://t.me/"_s;
    // The leading @ is required and is left out of the link; an @ with nothing after it gives no
    // link.
    EXPECT_EQ(platform::telegramProfileUrl(prefix, u"@petr_helper"_s), u"https://t.me/petr_helper"_s);
    for (const QString& bad : {u"petr"_s, u"petr/../x"_s, u"petr?start=1"_s, u"@"_s, u"пётр_помощник"_s})
        EXPECT_FALSE(platform::telegramProfileUrl(prefix, bad)) << bad.toStdString();
    // A name made only of digits is a numeric id and gets the id prefix, while any other accepted
    // name goes into the link unchanged.
    EXPECT_EQ(ui::screens::vkLink(u"12345"_s), u"https://vk.com/id12345"_s);
    EXPECT_EQ(ui::screens::vkLink(u"petr.ivanov"_s), u"https://vk.com/petr.ivanov"_s);
    for (const QString& bad : {u""_s, u"a"_s, u"//evil.example"_s, u"id 1"_s})
        EXPECT_FALSE(ui::screens::vkLink(bad)) << bad.toStdString();
}

TEST(Dialog, LastEightOldestFirstWithTheDriversLinesMarked) {
    QList<model::AiMessage> dialog;
    // Odd numbers are the driver's and even ones the assistant's. Of twelve messages the last
    // eight are 5 to 12, so the first line is the driver's, with its prefix, and the last is the
    // assistant's, without one.
    for (int i = 1; i <= 12; ++i)
        dialog << model::AiMessage{i % 2 ? u"user"_s : u"assistant"_s, QString::number(i), {}};
    const QList<ui::screens::DialogLine> lines = ui::screens::dialogLines(dialog);
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines.first().text, u"Вы: 5"_s);
    EXPECT_TRUE(lines.first().mine);
    EXPECT_EQ(lines.last().text, u"12"_s);
    EXPECT_FALSE(lines.last().mine);
    // A dialogue shorter than the limit comes back whole.
    EXPECT_EQ(ui::screens::dialogLines(dialog.mid(0, 2)).size(), 2);
}

// A list of many rows of colour emoji draws a screen's worth of them, all rows together: the responses
// from the top, the dialogue from its newest line at the bottom, as each is read.
TEST(ListEmoji, TheRowsReadFirstKeepTheirColourEmojiAndTheRestSayTheyAreCut) {
    // Eight such rows hold 800 emoji in each list, far above the 256 expected to remain. With 64
    // for a row, that total equals four full rows.
    const QString emoji = u"Вот "_s + u"😀"_s.repeated(100);
    model::RequestDto r;
    QList<model::AiMessage> dialog;
    for (int i = 1; i <= 8; ++i) {
        model::ResponseDto response;
        response.id = i;
        response.comment = emoji;
        r.responses << response;
        dialog << model::AiMessage{u"assistant"_s, emoji, {}};
    }
    QStringList comments;
    for (const ui::screens::ResponseRow& row : ui::screens::pendingResponses(r))
        comments << row.comment;
    QStringList lines;
    for (const ui::screens::DialogLine& line : ui::screens::dialogLines(dialog))
        lines << line.text;
    struct Case {
        const char* name;
        QStringList shown;
        bool fromTheTop;
    };
    // Both lists share the same limits and differ only in which end is served first, so the row
    // read last is the bottom response but the top dialogue line.
    for (const Case& c : {Case{"responses", comments, true}, Case{"dialogue", lines, false}}) {
        const QString& readFirst = c.fromTheTop ? c.shown.first() : c.shown.last();
        const QString& readLast = c.fromTheTop ? c.shown.last() : c.shown.first();
        EXPECT_EQ(c.shown.join(QString()).count(u"😀"_s), 256) << c.name;
        EXPECT_EQ(readFirst.count(u"😀"_s), 64) << c.name;
        // Looks for the text inside the row because a response's comment is also wrapped in
        // quotes.
        EXPECT_TRUE(readLast.contains(u"Вот …"_s)) << c.name << " " << readLast.toStdString();
    }
}

TEST(ClosedLine, RewardThenTheOutcome) {
    model::RequestDto r;
    r.outcome = model::Outcome::HELPED;
    EXPECT_EQ(ui::screens::closedLine(r), u"бесплатно · Помогли"_s);
    // A reward of zero reads the same as no reward at all.
    r.rewardRub = 0;
    EXPECT_EQ(ui::screens::closedLine(r), u"бесплатно · Помогли"_s);
    r.rewardRub = 500;
    // An expired request adds no outcome, so the separator must disappear with it.
    r.outcome = model::Outcome::EXPIRED;
    EXPECT_EQ(ui::screens::closedLine(r), u"500 ₽"_s);
}

}  // namespace
