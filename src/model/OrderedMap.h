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

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringView>

#include <bit>
#include <cstddef>
#include <initializer_list>
#include <utility>

namespace velmora::model {

template <class V>
class OrderedMap {
public:
    using Entry = std::pair<QString, V>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const Entry& e : entries)
            insert(e.first, e.second);
    }

    // A key already present keeps its place and takes the new value.
    void insert(QString key, V value) {
        if (index_.isEmpty()) {
            insertSearchedInPlace(std::move(key), std::move(value));
            return;
        }
        const std::size_t hash = hashOf(key);
        Place& place = index_.data()[placeOf(hash, key)];
        if (place.entry >= 0) {
            entries_[place.entry].second = std::move(value);
            return;
        }
        place = {hash, entries_.size()};
        entries_.append(Entry{std::move(key), std::move(value)});
        if (entries_.size() * 2 > index_.size())
            indexKeys(entries_.size());
    }

    const V* find(QStringView key) const {
        const qsizetype at = indexOf(key);
        return at >= 0 ? &entries_[at].second : nullptr;
    }

    bool contains(QStringView key) const { return find(key) != nullptr; }
    qsizetype size() const { return entries_.size(); }
    bool isEmpty() const { return entries_.isEmpty(); }
    void reserve(qsizetype n) {
        entries_.reserve(n);
        if (n > kSearchedInPlace && index_.size() < 2 * n)
            indexKeys(n);
    }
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

    // A place of the index: the hash of the key at `entry` in the list, or no entry (-1).
    struct Place {
        std::size_t hash = 0;
        qsizetype entry = -1;
    };

    static std::size_t hashOf(QStringView key) { return qHash(key, QHashSeed::globalSeed()); }

    void insertSearchedInPlace(QString key, V value) {
        if (const qsizetype at = searchInPlace(key); at >= 0) {
            entries_[at].second = std::move(value);
            return;
        }
        entries_.append(Entry{std::move(key), std::move(value)});
        if (entries_.size() == kSearchedInPlace)
            indexKeys(entries_.size());
    }

    qsizetype indexOf(QStringView key) const {
        if (index_.isEmpty())
            return searchInPlace(key);
        return index_[placeOf(hashOf(key), key)].entry;
    }
    qsizetype searchInPlace(QStringView key) const {
        for (qsizetype at = 0; at < entries_.size(); ++at) {
            if (entries_[at].first == key)
                return at;
        }
        return -1;
    }

    // Where `key` is in the index, or the free place where it goes. The index is never more than half
    // full, so a search always ends at a free place.
    qsizetype placeOf(std::size_t hash, QStringView key) const {
        const Place* const places = index_.constData();
        const qsizetype mask = index_.size() - 1;
        for (qsizetype at = qsizetype(hash) & mask;; at = (at + 1) & mask) {
            const Place& place = places[at];
            if (place.entry < 0 || (place.hash == hash && entries_[place.entry].first == key))
                return at;
        }
    }

    // An index with room for `keys` at most half full, of the entries so far.
    void indexKeys(qsizetype keys) {
        index_ = QList<Place>(qsizetype(std::bit_ceil(std::size_t(2 * keys))));
        Place* const places = index_.data();
        const qsizetype mask = index_.size() - 1;
        for (qsizetype entry = 0; entry < entries_.size(); ++entry) {
            const std::size_t hash = hashOf(entries_[entry].first);
            qsizetype at = qsizetype(hash) & mask;
            while (places[at].entry >= 0)
                at = (at + 1) & mask;
            places[at] = {hash, entry};
        }
    }

    QList<Entry> entries_;
    QList<Place> index_;  // empty while the map is searched in place
};

}  // namespace velmora::model
