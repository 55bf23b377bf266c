#include "model/TextPool.h"

#include "model/ShortBytes.h"
#include "model/Utf8Text.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <mutex>

namespace velmora::model::detail {

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;
constexpr std::size_t kMostChunks = 8;

// The store of lasting texts. Its chunks are linked from a global, so they stay reachable (and are
// not taken for leaks) after the thread whose pool filled them has ended; texts read there may
// outlive it.
struct Chunk {
    Chunk* next;
    std::size_t used;
    alignas(QString) char bytes[kChunkBytes];
};

constinit std::mutex storeLock;
constinit Chunk* chunks = nullptr;
constinit std::size_t chunkCount = 0;

// Null when the store is full.
char* placeForGood(std::size_t bytes, std::size_t alignment) {
    const std::lock_guard lock(storeLock);
    std::size_t at = chunks ? (chunks->used + alignment - 1) & ~(alignment - 1) : kChunkBytes;
    if (at + bytes > kChunkBytes) {
        if (chunkCount == kMostChunks)
            return nullptr;
        chunks = new Chunk{chunks, 0, {}};
        ++chunkCount;
        at = 0;
    }
    chunks->used = at + bytes;
    return chunks->bytes + at;
}

const char16_t* keepForGood(QStringView text, std::string_view key) {
    const std::size_t textBytes = (std::size_t(text.size()) + 1) * sizeof(char16_t);
    char* const at = placeForGood(textBytes + key.size() + 1, alignof(char16_t));
    if (!at)
        return nullptr;
    std::memcpy(at, text.utf16(), textBytes - sizeof(char16_t));
    std::memset(at + textBytes - sizeof(char16_t), 0, sizeof(char16_t));
    std::memcpy(at + textBytes, key.data(), key.size());
    return reinterpret_cast<const char16_t*>(at);
}

// The texts are copied as they are, over the store, so the copies are never destroyed.
const QString* keepListForGood(const QList<QString>& list, const std::string_view* keys) {
    const std::size_t count = std::size_t(list.size());
    std::size_t keyBytes = 0;
    for (std::size_t at = 0; at < count; ++at)
        keyBytes += keys[at].size();
    char* const place = placeForGood(count * (sizeof(QString) + sizeof(std::uint32_t)) + keyBytes, alignof(QString));
    if (!place)
        return nullptr;
    auto* const texts = reinterpret_cast<QString*>(place);
    std::uninitialized_copy_n(list.cbegin(), count, texts);
    auto* const sizes = reinterpret_cast<std::uint32_t*>(texts + count);
    char* key = reinterpret_cast<char*>(sizes + count);
    for (std::size_t at = 0; at < count; ++at) {
        sizes[at] = std::uint32_t(keys[at].size());
        key = std::copy(keys[at].begin(), keys[at].end(), key);
    }
    return texts;
}

// The length and the first and last eight bytes tell these short texts apart well enough. Fixed
// size loads, as a copy of a variable length into a word stalls on every text.
std::uint64_t hashOf(std::string_view text) {
    const char* at = text.data();
    const std::size_t size = text.size();
    std::uint64_t head;
    std::uint64_t tail;
    if (size >= 8) {
        head = loadWord<std::uint64_t>(at);
        tail = loadWord<std::uint64_t>(at + size - 8);
    } else if (size >= 4) {
        head = loadWord<std::uint32_t>(at);
        tail = loadWord<std::uint32_t>(at + size - 4);
    } else {
        head = std::uint8_t(at[0]) | std::uint64_t(std::uint8_t(at[size / 2])) << 8;
        tail = std::uint8_t(at[size - 1]);
    }
    return (head ^ (tail * 0x9E3779B97F4A7C15ull) ^ size) * 0xFF51AFD7ED558CCDull;
}

// Over storage nobody frees: no count of its users, nothing to free.
bool isKept(const QString& text) { return !text.data_ptr().isMutable(); }

QString rawText(const char16_t* text, std::size_t size) {
    return QString(QString::DataPointer::fromRawData(text, qsizetype(size)));
}

}  // namespace

std::string_view TextPool::Lasting::key() const { return {reinterpret_cast<const char*>(text + size + 1), keySize}; }

bool TextPool::Slot::holds(std::uint64_t hash, std::string_view text) const {
    return this->hash == hash && size == text.size() && sameBytes(key, text.data(), size);
}

