#include "model/TextBlock.h"

#include "model/ShortBytes.h"
#include "model/Utf8Text.h"

#include <cstdint>

namespace velmora::model::detail {

namespace {

// Reads UTF-8 the parser has checked, without the checks and the general paths of Qt's own
// conversion, which took a fifth of the decoding. Null when the text holds an encoded surrogate
// (which the parser lets through from an escape): Qt's conversion decides what that reads as.
char16_t* widen(std::string_view text, char16_t* out) {
    const auto* at = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = at + text.size();
    while (at < end) {
        if (end - at >= 8 && !(loadWord<std::uint64_t>(reinterpret_cast<const char*>(at)) & 0x8080808080808080ull)) {
            for (int i = 0; i < 8; ++i)
                out[i] = at[i];
            at += 8;
            out += 8;
            continue;
        }
        const unsigned lead = *at;
        if (lead < 0x80) {
            *out++ = char16_t(lead);
            at += 1;
        } else if (lead < 0xE0) {
            *out++ = char16_t((lead & 0x1F) << 6 | (at[1] & 0x3F));
            at += 2;
        } else if (lead < 0xF0) {
            if (lead == 0xED && at[1] >= 0xA0)
                return nullptr;
            *out++ = char16_t((lead & 0x0F) << 12 | (at[1] & 0x3F) << 6 | (at[2] & 0x3F));
            at += 3;
        } else {
            const char32_t point =
                ((lead & 0x07) << 18 | (at[1] & 0x3F) << 12 | (at[2] & 0x3F) << 6 | (at[3] & 0x3F)) - 0x10000;
            *out++ = char16_t(0xD800 + (point >> 10));
            *out++ = char16_t(0xDC00 + (point & 0x3FF));
            at += 4;
        }
    }
    return out;
}

// Above any number of texts a block can hold, and far from overflowing when added to.
constexpr int kHeldReferences = 1 << 30;

}  // namespace

TextBlock::~TextBlock() { close(); }

void TextBlock::take(std::string_view text, QString& out) {
    // UTF-16 takes at most one unit for each UTF-8 byte, and one more ends it.
    const qsizetype most = qsizetype(text.size()) + 1;
    if (text.empty() || text.size() > kLongest) {
        out = fromCheckedUtf8(text);
        return;
    }
    if (end_ - next_ < most) {
        close();
        open();
    }
    char16_t* const start = next_;
    char16_t* const last = widen(text, start);
    if (!last) {
        out = fromCheckedUtf8(text);
        return;
    }
    *last = u'\0';
    next_ = last + 1;
    ++handedOut_;
    out = QString(QString::DataPointer(header_, start, last - start));
}

void TextBlock::open() {
    auto [header, units] = Data::allocate(kUnits);
    Q_CHECK_PTR(header);
    header->ref_.storeRelaxed(kHeldReferences);
    header_ = header;
    next_ = units;
    end_ = units + kUnits;
    handedOut_ = 0;
}

// What is left of the held count once the texts that have gone took theirs: the texts still alive.
void TextBlock::close() {
    if (!header_)
        return;
    if (header_->ref_.fetchAndAddRelease(handedOut_ - kHeldReferences) == kHeldReferences - handedOut_)
        Data::deallocate(header_);
    header_ = nullptr;
    next_ = end_ = nullptr;
}

}  // namespace velmora::model::detail
