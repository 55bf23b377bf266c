/*
 * Keeps the latest wanted list apart from the one last handed out: toggle() tells when sending
 * must start, and takeNext() yields lists until the two agree, then clears both.
 */
#include "data/PendingCodes.h"

namespace velmora::data {

QStringList toggledCodes(QStringList codes, const QString& code) {
    if (const qsizetype at = codes.indexOf(code); at >= 0)
        codes.removeAt(at);
    else
        codes.append(code);
    return codes;
}

bool PendingCodes::toggle(const QString& code, const QStringList& stored) {
    wanted_ = toggledCodes(shown(stored), code);
    if (sending_)
        return false;
    sending_ = true;
    return true;
}

QStringList PendingCodes::waiting(const QStringList& stored) const {
    QStringList codes;
    for (const std::optional<QStringList>& list : {wanted_, sent_}) {
        if (!list)
            continue;
        // Walking both lists finds differences either way: with A stored and B wanted, both wait.
        for (const QString& code : *list + stored) {
            if (list->contains(code) != stored.contains(code) && !codes.contains(code))
                codes << code;
        }
    }
    return codes;
}

std::optional<QStringList> PendingCodes::takeNext() {
    // A code switched off and on again during a call can leave the lists equal, so nothing more is
    // sent.
    if (wanted_ && wanted_ != sent_) {
        sent_ = wanted_;
        return wanted_;
    }
    wanted_.reset();
    sent_.reset();
    sending_ = false;
    return std::nullopt;
}

void PendingCodes::drop() {
    wanted_.reset();
    sent_.reset();
    sending_ = false;
}

}  // namespace velmora::data