bool TextPool::LastingList::holds(std::uint64_t hash, const std::string_view* keys, std::size_t count) const {
    if (this->hash != hash || this->count != count)
        return false;
    const auto* const sizes = reinterpret_cast<const std::uint32_t*>(texts + count);
    const char* key = reinterpret_cast<const char*>(sizes + count);
    for (std::size_t at = 0; at < count; ++at) {
        if (sizes[at] != keys[at].size() || !sameBytes(key, keys[at].data(), sizes[at]))
            return false;
        key += sizes[at];
    }
    return true;
}

TextPool::TextPool(std::size_t lastingLimit) : lastingLimit_(std::min(lastingLimit, kLastingSlots / 2)) {}

void TextPool::take(std::string_view text, QString& out) {
    if (text.empty() || text.size() > kLongest)
        return once_.take(text, out);
    const std::uint64_t hash = hashOf(text);
    Slot& slot = slots_[std::size_t(hash >> 40) & (kSlots - 1)];
    if (slot.holds(hash, text))
        return takeAgain(slot, text, out);
    slot.hash = hash;
    slot.size = text.size();
    std::memcpy(slot.key, text.data(), text.size());
    slot.textDocument = 0;
    // A text kept earlier may have lost its place to another one since.
    if (const Lasting* kept = findLasting(hash, text)) {
        slot.lasting = kept->text;
        slot.lastingSize = kept->size;
        out = rawText(slot.lasting, slot.lastingSize);
        return;
    }
    slot.lasting = nullptr;
    // Most texts come once, and a shared copy would only add reference counting to them.
    once_.take(text, out);
}

void TextPool::takeAgain(Slot& slot, std::string_view text, QString& out) {
    if (slot.lasting || keepLasting(slot, text)) {
        out = rawText(slot.lasting, slot.lastingSize);
        return;
    }
    if (slot.textDocument != document_) {
        slot.textDocument = document_;
        once_.take(text, slot.text);
    }
    out = slot.text;
}

// The table is never more than half full, so a search always ends at an empty place.
const TextPool::Lasting* TextPool::findLasting(std::uint64_t hash, std::string_view text) const {
    for (std::size_t at = std::size_t(hash >> 20);; ++at) {
        const Lasting& entry = lasting_[at & (kLastingSlots - 1)];
        if (!entry.text)
            return nullptr;
        if (entry.hash == hash && entry.keySize == text.size() &&
            sameBytes(entry.key().data(), text.data(), text.size()))
            return &entry;
    }
}

bool TextPool::keepLasting(Slot& slot, std::string_view key) {
    if (lastingCount_ == lastingLimit_)
        return false;
    const QString text = fromCheckedUtf8(key);
    const char16_t* stored = keepForGood(text, key);
    if (!stored)
        return false;
    std::size_t at = std::size_t(slot.hash >> 20);
    while (lasting_[at & (kLastingSlots - 1)].text)
        ++at;
    lasting_[at & (kLastingSlots - 1)] = {slot.hash, stored, std::uint32_t(text.size()), std::uint32_t(key.size())};
    ++lastingCount_;
    slot.lasting = stored;
    slot.lastingSize = std::size_t(text.size());
    return true;
}

void TextPool::takeList(const std::string_view* texts, std::size_t count, QList<QString>& out) {
    std::uint64_t hash = count;
    for (std::size_t at = 0; at < count; ++at)
        hash = std::rotl(hash, 7) ^ (texts[at].empty() ? 0 : hashOf(texts[at]));
    LastingList& place = listPlace(hash, texts, count);
    if (place.texts) {
        out = QList<QString>(QArrayDataPointer<QString>::fromRawData(place.texts, qsizetype(count)));
        return;
    }
    out.clear();
    out.reserve(qsizetype(count));
    for (std::size_t at = 0; at < count; ++at)
        take(texts[at], out.emplace_back());
    if (std::all_of(out.cbegin(), out.cend(), isKept))
        keepList(place, hash, texts, out);
}

// The table is never more than half full, so a search always ends at an empty place.
TextPool::LastingList& TextPool::listPlace(std::uint64_t hash, const std::string_view* keys, std::size_t count) {
    for (std::size_t at = std::size_t(hash >> 20);; ++at) {
        LastingList& entry = lists_[at & (kListSlots - 1)];
        if (!entry.texts || entry.holds(hash, keys, count))
            return entry;
    }
}

void TextPool::keepList(LastingList& place, std::uint64_t hash, const std::string_view* keys,
                        const QList<QString>& list) {
    if (listCount_ == kListSlots / 2)
        return;
    const QString* kept = keepListForGood(list, keys);
    if (!kept)
        return;
    ++listCount_;
    place = {hash, kept, std::size_t(list.size())};
}

}  // namespace velmora::model::detail
