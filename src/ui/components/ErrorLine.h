#pragma once

#include <QString>

namespace velmora::ui::components {

// What an error line shows: the text of the failure it last took, and how many failures it took. A view brings the line
// into view whenever the count grows, so the same text twice is told twice; a failure that carries no text shows the
// owner's general one, so a failure never reads as an empty line or as nothing at all.
class ErrorLine {
public:
    explicit ErrorLine(QString general) : general_(std::move(general)) {}

    // True when the text changed; the count grows either way.
    bool fail(const QString& message);
    // True when there was a text to take away.
    bool clear();

    const QString& text() const { return text_; }
    bool shown() const { return !text_.isEmpty(); }
    int failures() const { return failures_; }

private:
    QString general_;
    QString text_;
    int failures_ = 0;
};

}  // namespace velmora::ui::components
