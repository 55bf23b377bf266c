/*
 * Measures the labels in the given font and decides by the widest alone.
 */
#include "ui/components/ChoiceRowFit.h"

#include <QFontMetricsF>

#include <algorithm>

namespace velmora::ui::components {

bool ChoiceRowFit::fitsSegmented(qreal widestLabel, qsizetype count, qreal availableWidth) {
    // Three labels, the widest 60, need (60 + 40) * 3 = 300: a width of 300 fits, 299 does not.
    return (widestLabel + kSegmentPadding) * qreal(count) <= availableWidth;
}

bool ChoiceRowFit::segmented() const {
    const QFontMetricsF metrics(font_);
    qreal widest = 0;
    for (const QString& label : labels_)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    return fitsSegmented(widest, labels_.size(), availableWidth_);
}

}  // namespace velmora::ui::components
