#pragma once

#include <QString>

#include <exception>
#include <string>
#include <string_view>

namespace velmora::model {

// A document that does not read as the record asked for. The whole document is refused; path()
// names the offending value, e.g. "responses[2].status" ("" for the document itself).
class DecodeError : public std::exception {
public:
    explicit DecodeError(std::string reason);

    QString path() const;
    QString reason() const;
    const char* what() const noexcept override { return message_.c_str(); }

    // Called while the error travels outwards through the enclosing objects and arrays.
    void insideKey(std::string_view key);
    void insideIndex(std::size_t index);

private:
    void prepend(std::string segment);

    std::string path_;
    std::string reason_;
    std::string message_;
};

// A value that has no JSON form (a NaN or infinite number).
class EncodeError : public std::exception {
public:
    explicit EncodeError(std::string reason) : message_(std::move(reason)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

}  // namespace velmora::model
