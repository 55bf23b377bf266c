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
namespace shown {

inline constexpr qsizetype kLineChars = 120;        // names, titles, plates, labels, chips
inline constexpr qsizetype kParagraphChars = 2000;  // descriptions, messages, comments, notes
inline constexpr qsizetype kMarksInARow = 8;

QString bounded(QStringView text, qsizetype limit);

inline QString line(const QString& text) { return bounded(text, kLineChars); }
inline QString paragraph(const QString& text) { return bounded(text, kParagraphChars); }
std::optional<QString> line(const std::optional<QString>& text);
std::optional<QString> paragraph(const std::optional<QString>& text);
QStringList paragraphs(const QStringList& texts);

}  // namespace shown
}  // namespace velmora::model
