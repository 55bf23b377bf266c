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
//
// Short lists of such kept texts (a vehicle's equipment, an assessment's needs) repeat as well, and
// each would cost an allocation and a free of its own, the most of any record's members, besides a
// search of the store for each of its texts. So a list whose texts are all kept is kept too, in the
// same store under the UTF-8 it was read from, and read whole as a QList over it.

#include "model/TextBlock.h"

#include <QList>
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

    // The most texts a kept list holds.
    static constexpr std::size_t kListed = 8;
    // `texts` are UTF-8 checked by the parser, at most `kListed` of them.
    void takeList(const std::string_view* texts, std::size_t count, QList<QString>& out);

private:
    static constexpr std::size_t kSlots = 512;
    static constexpr std::size_t kLastingSlots = 4096;
    static constexpr std::size_t kLongest = 64;
    static constexpr std::size_t kListSlots = 1024;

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

    // A kept list: its texts, each over the store, and behind them the size of each one's UTF-8
    // key, then the keys.
    struct LastingList {
        std::uint64_t hash = 0;
        const QString* texts = nullptr;
        std::size_t count = 0;

        bool holds(std::uint64_t hash, const std::string_view* keys, std::size_t count) const;
    };

    void takeAgain(Slot& slot, std::string_view text, QString& out);
    const Lasting* findLasting(std::uint64_t hash, std::string_view text) const;
    // False when no more texts may be kept.
    bool keepLasting(Slot& slot, std::string_view key);
    // The place of the list read from `keys`, or the empty place where it goes.
    LastingList& listPlace(std::uint64_t hash, const std::string_view* keys, std::size_t count);
    void keepList(LastingList& place, std::uint64_t hash, const std::string_view* keys, const QList<QString>& list);

    std::uint64_t document_ = 1;
    std::size_t lastingLimit_;
    std::size_t lastingCount_ = 0;
    std::array<Slot, kSlots> slots_;
    std::array<Lasting, kLastingSlots> lasting_;
    std::size_t listCount_ = 0;
    std::array<LastingList, kListSlots> lists_;
    TextBlock once_;
};

}  // namespace velmora::model::detail
