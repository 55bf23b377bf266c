/*
 * These GoogleTest cases pin down how colours are parsed, combined into a light and a dark scheme,
 * switched at run time and kept readable. Expected values are written out as literals, so a change
 * to a brand colour or a scheme role has to be repeated here. The contrast cases work on schemes
 * directly, while the Theme cases build the live object, once against a settings portal on a
 * private bus and otherwise from an environment variable. That variable, VELMORA_COLOR_SCHEME, is
 * shared by the whole process, so each Theme case sets it before constructing a Theme and relies
 * on no earlier value.
 */
#include "support/EventLoop.h"
#include "support/PrivateBus.h"
#include "support/SettingsPortal.h"
#include "ui/theme/Brand.h"
#include "ui/theme/ColorScheme.h"
#include "ui/theme/Contrast.h"
#include "ui/theme/Hex.h"
#include "ui/theme/SystemColorScheme.h"
#include "ui/theme/Theme.h"

#include <gtest/gtest.h>

#include <QDBusVariant>
#include <QMetaObject>
#include <QMetaProperty>
#include <QSignalSpy>

#include <stdexcept>

using namespace Qt::StringLiterals;
namespace theme = velmora::ui::theme;
namespace test = velmora::test;

namespace {

// The digits are read as one number of which the low 24 bits count. In #80D84315 the leading 80 is
// therefore dropped rather than taken as alpha, and #FFF becomes 0x000FFF, not the white that the
// CSS short form would give. Sixteen F digits still fit in 64 bits and are accepted.
TEST(Hex, ReadsTheLowestThreeBytesAsAnOpaqueColour) {
    const struct {
        QString text;
        QRgb rgb;
    } cases[] = {
        {u"#D84315"_s, 0xFFD84315},           {u"D84315"_s, 0xFFD84315}, {u"#d84315"_s, 0xFFD84315},
        {u"#80D84315"_s, 0xFFD84315},         {u"#FFF"_s, 0xFF000FFF},   {u"#000000"_s, 0xFF000000},
        {u"#FFFFFFFFFFFFFFFF"_s, 0xFFFFFFFF},
    };
    for (const auto& c : cases) {
        const QColor colour = theme::hex(c.text);
        EXPECT_EQ(colour.rgba(), c.rgb) << c.text.toStdString();
        EXPECT_EQ(colour.alpha(), 255);
    }
}

// The last text has seventeen digits and needs 65 bits, so it must throw instead of wrapping
// round. The others cover no digits at all, a second #, a letter beyond F, an inner space, a 0x
// prefix and a sign, which lenient number parsers may let through.
TEST(Hex, RejectsTextThatIsNotOneHexadecimalNumber) {
    for (const QString& text : {u""_s, u"#"_s, u"##D84315"_s, u"#D8431G"_s, u"#D84 315"_s, u"0xD84315"_s, u"-D84315"_s,
                                u"#1FFFFFFFFFFFFFFFF"_s})
        EXPECT_THROW(theme::hex(text), std::invalid_argument) << text.toStdString();
}

TEST(Brand, ColoursHaveTheirValues) {
    EXPECT_EQ(theme::Primary(), QColor(0xD8, 0x43, 0x15));
    EXPECT_EQ(theme::Secondary(), QColor(0x15, 0x65, 0xC0));
    EXPECT_EQ(theme::Success(), QColor(0x2E, 0x7D, 0x32));
    EXPECT_EQ(theme::Warning(), QColor(0xF9, 0xA8, 0x25));
    EXPECT_EQ(theme::Danger(), QColor(0xC6, 0x28, 0x28));
    EXPECT_EQ(theme::Muted(), QColor(0x75, 0x77, 0x7C));
}

// Reads every colour role of a scheme by name.
QMap<QString, QColor> roles(const theme::ColorScheme& scheme) {
    QMap<QString, QColor> out;
    const QMetaObject& meta = theme::ColorScheme::staticMetaObject;
    // Starting at propertyOffset() leaves out properties inherited from a base. Only roles
    // declared as Qt properties are found, so the comparison below covers a new role without being
    // told its name.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        out.insert(QString::fromLatin1(meta.property(i).name()),
                   meta.property(i).readOnGadget(&scheme).value<QColor>());
    return out;
}

