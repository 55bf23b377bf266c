/*
 * Builds the fonts once, on the first call, and shares them by const reference. Sizes, weights and
 * spacings are set here but no family, so that comes from the application's default font.
 * emphasised and bold work on copies and leave the shared scale untouched.
 */
#include "ui/theme/TypeScale.h"

#include <algorithm>

namespace velmora::ui::theme {

namespace {

// The weight uses Qt's numeric scale, where 400 is normal, 500 medium and 700 bold.
// AbsoluteSpacing makes the spacing a distance in pixels; as a percentage, 0 would not mean
// unchanged spacing.
QFont style(int pixelSize, int weight, qreal letterSpacing) {
    QFont font;
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

}  // namespace

const TypeScale& typeScale() {
    // Filling the fields inside a lambda lets the static itself be const.
    static const TypeScale scale = [] {
        TypeScale scale;
        scale.displayLarge = style(57, 400, -0.25);
        scale.displayMedium = style(45, 400, 0);
        scale.displaySmall = style(36, 400, 0);
        scale.headlineLarge = style(32, 400, 0);
        scale.headlineMedium = style(28, 400, 0);
        scale.headlineSmall = style(24, 400, 0);
        scale.titleLarge = style(22, 400, 0);
        scale.titleMedium = style(16, 500, 0.15);
        scale.titleSmall = style(14, 500, 0.1);
        scale.bodyLarge = style(16, 400, 0.5);
        scale.bodyMedium = style(14, 400, 0.25);
        scale.bodySmall = style(12, 400, 0.4);
        scale.labelLarge = style(14, 500, 0.1);
        scale.labelMedium = style(12, 500, 0.5);
        scale.labelSmall = style(11, 500, 0.5);
        scale.code = style(36, 700, 8);
        scale.wheelCentre = style(24, 700, 0);
        scale.wheelRow = style(18, 400, 0);
        return scale;
    }();
    return scale;
}

QFont emphasised(QFont style) {
    // Taking the larger weight means a style is never made lighter: body text goes from 400 to
    // 600, while `code` stays at 700.
    style.setWeight(std::max(style.weight(), kEmphasisWeight));
    return style;
}

QFont bold(QFont style) {
    // Sets the weight outright, so a style heavier than 700 would become lighter.
    style.setWeight(QFont::Bold);
    return style;
}

}  // namespace velmora::ui::theme
