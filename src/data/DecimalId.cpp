/*
 * Reads an id strictly: the character check refuses what toLongLong() would let through, such as
 * blanks or "+5", and toLongLong() then refuses an overflow.
 */
#include "data/DecimalId.h"

#include <QString>

namespace velmora::data {

std::optional<qint64> parseDecimalId(QStringView text) {
    const QStringView digits = text.startsWith(u'-') ? text.sliced(1) : text;
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
    }
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok ? std::optional(id) : std::nullopt;
}

}  // namespace velmora::data
