#pragma once

// Where the decoder gets its short texts from.
//
// Texts a document repeats (equipment names, makes, colours, the same helper under several
// requests) and texts that come back with every reload (the user's name, the requests of the
// inbox) would each cost an allocation, a UTF-8 conversion and, as a QString, an atomic reference
// count on every copy and destruction, which for a text-heavy inbox is most of the decoding time.
// So a short text seen a second time is kept for good in a small store that is never freed, and
// from then on read as a QString over that store: no allocation, no reference count. The store is
// bounded for the whole process; once it is full, a repeated text is made once per document and
// shared within it.

#include "model/TextBlock.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velmora::model::detail {

class TextPool {
public:
    // `lastingLimit` bounds how many texts this pool keeps for good (the process-wide store is
    // bounded as well).
    explicit TextPool(std::size_t lastingLimit = kLastingSlots / 2);

    void startDocument() { ++document_; }
    // `text` is UTF-8 checked by the parser. Written into place, as a QString handed back in
    // memory and moved from there stalls on every text.
    void take(std::string_view text, QString& out);

private:
    static constexpr std::size_t kSlots = 512;
    static constexpr std::size_t kLastingSlots = 4096;
    static constexpr std::size_t kLongest = 64;

    // The short text last seen at this place: where it is kept for good, or its copy made for
    // sharing in one document.
    struct Slot {
        std::uint64_t hash = 0;
        std::size_t size = 0;
        char key[kLongest];
        const char16_t* lasting = nullptr;
        std::size_t lastingSize = 0;
        std::uint64_t textDocument = 0;
        QString text;

        bool holds(std::uint64_t hash, std::string_view text) const;
    };
    // The lasting text and, behind its terminator, the UTF-8 key it was read from.
    struct Lasting {
        std::uint64_t hash = 0;
        const char16_t* text = nullptr;
        std::uint32_t size = 0;
        std::uint32_t keySize = 0;

        std::string_view key() const;
    };

    void takeAgain(Slot& slot, std::string_view text, QString& out);
    const Lasting* findLasting(std::uint64_t hash, std::string_view text) const;
    // False when no more texts may be kept.
    bool keepLasting(Slot& slot, std::string_view key);

    std::uint64_t document_ = 1;
    std::size_t lastingLimit_;
    std::size_t lastingCount_ = 0;
    std::array<Slot, kSlots> slots_;
    std::array<Lasting, kLastingSlots> lasting_;
    TextBlock once_;
};

}  // namespace velmora::model::detail
