#include "model/TextRules.h"

#include <unicode/uchar.h>

namespace velmora::model::text {

bool isWhitespace(char32_t c) {
    return (c >= 0x0009 && c <= 0x000D) || (c >= 0x001C && c <= 0x0020) || c == 0x00A0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

QString trim(QStringView text) {
    // Every character of the set lies in the Basic Multilingual Plane, so a UTF-16 unit that is a
    // member can never be half of a surrogate pair.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isWhitespace(text[begin].unicode()))
        ++begin;
    while (end > begin && isWhitespace(text[end - 1].unicode()))
        --end;
    return text.sliced(begin, end - begin).toString();
}

// Qt's QString case mapping applies the unconditional full mappings per code point and no
// context rules, which is exactly the rule wanted here.
QString toUpper(QStringView text) { return text.toString().toUpper(); }

QString toLower(QStringView text) { return text.toString().toLower(); }

QString fold(QStringView text) { return text.toString().replace(u'ё', u'е'); }

QString searchKey(QStringView text) { return fold(toLower(text)); }

namespace {

// Index just past the code point that starts at `index`; a lone surrogate counts as one.
qsizetype nextIndex(QStringView text, qsizetype index) {
    const bool pair = index + 1 < text.size() && text[index].isHighSurrogate() && text[index + 1].isLowSurrogate();
    return index + (pair ? 2 : 1);
}

char32_t codePointAt(QStringView text, qsizetype index) {
    if (nextIndex(text, index) == index + 2)
        return QChar::surrogateToUcs4(text[index], text[index + 1]);
    return text[index].unicode();
}

// ICU's u_toupper/u_tolower are the simple mappings of the character database; Qt's QChar
// versions leave characters with special casing (such as "İ") unmapped.
bool sameIgnoringCase(char32_t a, char32_t b) {
    if (a == b)
        return true;
    const UChar32 upperA = u_toupper(static_cast<UChar32>(a));
    const UChar32 upperB = u_toupper(static_cast<UChar32>(b));
    return upperA == upperB || u_tolower(upperA) == u_tolower(upperB);
}

}  // namespace

bool equalsIgnoringCase(QStringView a, QStringView b) {
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (!sameIgnoringCase(codePointAt(a, i), codePointAt(b, j)))
            return false;
        i = nextIndex(a, i);
        j = nextIndex(b, j);
    }
    return i == a.size() && j == b.size();
}

qsizetype length(QStringView text) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); i = nextIndex(text, i))
        ++count;
    return count;
}

QString left(QStringView text, qsizetype codePoints) {
    qsizetype end = 0;
    for (qsizetype taken = 0; taken < codePoints && end < text.size(); ++taken)
        end = nextIndex(text, end);
    return text.first(end).toString();
}

}  // namespace velmora::model::text
