#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace velmora::model {

// Texts from the service are laid out on the main thread, and laying out a text costs more than its
// length: a word of 100 000 letters, or floods of direction overrides, combining marks or
// zero-width characters, hold the window for seconds and keep their memory. So every service text is
// bounded here before it reaches a screen, to what its place can use: once, where its answer is
// taken in (the reference base, an error's message) or where a screen makes its texts.
//
// Lengths count code points (a surrogate pair is never split); a cut text ends in "…". Within a run of
// marks and format characters (combining marks, direction controls, zero-width characters) only the
// first few are kept: real writing never stacks more, emoji sequences and flags included.
//
// A colour emoji costs more than its length too: the colour font's glyphs are PNG pictures, each
// decoded on the main thread as the text is laid out and held as a picture of its own, so a few
// thousand of them hold the window for seconds and take gigabytes. A text keeps a few dozen, and
// the texts of one list share what a screen can draw (`ScreenGlyphs`). Line breaks are bounded for
// the same reason as letters: a text of empty lines shows nothing for pages; a run of them keeps
// one empty line.
namespace shown {

inline constexpr qsizetype kLineChars = 120;        // names, titles, plates, labels, chips
inline constexpr qsizetype kParagraphChars = 2000;  // descriptions, messages, comments, notes
inline constexpr qsizetype kMarksInARow = 8;
inline constexpr qsizetype kBreaksInARow = 2;

struct Bound {
    qsizetype chars = kParagraphChars;
    qsizetype lines = 30;
    qsizetype colourGlyphs = 64;
};
inline constexpr Bound kLine{.chars = kLineChars, .lines = 2, .colourGlyphs = 16};
inline constexpr Bound kParagraph{};

// The colour glyphs a screen's list may still draw; each text bounded against it takes what it keeps.
struct ScreenGlyphs {
    qsizetype left = 256;
};

// Whether `bound` keeps every character, line break and colour emoji of the text (it may still leave
// out what a run of marks holds past its first few).
bool whole(QStringView text, const Bound& bound);
QString bounded(QStringView text, const Bound& bound);
QString bounded(QStringView text, const Bound& bound, ScreenGlyphs& screen);

inline QString line(const QString& text) { return bounded(text, kLine); }
inline QString paragraph(const QString& text) { return bounded(text, kParagraph); }
std::optional<QString> line(const std::optional<QString>& text);
std::optional<QString> paragraph(const std::optional<QString>& text);
// The paragraphs of one list, which share its colour glyphs, the first taking theirs first.
QStringList paragraphs(const QStringList& texts);

}  // namespace shown
}  // namespace velmora::model
