#include "model/TextPool.h"

#include "model/ShortBytes.h"
#include "model/Utf8Text.h"

#include <algorithm>
#include <cstring>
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
    alignas(char16_t) char bytes[kChunkBytes];
};

constinit std::mutex storeLock;
constinit Chunk* chunks = nullptr;
constinit std::size_t chunkCount = 0;

// Null when the store is full.
const char16_t* keepForGood(QStringView text, std::string_view key) {
    const std::size_t textBytes = (std::size_t(text.size()) + 1) * sizeof(char16_t);
    const std::size_t bytes = (textBytes + key.size() + 1) & ~std::size_t(1);
    const std::lock_guard lock(storeLock);
    if (!chunks || kChunkBytes - chunks->used < bytes) {
        if (chunkCount == kMostChunks)
            return nullptr;
        chunks = new Chunk{chunks, 0, {}};
        ++chunkCount;
    }
    char* at = chunks->bytes + chunks->used;
    chunks->used += bytes;
    std::memcpy(at, text.utf16(), textBytes - sizeof(char16_t));
    std::memset(at + textBytes - sizeof(char16_t), 0, sizeof(char16_t));
    std::memcpy(at + textBytes, key.data(), key.size());
    return reinterpret_cast<const char16_t*>(at);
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

QString rawText(const char16_t* text, std::size_t size) {
    return QString(QString::DataPointer::fromRawData(text, qsizetype(size)));
}

}  // namespace

std::string_view TextPool::Lasting::key() const { return {reinterpret_cast<const char*>(text + size + 1), keySize}; }

bool TextPool::Slot::holds(std::uint64_t hash, std::string_view text) const {
    return this->hash == hash && size == text.size() && sameBytes(key, text.data(), size);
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

}  // namespace velmora::model::detail
