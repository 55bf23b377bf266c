/*
 * Pins down the small pure functions that turn numbers, request states, vehicles, reviews and
 * avatars into what the user sees, and the fold that shortens a list of steps. Most checks are
 * tables of input and exact output, so a change of wording, rounding or spacing shows as one
 * failed row. Only StepsFold keeps state between calls, so the order of the calls in its test
 * matters.
 */
#include "ui/components/Numbers.h"
#include "ui/components/RequestPresentation.h"
#include "ui/components/StepsFold.h"
#include "ui/theme/Brand.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;
namespace components = velmora::ui::components;
namespace model = velmora::model;
namespace theme = velmora::ui::theme;

namespace {

// Rounding works on the value scaled in double. 4.25 with one digit becomes 42.5, then 43, then
// 4.3, while 0.285 scaled by 100 falls just under 28.5 and gives 0.28. A result of zero loses its
// minus sign, as -0.04 shows. The number of digits is held between 0 and 18: -3 acts as 0 and 40
// as 18.
TEST(Fixed, RoundsHalvesAwayFromZeroWithoutNegativeZero) {
    const struct {
        double x;
        int digits;
        const char* text;
    } cases[] = {
        {4.25, 1, "4.3"},
        {4.0, 1, "4.0"},
        {-0.04, 1, "0.0"},
        {-0.25, 1, "-0.3"},
        {2.5, 0, "3"},
        {-0.4, 0, "0"},
        {-2.5, 0, "-3"},
        {55.75123, 4, "55.7512"},
        {0.05, 4, "0.0500"},
        {1.115, 2, "1.12"},  // x·p is 111.5 in double, a hair below it in anything wider
        {2.675, 2, "2.68"},
        {0.285, 2, "0.28"},
        {0.49999999999999994, 0, "0"},  // below a half, though adding 0.5 in double reaches 1
        {-0.0, 2, "0.00"},
        {1234567.891, 2, "1234567.89"},
        {7, -3, "7"},
        {0.5, 18, "0.500000000000000000"},
        {1.5, 40, "1.500000000000000000"},
        {std::numeric_limits<double>::quiet_NaN(), 1, "NaN"},
        {-std::numeric_limits<double>::infinity(), 1, "-Infinity"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(components::fixed(c.x, c.digits), QString::fromLatin1(c.text)) << c.x << " " << c.digits;
}

// The minus sign counts as a character, so -5 is already two wide and gets no zero. Longer values
// are never cut.
TEST(Pad2, PadsToTwoCharacters) {
    const std::pair<int, const char*> cases[] = {{0, "00"},    {7, "07"},  {42, "42"},
                                                 {123, "123"}, {-5, "-5"}, {-12, "-12"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(components::pad2(value), QString::fromLatin1(text)) << value;
}

// The separator is the no-break space U+00A0, which keeps a line from breaking inside the number.
// The sign is no digit: -100 has four characters but only one group, so nothing may follow its
// minus.
TEST(Grouped, ThreeDigitsAGroupHeldTogether) {
    const std::pair<qint64, const char16_t*> cases[] = {{0, u"0"},
                                                        {999, u"999"},
                                                        {1000, u"1\u00A0000"},
                                                        {-1000, u"-1\u00A0000"},
                                                        {-100, u"-100"},
                                                        {2147483647, u"2\u00A0147\u00A0483\u00A0647"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(components::grouped(value), QString::fromUtf16(text)) << value;
}

// Only an absent reward and exactly 0 read as free; a negative one is printed as an amount.
TEST(FmtReward, NoneAndZeroAreFree) {
    EXPECT_EQ(components::fmtReward(std::nullopt), u"бесплатно");
    EXPECT_EQ(components::fmtReward(0), u"бесплатно");
    EXPECT_EQ(components::fmtReward(300), u"300 ₽");
    EXPECT_EQ(components::fmtReward(-5), u"-5 ₽");
}

// Metres become kilometres with a decimal comma and seconds become minutes: 420 / 60 is 7. Thirty
// seconds still show as one minute, not zero. Each missing part leaves its own dash, so the
// separator stays in every case.
TEST(DistanceEta, JoinsBothPartsEvenWhenMissing) {
    EXPECT_EQ(components::distanceEta(1500, 420), u"1,5 км · ~7 мин");
    EXPECT_EQ(components::distanceEta(std::nullopt, std::nullopt), u"— · —");
    EXPECT_EQ(components::distanceEta(std::nullopt, 30), u"— · ~1 мин");
}

// The responses are default-constructed, since the labels need only their number.
model::RequestDto request(model::RequestState state, int responses = 0, bool chosenHelper = false) {
    model::RequestDto r;
    r.state = state;
    r.responses = QList<model::ResponseDto>(responses);
    r.isChosenHelper = chosenHelper;
    return r;
}

// The number of responses is worded only while the request is OPEN, and only when there are some.
// For CHOSEN the label depends on who looks: the chosen helper reads that they are going, anyone
// else that the helper is.
TEST(StateLabel, WordsTheStateForTheViewer) {
    using S = model::RequestState;
    const struct {
        model::RequestDto r;
        const char16_t* label;
    } cases[] = {
        {request(S::DRAFT), u"Черновик"},
        {request(S::OPEN), u"Ищем помощника"},
        {request(S::OPEN, 2), u"Откликнулись: 2"},
        {request(S::CHOSEN, 1, true), u"Вы едете"},
        {request(S::CHOSEN, 1, false), u"Помощник едет"},
        {request(S::CONFIRMED, 0, true), u"Встреча подтверждена"},
        {request(S::DONE, 3), u"Закрыта"},
        {request(S::SOLVED_REMOTELY), u"Решено без выезда"},
        {request(S::EXPIRED, 2), u"Никто не откликнулся"},
        {request(S::CANCELLED), u"Отменена"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(components::stateLabel(c.r), QStringView(c.label)) << QStringView(c.label).toString().toStdString();
}

TEST(StateColor, GreenForTheHelpedStatesBlueWhileOpen) {
    using S = model::RequestState;
    // The blue is compared as a literal, while the other states are compared with the theme's own
    // colours and so follow a change of the theme.
    EXPECT_EQ(components::stateColor(S::OPEN), QColor(u"#1565C0"_s));
    for (S s : {S::CHOSEN, S::CONFIRMED, S::DONE})
        EXPECT_EQ(components::stateColor(s), theme::Success());
    for (S s : {S::DRAFT, S::SOLVED_REMOTELY, S::EXPIRED, S::CANCELLED})
        EXPECT_EQ(components::stateColor(s), theme::Muted());
}

TEST(Urgency, LabelAndColourPerLevel) {
    EXPECT_EQ(components::urgencyLabel(model::Urgency::LOW), u"Не срочно");
    EXPECT_EQ(components::urgencyLabel(model::Urgency::HIGH), u"Срочно");
    EXPECT_EQ(components::urgencyColor(model::Urgency::LOW), theme::Success());
    EXPECT_EQ(components::urgencyColor(model::Urgency::MEDIUM), theme::Warning());
    EXPECT_EQ(components::urgencyColor(model::Urgency::HIGH), theme::Danger());
}

// The line is built as "make model, color plate" and trimmed afterwards, so an empty field in the
// middle leaves its separators: no model gives "Lada ,", and four empty fields leave just the
// comma. The optional second argument is added after the trimming; added before it, an empty plate
// would leave a blank in front of ", АИ-95".
TEST(VehicleLine, JoinsTheFieldsAndTrimsOnlyTheEnds) {
    auto vehicle = [](QString make, QString model, QString color, QString plate) {
        model::VehicleDto v;
        v.make = make;
        v.model = model;
        v.color = color;
        v.plate = plate;
        return v;
    };
    EXPECT_EQ(components::vehicleLine(vehicle(u"Lada"_s, u"Granta"_s, u"белый"_s, u"А123ВС777"_s)),
              u"Lada Granta, белый А123ВС777");
    EXPECT_EQ(components::vehicleLine(vehicle(u"Lada"_s, u""_s, u"белый"_s, u"А123ВС777"_s)),
              u"Lada , белый А123ВС777");
    EXPECT_EQ(components::vehicleLine(vehicle(u"Lada"_s, u"Granta"_s, u"белый"_s, u""_s)), u"Lada Granta, белый");
    EXPECT_EQ(components::vehicleLine(vehicle(u""_s, u""_s, u""_s, u""_s)), u",");
    EXPECT_EQ(components::vehicleLine(vehicle(u"Lada"_s, u"Granta"_s, u"белый"_s, u""_s), u", АИ-95"_s),
              u"Lada Granta, белый, АИ-95");
    // The client's own white space: U+001C..U+001F are blanks, U+0085 is not.
    EXPECT_EQ(components::vehicleLine(vehicle(u"\x1cLada"_s, u"Granta"_s, u"белый"_s, u"\x1f"_s)),
              u"Lada Granta, белый");
    // QString::trimmed() would do the opposite for both kinds of character: it strips U+0085 and
    // keeps U+001C. The blank before the last U+0085 stays because it is no longer at the end.
    EXPECT_EQ(components::vehicleLine(vehicle(u"\u0085Lada"_s, u"Granta"_s, u"белый"_s, u"\u0085"_s)),
              u"\u0085Lada Granta, белый \u0085");
}

// The name is matched without regard to case or outer blanks. An unknown name gives no value
// instead of some default colour, so the caller can tell the two apart.
TEST(VehicleColor, KnownNamesOnly) {
    EXPECT_EQ(components::vehicleColor(u"белый"), QColor(Qt::white));
    EXPECT_EQ(components::vehicleColor(u" Чёрный "), QColor(u"#111111"_s));
    EXPECT_EQ(components::vehicleColor(u"перламутровый"), std::nullopt);
    EXPECT_EQ(components::vehicleColor(u""), std::nullopt);
}

// Blanks are the same set as in the vehicle line. They go only from the ends, so the double space
// inside a comment stays, and a comment made of nothing else counts as none.
TEST(ReviewComment, TrimmedOrNone) {
    EXPECT_EQ(components::reviewComment(u""_s), std::nullopt);
    EXPECT_EQ(components::reviewComment(u" \t\n "_s), std::nullopt);
    EXPECT_EQ(components::reviewComment(u"\n  Спасибо!\t\n"_s), u"Спасибо!"_s);
    EXPECT_EQ(components::reviewComment(u"очень  быстро"_s), u"очень  быстро"_s);
    EXPECT_EQ(components::reviewComment(u"\x1c\x1d\x1e\x1f"_s), std::nullopt);
    EXPECT_EQ(components::reviewComment(u"\x1cСпасибо\x1f"_s), u"Спасибо"_s);
    EXPECT_EQ(components::reviewComment(u"\u0085"_s), u"\u0085"_s);
    EXPECT_EQ(components::reviewComment(u" \u0085Спасибо\u0085 "_s), u"\u0085Спасибо\u0085"_s);
}

// The emoji takes two UTF-16 units, so taking the first QChar would leave a lone surrogate. A
// leading blank is not skipped: it is the first character.
TEST(AvatarInitial, FirstCharacterInCapitals) {
    EXPECT_EQ(components::avatarInitial(u"ёжик"_s), u"Ё");
    EXPECT_EQ(components::avatarInitial(u"anna"_s), u"A");
    EXPECT_EQ(components::avatarInitial(u""_s), u"");
    EXPECT_EQ(components::avatarInitial(u" Олег"_s), u" ");
    EXPECT_EQ(components::avatarInitial(u"😀 Смайл"_s), u"😀");  // a whole character, never half of one
}

// An https picture may come from any host, a plain http one only from the service's own address.
// Whatever is refused becomes an empty URL.
TEST(AvatarSource, HttpsAnywherePlainHttpOnlyFromTheService) {
    const QUrl service(u"http://127.0.0.1:8080"_s);
    EXPECT_EQ(components::avatarSource(u"https://cdn.example.org/a.jpg"_s, service),
              QUrl(u"https://cdn.example.org/a.jpg"_s));
    EXPECT_EQ(components::avatarSource(u"http://127.0.0.1:8080/media/a.jpg"_s, service),
              QUrl(u"http://127.0.0.1:8080/media/a.jpg"_s));
    for (const QString& refused :
         {u"http://tracker.example.org/a.jpg"_s, u"file:///etc/passwd"_s, u""_s, u"javascript:alert(1)"_s})
        EXPECT_TRUE(components::avatarSource(refused, service).isEmpty()) << refused.toStdString();
}

TEST(StepsFold, ShowsThreeUntilUnfoldedAndFoldsAgainForAnotherList) {
    components::StepsFold fold;
    fold.setSteps({u"a"_s, u"b"_s, u"c"_s});
    EXPECT_EQ(fold.shown(), (QStringList{u"1. a"_s, u"2. b"_s, u"3. c"_s}));
    EXPECT_TRUE(fold.moreLabel().isEmpty());

    const QStringList five = {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s};
    fold.setSteps(five);
    EXPECT_EQ(fold.shown().size(), 3);
    // Five steps less the three shown.
    EXPECT_EQ(fold.moreLabel(), u"Ещё 2");
    fold.unfold();
    EXPECT_EQ(fold.shown().last(), u"5. e");
    EXPECT_TRUE(fold.moreLabel().isEmpty());

    fold.setSteps(five);  // the same list again stays unfolded
    EXPECT_EQ(fold.shown().size(), 5);
    // Only the last step differs, so the whole list has to be compared, not just its size or the
    // first three steps.
    fold.setSteps({u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"x"_s});
    EXPECT_EQ(fold.shown().size(), 3);
    fold.setSteps({});
    EXPECT_TRUE(fold.shown().isEmpty());
}

}  // namespace
