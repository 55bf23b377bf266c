/*
 * Measures contrast from relative luminance and searches for a tone of a hue that reaches a wanted
 * ratio. contrastRatio is the one measure; readableTone judges each candidate by its worst ground,
 * so a single difficult ground decides.
 */
#include "ui/theme/Contrast.h"

#include <algorithm>
#include <cmath>

namespace velmora::ui::theme {

namespace {

// Undoes the sRGB transfer curve for a channel from 0 to 1, because luminance adds up only in
// linear light: 0.5 becomes about 0.21.
double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

// With no grounds the result stays at 21, the highest possible ratio, so readableTone then returns
// the hue unchanged.
double worstContrast(const QColor& colour, const QList<QColor>& grounds) {
    double worst = 21;
    for (const QColor& ground : grounds)
        worst = std::min(worst, contrastRatio(colour, ground));
    return worst;
}

double meanLuminance(const QList<QColor>& grounds) {
    double sum = 0;
    for (const QColor& ground : grounds)
        sum += luminance(ground);
    return grounds.isEmpty() ? 0 : sum / grounds.size();
}

}  // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The two alphas multiply: a half-transparent top at opacity 0.12 covers 6 %. The result is
// opaque.
QColor composite(const QColor& top, const QColor& under, qreal opacity) {
    const QColor t = top.toRgb();
    const QColor u = under.toRgb();
    const qreal a = std::clamp(t.alphaF() * opacity, 0.0, 1.0);
    return QColor::fromRgbF(float(t.redF() * a + u.redF() * (1 - a)), float(t.greenF() * a + u.greenF() * (1 - a)),
                            float(t.blueF() * a + u.blueF() * (1 - a)));
}

// The direction is chosen once, from the mean luminance. At about 0.18 black and white contrast
// equally well: 1.05 / 0.23 and 0.23 / 0.05 are both near 4.6. Darker grounds therefore leave more
// room towards white, lighter ones towards black.
QColor readableTone(const QColor& hue, const QList<QColor>& grounds, double ratio) {
    if (worstContrast(hue, grounds) >= ratio)
        return hue;
    // One step of lightness is 1/255: the nearest tone, and the search ends at black or white.
    const bool lighten = meanLuminance(grounds) < 0.18;
    const QColor hsl = hue.toHsl();
    const int step = lighten ? 1 : -1;
    for (int lightness = hsl.lightness(); lightness >= 0 && lightness <= 255; lightness += step) {
        // Only the lightness changes; hue and saturation stay, so the tone is still recognisable
        // as the same colour.
        const QColor tone = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness).toRgb();
        if (worstContrast(tone, grounds) >= ratio)
            return tone;
    }
    // Reached only when even the end of the search misses the ratio, for instance with light and
    // dark grounds in one list. The caller then gets the extreme tone, without the ratio.
    return lighten ? QColor(Qt::white) : QColor(Qt::black);
}

}  // namespace velmora::ui::theme