// The set table lists only the roles in which a mode departs from its baseline, apart from those
// common to both modes. Any role not listed must equal the baseline, so an accidental override
// fails as surely as a missing one.
TEST(ColorScheme, BrandRolesOverTheBaselineOfEachMode) {
    const struct {
        const char* mode;
        theme::ColorScheme scheme;
        theme::ColorScheme baseline;
        QMap<QString, QString> set;
    } modes[] = {
        {"light",
         theme::lightScheme(),
         theme::baselineLight(),
         {{u"background"_s, u"#f3f3f4"_s},
          {u"onBackground"_s, u"#17181a"_s},
          {u"surface"_s, u"#ffffff"_s},
          {u"onSurface"_s, u"#17181a"_s},
          {u"outline"_s, u"#ebebed"_s}}},
        {"dark",
         theme::darkScheme(),
         theme::baselineDark(),
         {{u"background"_s, u"#12161c"_s},
          {u"onBackground"_s, u"#eef1f5"_s},
          {u"surface"_s, u"#1c222a"_s},
          {u"onSurface"_s, u"#eef1f5"_s}}},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        QMap<QString, QString> expected = m.set;
        expected.insert(u"primary"_s, u"#d84315"_s);
        expected.insert(u"surfaceTint"_s, u"#d84315"_s);
        expected.insert(u"secondary"_s, u"#1565c0"_s);
        expected.insert(u"onPrimary"_s, u"#ffffff"_s);
        expected.insert(u"onSecondary"_s, u"#ffffff"_s);
        const auto actual = roles(m.scheme);
        const auto baseline = roles(m.baseline);
        // The loop below walks whatever roles were found and would pass on an empty map. The fixed
        // count catches that, and also makes adding or removing a role a deliberate edit here.
        EXPECT_EQ(actual.size(), 36);
        for (auto it = actual.begin(); it != actual.end(); ++it) {
            // A role without an expected entry falls back to its baseline colour. QColor::name()
            // gives lower-case #rrggbb without alpha, so the literals must be lower case and
            // transparency is not compared.
            const QString want = expected.value(it.key(), baseline.value(it.key()).name());
            EXPECT_EQ(it.value().name(), want) << it.key().toStdString();
        }
    }
    // The dark table has no outline entry, so the loop only ties it to the baseline. This fixes
    // the actual value, while the light scheme overrides the same role with #ebebed.
    EXPECT_EQ(theme::darkScheme().outline.name(), u"#938f99");
}

TEST(SystemColorScheme, OverrideAndPortalValuesReadAsDarkOrLight) {
    EXPECT_EQ(theme::darkFromOverride(u"dark"), true);
    EXPECT_EQ(theme::darkFromOverride(u"LIGHT"), false);
    // Empty and unknown texts give no answer instead of light, which lets a caller tell "not
    // overridden" from "forced to light". The portal's number 1 is not accepted as an override
    // either.
    EXPECT_EQ(theme::darkFromOverride(u""), std::nullopt);
    EXPECT_EQ(theme::darkFromOverride(u"1"), std::nullopt);

    EXPECT_TRUE(theme::darkFromPortal(QVariant(1u)));
    // The value may arrive wrapped in D-Bus variants, here two deep, and has to be unwrapped until
    // the number is reached.
    EXPECT_TRUE(theme::darkFromPortal(QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(1u))))));
    EXPECT_FALSE(theme::darkFromPortal(QVariant(0u)));
    EXPECT_FALSE(theme::darkFromPortal(QVariant(2u)));
    EXPECT_FALSE(theme::darkFromPortal(QVariant(u"dark"_s)));
}

