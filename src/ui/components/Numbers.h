#pragma once

#include <QString>
#include <QtGlobal>

namespace velmora::ui::components {

// x with exactly `digits` decimals after a ".", halves rounded away from zero; no minus sign
// when the rounded value is zero. Not-a-number and infinities give "NaN", "Infinity" and
// "-Infinity"; counts above 18 are treated as 18.
QString fixed(double x, qint32 digits);

// The integer's decimal text, padded with "0" on the left to at least two characters.
QString pad2(qint32 value);

// The integer's decimal text in groups of three digits from the right, as Russian writes a sum read
// at a glance ("2 147 483 647"), the groups held together by no-break spaces.
QString grouped(qint64 value);

}  // namespace velmora::ui::components
