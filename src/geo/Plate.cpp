#include "geo/Plate.h"

#include "model/TextRules.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace velmora::geo {

namespace {

// Patterns are compiled without Unicode properties, so \d is 0-9 and \s is the six ASCII
// blanks only; anchoredPattern makes them match the whole text (a "$" would also accept a
// trailing line break).
struct PlateRules {
    QHash<QChar, QChar> latinToCyr{
        {u'A', u'А'}, {u'B', u'В'}, {u'E', u'Е'}, {u'K', u'К'}, {u'M', u'М'}, {u'H', u'Н'},
        {u'O', u'О'}, {u'P', u'Р'}, {u'C', u'С'}, {u'T', u'Т'}, {u'Y', u'У'}, {u'X', u'Х'},
    };
    QRegularExpression format{QRegularExpression::anchoredPattern(
        QStringLiteral(u"[АВЕКМНОРСТУХ]\\d{3}[АВЕКМНОРСТУХ]{2}(0[1-9]|[1-9]\\d|[1-9]\\d{2})"))};
    QRegularExpression otherFormat{
        QRegularExpression::anchoredPattern(QStringLiteral(u"[A-ZА-ЯЁ0-9][A-ZА-ЯЁ0-9 -]{2,10}[A-ZА-ЯЁ0-9]"))};
    QRegularExpression blankRun{QStringLiteral(u"\\s+")};

    // Compiling now leaves nothing to be done lazily, so concurrent matches only read.
    PlateRules() {
        format.optimize();
        otherFormat.optimize();
        blankRun.optimize();
    }
};

const PlateRules& rules() {
    static const PlateRules instance;
    return instance;
}

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

}  // namespace

QString Plate::normalize(QStringView text) {
    const auto& map = rules().latinToCyr;
    const QString upper = model::text::toUpper(text);
    QString result;
    result.reserve(upper.size());
    // Removed characters all lie in the Basic Multilingual Plane, so walking UTF-16 units never
    // splits a surrogate pair.
    for (QChar c : upper) {
        if (c == u'-' || model::text::isWhitespace(c.unicode()))
            continue;
        result.append(map.value(c, c));
    }
    return result;
}

bool Plate::isValid(QStringView text) { return rules().format.match(text).hasMatch(); }

QString Plate::normalizeOther(QStringView text) {
    return model::text::trim(model::text::toUpper(text)).replace(rules().blankRun, QStringLiteral(" "));
}

bool Plate::isValidOther(QStringView text) {
    return rules().otherFormat.match(text).hasMatch() && std::any_of(text.begin(), text.end(), isAsciiDigit);
}

}  // namespace velmora::geo
