/*
 * Builds a decode failure's path from the innermost value outwards, one segment per enclosing
 * level, and keeps the text behind what() in step.
 */
#include "model/DecodeError.h"

namespace velmora::model {

DecodeError::DecodeError(std::string reason) : reason_(std::move(reason)), message_(reason_) {}

QString DecodeError::path() const { return QString::fromStdString(path_); }

QString DecodeError::reason() const { return QString::fromStdString(reason_); }

void DecodeError::insideKey(std::string_view key) { prepend(std::string(key)); }

void DecodeError::insideIndex(std::size_t index) { prepend('[' + std::to_string(index) + ']'); }

void DecodeError::prepend(std::string segment) {
    // No dot goes before an index: "status" grows to "[2].status", then "responses[2].status".
    if (!path_.empty() && path_.front() != '[')
        segment += '.';
    path_ = segment + path_;
    message_ = path_ + ": " + reason_;
}

}  // namespace velmora::model
