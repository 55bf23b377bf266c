#include "model/ShownText.h"

namespace velmora::model::shown {
namespace {

bool markOrFormat(char32_t codePoint) {
    switch (QChar::category(codePoint)) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Other_Format:
            return true;
        default:
            return false;
    }
}

// The length of the code point at `at`: two for a whole surrogate pair, else one.
qsizetype codePointLength(QStringView text, qsizetype at) {
    return text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
}

char32_t codePointAt(QStringView text, qsizetype at, qsizetype length) {
    return length == 2 ? QChar::surrogateToUcs4(text[at], text[at + 1]) : text[at].unicode();
}

}  // namespace

QString bounded(QStringView text, qsizetype limit) {
    QString out;
    out.reserve(std::min(text.size(), 2 * limit));
    qsizetype kept = 0;
    qsizetype lastStart = 0;
    qsizetype marksInARow = 0;
    for (qsizetype at = 0, length = 0; at < text.size(); at += length) {
        length = codePointLength(text, at);
        marksInARow = markOrFormat(codePointAt(text, at, length)) ? marksInARow + 1 : 0;
        if (marksInARow > kMarksInARow)
            continue;
        if (kept == limit) {
            // One more than fits: the ellipsis takes the last place.
            out.truncate(lastStart);
            out += u'…';
            return out;
        }
        lastStart = out.size();
        out += text.sliced(at, length);
        ++kept;
    }
    return out;
}

std::optional<QString> line(const std::optional<QString>& text) {
    return text ? std::optional(line(*text)) : std::nullopt;
}

std::optional<QString> paragraph(const std::optional<QString>& text) {
    return text ? std::optional(paragraph(*text)) : std::nullopt;
}

QStringList paragraphs(const QStringList& texts) {
    QStringList out;
    out.reserve(texts.size());
    for (const QString& text : texts)
        out << paragraph(text);
    return out;
}

}  // namespace velmora::model::shown
