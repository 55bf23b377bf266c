#pragma once

#include <QString>
#include <QStringView>

// Text rules shared by every search, comparison and normalisation of the client. They are fixed
// here rather than taken from QString::trimmed or locale-aware case mapping so that the results
// do not depend on the locale or on Qt's idea of white space.
namespace velmora::model::text {

// U+0009..U+000D, U+001C..U+0020, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000.
bool isWhitespace(char32_t codePoint);

// Removes white space (as isWhitespace defines it) from both ends and nothing else.
QString trim(QStringView text);

// Full Unicode case mapping, code point by code point, without locale or context rules:
// "ß" upper-cases to "SS", "İ" lower-cases to "i" + U+0307, and a final "Σ" becomes "σ".
QString toUpper(QStringView text);
QString toLower(QStringView text);

// Replaces every "ё" by "е"; meant for text that is already lower-cased.
QString fold(QStringView text);

// The search key of a text: lower-cased, then folded.
QString searchKey(QStringView text);

// Compares code point by code point with the simple one-to-one case mapping, so texts of
// different lengths are never equal ("ß" does not equal "SS").
bool equalsIgnoringCase(QStringView a, QStringView b);

// Lengths and cuts count code points, so a surrogate pair is one character and is never split.
qsizetype length(QStringView text);
QString left(QStringView text, qsizetype codePoints);

}  // namespace velmora::model::text
