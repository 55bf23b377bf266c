#include "strings/KeyUses.h"

#include "strings/StringTable.h"

#include <QRegularExpression>

namespace velmora::test {

namespace {

// A call's argument text: from just after its "(" to its matching ")", or to its first top-level
// comma when only the first argument is the key. Quoted text may hold brackets or commas.
QStringView argumentText(QStringView source, qsizetype open, bool firstOnly) {
    int depth = 0;
    QChar quote;
    for (qsizetype i = open + 1; i < source.size(); ++i) {
        const QChar c = source[i];
        if (!quote.isNull()) {
            if (c == u'\\')
                ++i;
            else if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')' && depth-- == 0) {
            return source.sliced(open + 1, i - open - 1);
        } else if (c == u',' && depth == 0 && firstOnly) {
            return source.sliced(open + 1, i - open - 1);
        }
    }
    return source.sliced(open + 1);
}

QChar neighbour(QStringView text, qsizetype from, int step) {
    for (qsizetype i = from; i >= 0 && i < text.size(); i += step) {
        if (!text[i].isSpace())
            return text[i];
    }
    return QChar();
}

bool tableHolds(const QString& key, bool prefix) {
    for (const auto& entry : strings::stringTable()) {
        if (prefix ? entry.key.startsWith(key) : entry.key == key)
            return true;
    }
    return false;
}

}  // namespace

QList<KeyUse> keyUses(QStringView source) {
    static const QRegularExpression call(QStringLiteral(R"(\bStrings(::|\.)(get|format)\s*\()"));
    // A C++ or QML string literal, with the wrappers C++ code puts around a key.
    static const QRegularExpression literal(
        QStringLiteral(R"((?:QStringLiteral\(\s*|u)?(["'])((?:[^"'\\]|\\.)*)\1(?:_s|\s*\))?)"));
    QList<KeyUse> uses;
    for (const auto& match : call.globalMatch(source)) {
        const qsizetype open = match.capturedEnd() - 1;
        const QStringView arguments = argumentText(source, open, match.capturedView(2) == u"format");
        const int line = int(source.first(open).count(u'\n')) + 1;
        for (const auto& found : literal.globalMatch(arguments)) {
            // A literal after a "+" is the tail of a built key, and names no key by itself.
            if (neighbour(arguments, found.capturedStart() - 1, -1) == u'+')
                continue;
            const bool prefix = neighbour(arguments, found.capturedEnd(), 1) == u'+';
            uses.append(KeyUse{found.captured(2), prefix, line});
        }
    }
    return uses;
}

QStringList unknownKeys(QStringView source, const QString& fileName) {
    QStringList unknown;
    for (const KeyUse& use : keyUses(source)) {
        if (!tableHolds(use.key, use.prefix))
            unknown.append(QStringLiteral("%1:%2: %3").arg(fileName).arg(use.line).arg(use.key));
    }
    return unknown;
}

}  // namespace velmora::test
