#include "model/ShownText.h"

#include <unicode/uchar.h>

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

// A pictograph, a flag's letter or a skin tone: what the colour font draws.
bool pictograph(char32_t codePoint) {
    const auto c = UChar32(codePoint);
    return u_hasBinaryProperty(c, UCHAR_EXTENDED_PICTOGRAPHIC) || u_hasBinaryProperty(c, UCHAR_EMOJI_PRESENTATION) ||
           u_hasBinaryProperty(c, UCHAR_EMOJI_MODIFIER) || u_hasBinaryProperty(c, UCHAR_REGIONAL_INDICATOR);
}

// The emoji variation selector and the keycap's enclosing mark ask the colour font to draw the
// character before them ("#️", "1⃣"), which is one glyph with it.
bool asksForColour(char32_t codePoint) { return codePoint == 0xFE0F || codePoint == 0x20E3; }

// What a text element starts a new line at.
bool lineBreak(char32_t codePoint) {
    return codePoint == u'\n' || codePoint == u'\r' || codePoint == 0x2028 || codePoint == 0x2029;
}

// The length of the code point at `at`: two for a whole surrogate pair, else one.
qsizetype codePointLength(QStringView text, qsizetype at) {
    return text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
}

char32_t codePointAt(QStringView text, qsizetype at, qsizetype length) {
    return length == 2 ? QChar::surrogateToUcs4(text[at], text[at + 1]) : text[at].unicode();
}

// What the text so far has used of its bound, and what the next code point does to it.
class Tally {
public:
    // Full: one more than the length; End: a line or a colour glyph too many.
    enum class Next { Keep, Drop, Full, End };

    Tally(const Bound& bound, qsizetype glyphs) : bound_(bound), glyphsLeft_(glyphs) {}

    Next take(char32_t codePoint) {
        const bool mark = markOrFormat(codePoint);
        marksInARow_ = mark ? marksInARow_ + 1 : 0;
        // "\r\n" is one break.
        const bool crlf = codePoint == u'\n' && previous_ == u'\r';
        const bool breaks = lineBreak(codePoint) && !crlf;
        breaksInARow_ = breaks ? breaksInARow_ + 1 : (crlf ? breaksInARow_ : 0);
        const bool colour = pictograph(codePoint) || (asksForColour(codePoint) && !previousColour_);
        if (marksInARow_ > kMarksInARow || breaksInARow_ > kBreaksInARow || (crlf && dropped_))
            return drop(codePoint);
        if (kept_ == bound_.chars)
            return Next::Full;
        if ((breaks && lines_ == bound_.lines) || (colour && glyphsLeft_ == 0))
            return Next::End;
        previous_ = codePoint;
        previousColour_ = colour;
        dropped_ = false;
        ++kept_;
        lines_ += breaks ? 1 : 0;
        glyphsLeft_ -= colour ? 1 : 0;
        return Next::Keep;
    }

    qsizetype glyphsLeft() const { return glyphsLeft_; }

private:
    Next drop(char32_t codePoint) {
        previous_ = codePoint;
        dropped_ = true;
        return Next::Drop;
    }

    const Bound bound_;
    qsizetype glyphsLeft_;
    qsizetype kept_ = 0;
    qsizetype lines_ = 1;
    qsizetype marksInARow_ = 0;
    qsizetype breaksInARow_ = 0;
    char32_t previous_ = 0;
    bool previousColour_ = false;
    bool dropped_ = false;
};

QString boundedTo(QStringView text, Tally& tally, qsizetype chars) {
    QString out;
    out.reserve(std::min(text.size(), 2 * chars));
    qsizetype lastStart = 0;
    for (qsizetype at = 0, length = 0; at < text.size(); at += length) {
        length = codePointLength(text, at);
        switch (tally.take(codePointAt(text, at, length))) {
            case Tally::Next::Drop:
                continue;
            case Tally::Next::Full:
                // The ellipsis takes the last place.
                out.truncate(lastStart);
                out += u'…';
                return out;
            case Tally::Next::End:
                out += u'…';
                return out;
            case Tally::Next::Keep:
                lastStart = out.size();
                out += text.sliced(at, length);
        }
    }
    return out;
}

}  // namespace

bool whole(QStringView text, const Bound& bound) {
    Tally tally(bound, bound.colourGlyphs);
    for (qsizetype at = 0, length = 0; at < text.size(); at += length) {
        length = codePointLength(text, at);
        const char32_t codePoint = codePointAt(text, at, length);
        const Tally::Next next = tally.take(codePoint);
        if (next == Tally::Next::Full || next == Tally::Next::End ||
            (next == Tally::Next::Drop && lineBreak(codePoint)))
            return false;
    }
    return true;
}

QString bounded(QStringView text, const Bound& bound) {
    ScreenGlyphs unshared{bound.colourGlyphs};
    return bounded(text, bound, unshared);
}

QString bounded(QStringView text, const Bound& bound, ScreenGlyphs& screen) {
    const qsizetype glyphs = std::min(bound.colourGlyphs, screen.left);
    Tally tally(bound, glyphs);
    QString out = boundedTo(text, tally, bound.chars);
    screen.left -= glyphs - tally.glyphsLeft();
    return out;
}

std::optional<QString> line(const std::optional<QString>& text) {
    return text ? std::optional(line(*text)) : std::nullopt;
}

std::optional<QString> paragraph(const std::optional<QString>& text) {
    return text ? std::optional(paragraph(*text)) : std::nullopt;
}

QStringList paragraphs(const QStringList& texts) {
    ScreenGlyphs screen;
    QStringList out;
    out.reserve(texts.size());
    for (const QString& text : texts)
        out << bounded(text, kParagraph, screen);
    return out;
}

}  // namespace velmora::model::shown
