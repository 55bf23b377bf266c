/*
 * Builds JSON text by plain concatenation. string() quotes and escapes one UTF-16 unit at a time,
 * while object() and array() join values as they come, without checking or escaping them. Raw text
 * must therefore go through string() before it is composed.
 */
#include "ui/components/CompactJson.h"

#include "model/NumberFormat.h"

namespace velmora::ui::components::json {

namespace {

void appendEscaped(QString& out, QChar c) {
    switch (c.unicode()) {
        case '"':
            out += u"\\\"";
            return;
        case '\\':
            out += u"\\\\";
            return;
        case '\b':
            out += u"\\b";
            return;
        case '\t':
            out += u"\\t";
            return;
        case '\n':
            out += u"\\n";
            return;
        case '\f':
            out += u"\\f";
            return;
        case '\r':
            out += u"\\r";
            return;
        default:
            break;
    }
    // JSON forbids raw control characters in strings; those without a short form get four
    // zero-padded hex digits, so 0x1F ends in 001f.
    if (c.unicode() < 0x20) {
        out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        return;
    }
    // Surrogate halves are copied one by one in order, so a pair stays whole.
    out += c;
}

}  // namespace

QString string(QStringView text) {
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (QChar c : text)
        appendEscaped(out, c);
    out += u'"';
    return out;
}

QString number(double value) { return model::formatDouble(value); }

QString integer(qint64 value) { return QString::number(value); }

QString boolean(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

QString null() { return QStringLiteral("null"); }

QString object(const QList<Member>& members) {
    QString out(u'{');
    for (const auto& [name, value] : members) {
        // Anything beyond the opening brace means a member is already written: a with 1, then b
        // with 2, gives {"a":1,"b":2}. A repeated name is written again, not merged.
        if (out.size() > 1)
            out += u',';
        out += string(name);
        out += u':';
        out += value;
    }
    out += u'}';
    return out;
}

QString array(const QStringList& elements) { return u'[' + elements.join(u',') + u']'; }

}  // namespace velmora::ui::components::json
