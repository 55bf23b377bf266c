#pragma once

// A JSON object read as a map from text keys: it keeps the keys in the order they arrived, so writing
// it back reproduces that order. Equality and hash ignore the order, as for any map.
//
// A map of a few keys is searched in place. Past that an index finds each key: one flat table of
// positions in the list, with each key's hash beside its position, so that a document of many keys
// (a hostile error body, say) is read in time linear in its size. A table of nodes allocated one
// per key made the allocator's own bookkeeping grow faster than the keys, and a key was hashed
// twice on its way in. The hash is seeded per process, as Qt's own, so that keys chosen to collide
// cannot be sent.
//
// A key's search starts at its hash scaled to the size of the index, so that the order of the hashes
// is the order of the places. A map made of an object's members at once, as the decoder makes it,
// first groups them by the leading bits of their hashes (one counting pass) and then places them
// group by group, each group within a few pages of the index: the index of many keys is written from
// one end to the other, where placing them key by key cost each one a cache and a page-table miss
// somewhere in several mebibytes. A key met again falls in the group of its first, and is found there.

#include "model/PageFaults.h"

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace velmora::model {

template <class V>
class OrderedMap {
public:
    using Entry = std::pair<QString, V>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) : OrderedMap(QList<Entry>(entries)) {}
    // `members` as they arrived: a key met again keeps its first place and takes the later value.
    explicit OrderedMap(QList<Entry> members) : entries_(std::move(members)) {
        if (entries_.size() < kSearchedInPlace) {
            dropRepeatsSearchedInPlace();
        } else if (const std::vector<bool> repeats = indexEntries(placesFor(entries_.size())); !repeats.empty()) {
            dropEntries(repeats);
            indexEntries(placesFor(entries_.size()));
        }
    }

    // A key already present keeps its place and takes the new value.
    void insert(QString key, V value) {
        if (index_.isEmpty()) {
            insertSearchedInPlace(std::move(key), std::move(value));
            return;
        }
        const quint32 hash = hashOf(key);
        Place& place = index_.data()[placeOf(hash, key)];
        if (place.entry >= 0) {
            entries_[place.entry].second = std::move(value);
            return;
        }
        place = {hash, qint32(entries_.size())};
        entries_.append(Entry{std::move(key), std::move(value)});
        if (placesFor(entries_.size()) > index_.size())
            indexEntries(placesFor(2 * entries_.size()));
    }

    const V* find(QStringView key) const {
        const qsizetype at = indexOf(key);
        return at >= 0 ? &entries_[at].second : nullptr;
    }

    bool contains(QStringView key) const { return find(key) != nullptr; }
    qsizetype size() const { return entries_.size(); }
    bool isEmpty() const { return entries_.isEmpty(); }
    auto begin() const { return entries_.cbegin(); }
    auto end() const { return entries_.cend(); }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
        if (a.size() != b.size())
            return false;
        for (const Entry& e : a.entries_) {
            const qsizetype at = b.indexOf(e.first);
            if (at < 0 || !(b.entries_[at].second == e.second))
                return false;
        }
        return true;
    }

