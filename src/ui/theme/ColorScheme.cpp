/*
 * Builds the light and dark schemes and derives tones that stay readable on them. A scheme starts
 * as a baseline, passes through withBrand for the brand colours and then gets its mode's own
 * background, surface and text colours, so later steps overwrite earlier ones. inkOn, markOn and
 * fillUnder hold no state: they hand readableTone a hue with different grounds and ratios.
 */
#include "ui/theme/ColorScheme.h"

#include "ui/theme/Brand.h"
#include "ui/theme/Contrast.h"
#include "ui/theme/Hex.h"

namespace velmora::ui::theme {

// Sets every role of ColorScheme. A role added to the struct needs a line here and in
// baselineDark, because a default-constructed QColor is invalid rather than a usable colour.
ColorScheme baselineLight() {
    ColorScheme s;
    s.primary = hex(u"#6750A4");
    s.onPrimary = hex(u"#FFFFFF");
    s.primaryContainer = hex(u"#EADDFF");
    s.onPrimaryContainer = hex(u"#21005D");
    s.inversePrimary = hex(u"#D0BCFF");
    s.secondary = hex(u"#625B71");
    s.onSecondary = hex(u"#FFFFFF");
    s.secondaryContainer = hex(u"#E8DEF8");
    s.onSecondaryContainer = hex(u"#1D192B");
    s.tertiary = hex(u"#7D5260");
    s.onTertiary = hex(u"#FFFFFF");
    s.tertiaryContainer = hex(u"#FFD8E4");
    s.onTertiaryContainer = hex(u"#31111D");
    s.background = hex(u"#FEF7FF");
    s.onBackground = hex(u"#1D1B20");
    s.surface = hex(u"#FEF7FF");
    s.onSurface = hex(u"#1D1B20");
    s.surfaceVariant = hex(u"#E7E0EC");
    s.onSurfaceVariant = hex(u"#49454F");
    s.surfaceTint = hex(u"#6750A4");
    s.inverseSurface = hex(u"#322F35");
    s.inverseOnSurface = hex(u"#F5EFF7");
    s.error = hex(u"#B3261E");
    s.onError = hex(u"#FFFFFF");
    s.errorContainer = hex(u"#F9DEDC");
    s.onErrorContainer = hex(u"#410E0B");
    s.outline = hex(u"#79747E");
    s.outlineVariant = hex(u"#CAC4D0");
    s.scrim = hex(u"#000000");
    s.surfaceBright = hex(u"#FEF7FF");
    s.surfaceContainer = hex(u"#F3EDF7");
    s.surfaceContainerHigh = hex(u"#ECE6F0");
    s.surfaceContainerHighest = hex(u"#E6E0E9");
    s.surfaceContainerLow = hex(u"#F7F2FA");
    s.surfaceContainerLowest = hex(u"#FFFFFF");
    s.surfaceDim = hex(u"#DED8E1");
    return s;
}

ColorScheme baselineDark() {
    ColorScheme s;
    s.primary = hex(u"#D0BCFF");
    s.onPrimary = hex(u"#381E72");
    s.primaryContainer = hex(u"#4F378B");
    s.onPrimaryContainer = hex(u"#EADDFF");
    s.inversePrimary = hex(u"#6750A4");
    s.secondary = hex(u"#CCC2DC");
    s.onSecondary = hex(u"#332D41");
    s.secondaryContainer = hex(u"#4A4458");
    s.onSecondaryContainer = hex(u"#E8DEF8");
    s.tertiary = hex(u"#EFB8C8");
    s.onTertiary = hex(u"#492532");
    s.tertiaryContainer = hex(u"#633B48");
    s.onTertiaryContainer = hex(u"#FFD8E4");
    s.background = hex(u"#141218");
    s.onBackground = hex(u"#E6E0E9");
    s.surface = hex(u"#141218");
    s.onSurface = hex(u"#E6E0E9");
    s.surfaceVariant = hex(u"#49454F");
    s.onSurfaceVariant = hex(u"#CAC4D0");
    s.surfaceTint = hex(u"#D0BCFF");
    s.inverseSurface = hex(u"#E6E0E9");
    s.inverseOnSurface = hex(u"#322F35");
    s.error = hex(u"#F2B8B5");
    s.onError = hex(u"#601410");
    s.errorContainer = hex(u"#8C1D18");
    s.onErrorContainer = hex(u"#F9DEDC");
    s.outline = hex(u"#938F99");
    s.outlineVariant = hex(u"#49454F");
    s.scrim = hex(u"#000000");
    s.surfaceBright = hex(u"#3B383E");
    s.surfaceContainer = hex(u"#211F26");
    s.surfaceContainerHigh = hex(u"#2B2930");
    s.surfaceContainerHighest = hex(u"#36343B");
    s.surfaceContainerLow = hex(u"#1D1B20");
    s.surfaceContainerLowest = hex(u"#0F0D13");
    s.surfaceDim = hex(u"#141218");
    return s;
}

namespace {

// What both modes share: the brand colours carry white text.
ColorScheme withBrand(ColorScheme s) {
    // The tint equals the primary in both baselines, so it has to move along with it. The
    // containers and inversePrimary keep their baseline values.
    s.primary = s.surfaceTint = Primary();
    s.secondary = Secondary();
    // The dark baseline pairs a pale primary with dark text (#381E72 on #D0BCFF). Once the primary
    // is replaced that pairing no longer fits, so the text colours change here too.
    s.onPrimary = s.onSecondary = hex(u"#FFFFFF");
    return s;
}

}  // namespace

// The surface is lighter than the background, so white cards stand out from the grey window. The
// surfaceContainer roles stay at the baseline and still count among the grounds.
ColorScheme lightScheme() {
    ColorScheme s = withBrand(baselineLight());
    s.background = hex(u"#F3F3F4");
    s.onBackground = s.onSurface = hex(u"#17181A");
    s.surface = hex(u"#FFFFFF");
    s.outline = hex(u"#EBEBED");
    return s;
}

// Unlike in light mode, the outline stays at the baseline's value.
ColorScheme darkScheme() {
    ColorScheme s = withBrand(baselineDark());
    s.background = hex(u"#12161C");
    s.onBackground = s.onSurface = hex(u"#EEF1F5");
    s.surface = hex(u"#1C222A");
    return s;
}

ColorScheme schemeFor(bool dark) { return dark ? darkScheme() : lightScheme(); }

// inkOn and markOn check contrast against these five roles only. A panel painted in another role,
// such as surfaceContainerHighest, has to be added here before their tones are certain to read on
// it.
QList<QColor> grounds(const ColorScheme& scheme) {
    return {scheme.background, scheme.surface, scheme.surfaceContainerLow, scheme.surfaceContainer,
            scheme.surfaceContainerHigh};
}

// Checks ten grounds: the five plain ones and the same five under the chip tint. The tint is mixed
// from the hue as given, not from the resulting tone. For example, #2E7D32 at 12 % over white
// gives about #E6EFE6, a little darker than the white itself, so a dark text needs slightly more
// contrast there.
QColor inkOn(const ColorScheme& scheme, const QColor& hue) {
    QList<QColor> all = grounds(scheme);
    // Loops over a fresh list, since `all` grows inside the loop and appending to it would
    // invalidate its iterators.
    for (const QColor& ground : grounds(scheme))
        all << composite(hue, ground, kChipTint);
    return readableTone(hue, all, kTextContrast);
}

// Chip tints are not among these grounds, so a mark placed on a chip is not covered by the check.
QColor markOn(const ColorScheme& scheme, const QColor& hue) {
    return readableTone(hue, grounds(scheme), kLargeContrast);
}

// The contrast ratio is symmetric, so the text can take the place of the ground while the fill is
// the colour being searched. Under white text a fill that is too light gets darker, and under
// black text one that is too dark gets lighter.
QColor fillUnder(const QColor& hue, const QColor& text) { return readableTone(hue, {text}, kTextContrast); }

}  // namespace velmora::ui::theme
