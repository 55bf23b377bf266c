/*
 * Splits the raw target at its first question mark and scans the headers in order, decoding
 * nothing.
 */
#include "support/RecordedRequest.h"

namespace velmora::test {

namespace {
bool sameName(QByteArrayView a, QByteArrayView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
}  // namespace

QByteArray RecordedRequest::path() const {
    const auto mark = target.indexOf('?');
    return mark < 0 ? target : target.left(mark);
}

QByteArray RecordedRequest::query() const {
    const auto mark = target.indexOf('?');
    // With "/a?b=1?c" the mark is 2, giving "b=1?c".
    return mark < 0 ? QByteArray() : target.mid(mark + 1);
}

bool RecordedRequest::hasHeader(QByteArrayView name) const {
    return std::any_of(headers.begin(), headers.end(), [name](const auto& h) { return sameName(h.first, name); });
}

QByteArray RecordedRequest::header(QByteArrayView name) const {
    for (const auto& [key, value] : headers) {
        if (sameName(key, name))
            return value;
    }
    // An absent header and an empty one look alike here; hasHeader() tells them apart.
    return {};
}

}  // namespace velmora::test
