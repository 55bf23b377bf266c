#pragma once

#include <QStringList>

#include <optional>

namespace velmora::data {

// The codes with `code` switched: its first occurrence removed when present, else appended at the
// end; the other codes keep their order.
QStringList toggledCodes(QStringList codes, const QString& code);

// A list of codes that the user toggles faster than the service answers. Each toggle builds on the
// list still on its way, so quick taps lose nothing, and only one call at a time carries it: while
// one runs, later toggles wait and go out together as the latest list.
class PendingCodes {
public:
    // What the user sees: the list on its way, else the stored one.
    QStringList shown(const QStringList& stored) const { return wanted_.value_or(stored); }

    // The codes that are on in what the user sees, or in the list on its way, and not in the stored
    // list, or the other way round: their tiles wait for the service.
    QStringList waiting(const QStringList& stored) const;

    // True when the caller must start sending (nothing is being sent yet).
    bool toggle(const QString& code, const QStringList& stored);
    // The list to send next, or none once the service holds the latest; none also ends the sending.
    std::optional<QStringList> takeNext();
    // A failed call, or the end of the session, drops what was waiting: the stored list shows again.
    void drop();

private:
    std::optional<QStringList> wanted_;  // the latest list of the user's taps, until the service has it
    std::optional<QStringList> sent_;    // the last list handed out while sending
    bool sending_ = false;
};

}  // namespace velmora::data