private:
    static constexpr qsizetype kSearchedInPlace = 16;
    // A group holds the keys of about 2^10 places (8 KiB of the index); many more groups than 2^12
    // would each write to pages and cache lines of their own at once.
    static constexpr int kPlacesAGroupBits = 10;
    static constexpr int kMostGroupBits = 12;

    // A place of the index: the hash of the key at `entry` in the list, or no entry (-1). The parser
    // takes at most 4 GiB, so a map read from a document holds fewer than 2^31 entries.
    struct Place {
        quint32 hash = 0;
        qint32 entry = -1;
    };

    static quint32 hashOf(QStringView key) {
        const std::size_t hash = qHash(key, QHashSeed::globalSeed());
        return quint32(hash ^ (hash >> 32));
    }
    // The index is at most half full, so a search always ends at a free place.
    static qsizetype placesFor(qsizetype keys) { return 2 * keys; }

    void insertSearchedInPlace(QString key, V value) {
        if (const qsizetype at = searchInPlace(key, entries_.size()); at >= 0) {
            entries_[at].second = std::move(value);
            return;
        }
        entries_.append(Entry{std::move(key), std::move(value)});
        if (entries_.size() == kSearchedInPlace)
            indexEntries(placesFor(entries_.size()));
    }

    void dropRepeatsSearchedInPlace() {
        for (qsizetype at = 1; at < entries_.size(); ++at) {
            if (const qsizetype first = searchInPlace(entries_[at].first, at); first >= 0) {
                entries_[first].second = std::move(entries_[at].second);
                entries_.removeAt(at--);
            }
        }
    }

    qsizetype indexOf(QStringView key) const {
        if (index_.isEmpty())
            return searchInPlace(key, entries_.size());
        return index_[placeOf(hashOf(key), key)].entry;
    }
    // Among the first `count` entries.
    qsizetype searchInPlace(QStringView key, qsizetype count) const {
        for (qsizetype at = 0; at < count; ++at) {
            if (entries_[at].first == key)
                return at;
        }
        return -1;
    }

    // Where a key's search starts: its hash scaled to the index, so that the order of the hashes is
    // the order of the places.
    qsizetype firstPlaceOf(quint32 hash) const { return qsizetype((quint64(hash) * quint64(index_.size())) >> 32); }

    // Where `key` is in the index, or the free place where it goes.
    qsizetype placeOf(quint32 hash, QStringView key) const {
        const Place* const places = index_.constData();
        const qsizetype last = index_.size() - 1;
        for (qsizetype at = firstPlaceOf(hash);; at = at == last ? 0 : at + 1) {
            const Place& place = places[at];
            if (place.entry < 0 || (place.hash == hash && entries_[place.entry].first == key))
                return at;
        }
    }

    // A new index of `places` places holding every entry, in the order of their places. An entry
    // whose key an earlier one holds gives that one its value and is marked in the answer (empty
    // when no key repeats), to be dropped.
    std::vector<bool> indexEntries(qsizetype places) {
        index_ = freePlaces(places);
        Place* const index = index_.data();
        Entry* const entries = entries_.data();
        std::vector<bool> repeats;
        const auto placeEntry = [&](Place arrived) {
            Place& place = index[placeOf(arrived.hash, entries[arrived.entry].first)];
            if (place.entry < 0) {
                place = arrived;
                return;
            }
            entries[place.entry].second = std::move(entries[arrived.entry].second);
            if (repeats.empty())
                repeats.resize(std::size_t(entries_.size()));
            repeats[std::size_t(arrived.entry)] = true;
        };
        const int groupBits =
            std::clamp(int(std::bit_width(std::size_t(places))) - kPlacesAGroupBits, 0, kMostGroupBits);
        if (groupBits == 0) {
            for (qsizetype entry = 0; entry < entries_.size(); ++entry)
                placeEntry({hashOf(entries[entry].first), qint32(entry)});
            return repeats;
        }
        for (const Place& arrived : groupedByPlace(groupBits))
            placeEntry(arrived);
        return repeats;
    }

    // Every entry with its hash, grouped by the leading `groupBits` bits of the hash (a stable
    // counting sort): the groups in the order of their places, each group's entries as they arrived.
    QList<Place> groupedByPlace(int groupBits) const {
        const int shift = 32 - groupBits;
        QList<Place> arrived = freePlaces(entries_.size());
        Place* const hashed = arrived.data();
        std::vector<qsizetype> starts((std::size_t(1) << groupBits) + 1);
        for (qsizetype entry = 0; entry < entries_.size(); ++entry) {
            const quint32 hash = hashOf(entries_[entry].first);
            hashed[entry] = {hash, qint32(entry)};
            ++starts[(hash >> shift) + 1];
        }
        for (std::size_t group = 1; group < starts.size(); ++group)
            starts[group] += starts[group - 1];
        QList<Place> grouped = freePlaces(entries_.size());
        Place* const out = grouped.data();
        for (const Place& place : std::as_const(arrived))
            out[starts[place.hash >> shift]++] = place;
        return grouped;
    }

    // Places of no entry, their pages faulted in at once: the index of a map of many keys and the
    // lists it is made from are a mebibyte or more.
    static QList<Place> freePlaces(qsizetype count) {
        QList<Place> places;
        places.reserve(count);
        detail::faultInRoom(places);
        places.resize(count);
        return places;
    }

    // Drops the entries marked, keeping the order of the rest.
    void dropEntries(const std::vector<bool>& dropped) {
        qsizetype kept = 0;
        for (qsizetype at = 0; at < entries_.size(); ++at) {
            if (dropped[std::size_t(at)])
                continue;
            if (kept != at)
                entries_[kept] = std::move(entries_[at]);
            ++kept;
        }
        entries_.remove(kept, entries_.size() - kept);
    }

    QList<Entry> entries_;
    QList<Place> index_;  // empty while the map is searched in place
};

}  // namespace velmora::model
