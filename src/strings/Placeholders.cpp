#include "strings/Placeholders.h"

#include <optional>

namespace velmora::strings {

namespace {

struct Placeholder {
    qsizetype index;   // counted from 1
    qsizetype length;  // characters from "%" to the closing letter
};

// Reads a placeholder starting at text[at] == '%'. The position is written without leading
// zeros, as the table writes it: "%01$d" is no placeholder.
std::optional<Placeholder> placeholderAt(QStringView text, qsizetype at) {
    qsizetype pos = at + 1;
    if (pos >= text.size() || text[pos] < u'1' || text[pos] > u'9')
        return std::nullopt;
    qsizetype index = 0;
    constexpr qsizetype kMaxIndex = 1'000'000;
    while (pos < text.size() && text[pos].isDigit() && text[pos] <= u'9') {
        index = index * 10 + (text[pos].unicode() - u'0');
        if (index > kMaxIndex)
            return std::nullopt;
        ++pos;
    }
    if (pos + 1 >= text.size() || text[pos] != u'$' || (text[pos + 1] != u'd' && text[pos + 1] != u's'))
        return std::nullopt;
    return Placeholder{index, pos + 2 - at};
}

}  // namespace

QString fillPlaceholders(QStringView text, const QStringList& args) {
    QString out;
    out.reserve(text.size());
    qsizetype copied = 0;
    for (qsizetype at = text.indexOf(u'%'); at >= 0; at = text.indexOf(u'%', at + 1)) {
        const auto placeholder = placeholderAt(text, at);
        if (!placeholder || placeholder->index > args.size())
            continue;
        out += text.mid(copied, at - copied);
        out += args[placeholder->index - 1];
        copied = at + placeholder->length;
        at = copied - 1;
    }
    out += text.mid(copied);
    return out;
}

}  // namespace velmora::strings