// Switched on the desktop while the client runs, as the portal tells it over the bus.
TEST(Theme, FollowsThePortalLive) {
    // An empty value counts as no override, so the portal decides. Without this line a "light" or
    // "dark" left by another test in the same process would hide the portal's value.
    qputenv("VELMORA_COLOR_SCHEME", "");
    test::PrivateBus bus;
    ASSERT_TRUE(bus.running());
    test::SettingsPortal portal(bus);
    ASSERT_TRUE(portal.ready());
    // The value is set before the Theme exists, so the first wait below tests the initial read and
    // not a change signal.
    ASSERT_TRUE(portal.set(u"org.freedesktop.appearance"_s, u"color-scheme"_s, 1));

    theme::Theme theme(bus.connect(u"client"_s));
    ASSERT_TRUE(test::runUntil([&] { return theme.dark(); }, 30000)) << "read at start";
    EXPECT_EQ(theme.colors(), theme::darkScheme());
    // Attached only once the theme is dark, so the switch made by the initial read is not counted.
    QSignalSpy changed(&theme, &theme::Theme::schemeChanged);

    ASSERT_TRUE(portal.set(u"org.freedesktop.appearance"_s, u"color-scheme"_s, 0));
    ASSERT_TRUE(test::runUntil([&] { return !theme.dark(); }, 30000)) << "the change reaches the client";
    EXPECT_EQ(theme.colors(), theme::lightScheme());
    ASSERT_TRUE(portal.set(u"org.freedesktop.appearance"_s, u"accent-color"_s, 1));
    ASSERT_TRUE(portal.set(u"org.gnome.desktop.interface"_s, u"color-scheme"_s, 1));
    ASSERT_TRUE(portal.set(u"org.freedesktop.appearance"_s, u"color-scheme"_s, 1));
    ASSERT_TRUE(test::runUntil([&] { return theme.dark(); }, 30000)) << "and back";
    // The two signals are dark to light and light to dark.
    EXPECT_EQ(changed.count(), 2) << "other settings change nothing";
}

TEST(Theme, EnvironmentOverrideWins) {
    qputenv("VELMORA_COLOR_SCHEME", "dark");
    // No event loop runs between construction and the checks, so the override must take effect
    // inside the constructor. The variable may share its name with the namespace alias because
    // lookup before :: ignores variables.
    theme::Theme theme;
    EXPECT_TRUE(theme.dark());
    EXPECT_EQ(theme.colors().background.name(), u"#12161c");
    qputenv("VELMORA_COLOR_SCHEME", "light");
    theme::Theme light;
    EXPECT_EQ(light.colors().background.name(), u"#f3f3f4");
}

}  // namespace

namespace {

// The ratio is (L1 + 0.05) / (L2 + 0.05) with the lighter luminance on top. Black and white give
// 1.05 / 0.05 = 21, and equal colours give 1. Dividing lighter by darker is what makes the
// argument order irrelevant.
TEST(Contrast, RatiosAreThoseOfTheAccessibilityGuidelines) {
    const struct {
        QString a, b;
        double ratio;
    } cases[] = {
        {u"#000000"_s, u"#FFFFFF"_s, 21.0},
        {u"#FFFFFF"_s, u"#FFFFFF"_s, 1.0},
        {u"#777777"_s, u"#FFFFFF"_s, 4.48},
        {u"#2E7D32"_s, u"#1C222A"_s, 3.12},  // the light green on the dark surface
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(theme::contrastRatio(theme::hex(c.a), theme::hex(c.b)), c.ratio, 0.01) << c.a.toStdString();
        EXPECT_NEAR(theme::contrastRatio(theme::hex(c.b), theme::hex(c.a)), c.ratio, 0.01) << "either way round";
    }
    EXPECT_EQ(theme::composite(QColor(255, 255, 255, 0), Qt::black), QColor(Qt::black));
    // Half of 255 is 127.5, so the result must be rounded to 128; truncating would give 127.
    EXPECT_EQ(theme::composite(Qt::white, Qt::black, 0.5).red(), 128);
}

// Every colour a screen draws a text or an icon in, on every ground the screens draw them on, in
// both schemes: the brand's marks and the states' colours as texts and as chips of their own tint.
TEST(Contrast, EveryMarkReadsOnEveryGroundOfBothSchemes) {
    const QColor hues[] = {theme::Success(),   theme::Warning(), theme::Danger(),       theme::Muted(),
                           theme::Secondary(), theme::Primary(), theme::hex(u"#1565C0")};
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const theme::ColorScheme scheme = theme::schemeFor(dark);
        for (const QColor& hue : hues) {
            // One ink per hue and scheme has to serve all grounds and all chips, so it is computed
            // outside the inner loop. The hue alone would not do: #2e7d32 reaches only 3.12 : 1 on
            // the dark surface #1c222a.
            const QColor ink = theme::inkOn(scheme, hue);
            for (const QColor& ground : theme::grounds(scheme)) {
                EXPECT_GE(theme::contrastRatio(ink, ground), theme::kTextContrast)
                    << hue.name().toStdString() << " on " << ground.name().toStdString();
                // The chip is tinted with the original hue, not with the adjusted ink. Tinting
                // pulls the ground towards the text's own colour, which usually makes it the
                // harder case than the bare ground.
                const QColor chip = theme::composite(hue, ground, theme::kChipTint);
                EXPECT_GE(theme::contrastRatio(ink, chip), theme::kTextContrast)
                    << hue.name().toStdString() << " on its chip over " << ground.name().toStdString();
            }
            // The tone stays the hue's: only its lightness moves.
            EXPECT_NEAR(ink.toHsl().hslHueF(), hue.toHsl().hslHueF(), 0.02) << hue.name().toStdString();
        }
        // The scheme's own text roles on the grounds they are drawn on.
        const std::pair<QColor, QColor> roles[] = {
            {scheme.onSurface, scheme.surface},
            {scheme.onBackground, scheme.background},
            {scheme.onSurfaceVariant, scheme.surface},
            {scheme.error, scheme.surface},
            {scheme.onPrimaryContainer, scheme.primaryContainer},
            {scheme.onSurfaceVariant, scheme.surfaceVariant},
        };
        for (const auto& [text, ground] : roles)
            EXPECT_GE(theme::contrastRatio(text, ground), theme::kTextContrast)
                << text.name().toStdString() << " on " << ground.name().toStdString();
    }
}

