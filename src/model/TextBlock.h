#pragma once

// Where the decoder writes the texts it meets once.
//
// A text read once would cost an allocation on its own, and another free when the record goes; for
// an inbox whose people, vehicles and comments all differ these dominate the decoding. So such texts
// are written one after another into a block that their QStrings share, each QString over its own
// part of it: one allocation for many texts, freed when the last of them goes. A text changed later
// is copied out first, as any shared QString is.
//
// While the block is being filled its reference count is held far above the number of texts, so
// that handing one out costs no atomic operation; the count is set right once, when the block is
// full or the decoder goes.

#include <QString>

#include <cstddef>
#include <string_view>

namespace velmora::model::detail {

class TextBlock {
public:
    TextBlock() = default;
    ~TextBlock();
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;

    // `text` is UTF-8 checked by the parser.
    void take(std::string_view text, QString& out);

private:
    // A larger block would be kept whole by any one of its texts that lives on.
    static constexpr qsizetype kUnits = 8192;
    // Longer texts are rare and would fill a block quickly; an empty one needs no storage.
    static constexpr std::size_t kLongest = 512;

    using Data = QTypedArrayData<char16_t>;

    void open();
    void close();

    Data* header_ = nullptr;
    char16_t* next_ = nullptr;
    char16_t* end_ = nullptr;
    int handedOut_ = 0;
};

}  // namespace velmora::model::detail