// A hue that already reads is left as it is, so the light scheme keeps the brand's own colours
// wherever they suffice.
TEST(Contrast, AReadableHueIsKeptAsItIs) {
    EXPECT_EQ(theme::readableTone(theme::Danger(), {Qt::white}, theme::kTextContrast), theme::Danger());
    // No pair of colours can exceed 21 : 1, so 30 is out of reach. The search must still end and
    // return its best tone, which means a caller cannot take the requested ratio for granted.
    EXPECT_EQ(theme::readableTone(Qt::black, {Qt::white}, 30), QColor(Qt::black)) << "the darkest there is";
}

// A mark that is no text (a star) keeps the brand's colour wherever it reads as a mark, and moves
// only as far as a mark needs where it does not: never to the darker tone of a text.
TEST(Contrast, AMarkKeepsTheBrandsColourWhereItReads) {
    // Only the warning colour on the light scheme has to move: #f9a825 on the white surface has
    // just under 2 : 1.
    const struct {
        bool dark;
        QColor hue;
        bool kept;
    } cases[] = {
        {true, theme::Warning(), true},  {true, theme::Muted(), true},     {false, theme::Muted(), true},
        {false, theme::Success(), true}, {false, theme::Warning(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hue.name().toStdString() + (c.dark ? " dark" : " light"));
        const theme::ColorScheme scheme = theme::schemeFor(c.dark);
        const QColor mark = theme::markOn(scheme, c.hue);
        EXPECT_EQ(mark == c.hue, c.kept);
        for (const QColor& ground : theme::grounds(scheme))
            EXPECT_GE(theme::contrastRatio(mark, ground), theme::kLargeContrast) << ground.name().toStdString();
        if (!c.kept) {
            // On the light surface a darker tone means a higher ratio. A lower ratio than the
            // ink's therefore shows that the mark was darkened less than a text would be.
            EXPECT_LT(theme::contrastRatio(mark, scheme.surface),
                      theme::contrastRatio(theme::inkOn(scheme, c.hue), scheme.surface));
        }
    }
}

}  // namespace

namespace {

// The marks as the screens read them from the theme, drawn as texts on the scheme's grounds: the
// light scheme's green and blue read about 3 : 1 on the dark cards.
TEST(Theme, MarksReadOnEveryGroundOfTheShownScheme) {
    for (const char* scheme : {"light", "dark"}) {
        SCOPED_TRACE(scheme);
        // Set before the Theme of this round is built, since the override is read during
        // construction.
        qputenv("VELMORA_COLOR_SCHEME", scheme);
        const theme::Theme shown;
        const std::pair<const char*, QColor> marks[] = {{"success", shown.success()},
                                                        {"warning", shown.warning()},
                                                        {"danger", shown.danger()},
                                                        {"muted", shown.muted()}};
        for (const auto& [name, mark] : marks) {
            // Grounds come from the same Theme as the marks, so this also checks that its
            // accessors hand out tones fitted to the scheme being shown, not the raw brand
            // colours.
            for (const QColor& ground : theme::grounds(shown.colors()))
                EXPECT_GE(theme::contrastRatio(mark, ground), theme::kTextContrast)
                    << name << " " << mark.name().toStdString() << " on " << ground.name().toStdString();
        }
    }
}

}  // namespace
