#pragma once

// A JSON object read as a map from text keys: it keeps the keys in the order they arrived, so writing
// it back reproduces that order. Equality and hash ignore the order, as for any map.
//
// A map of a few keys is searched in place; past that a hash of the keys finds each one, so that a
// document of many keys (a hostile error body, say) is still read in time linear in its size.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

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
        if (const qsizetype at = indexOf(key); at >= 0) {
            entries_[at].second = std::move(value);
            return;
        }
        if (!positions_.isEmpty())
            positions_.insert(key, entries_.size());
        entries_.append(Entry{std::move(key), std::move(value)});
        if (entries_.size() == kSearchedInPlace)
            indexKeys();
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
        if (n > kSearchedInPlace)
            positions_.reserve(n);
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

    qsizetype indexOf(const QString& key) const {
        return positions_.isEmpty() ? searchInPlace(key) : positions_.value(key, -1);
    }
    qsizetype indexOf(QStringView key) const {
        return positions_.isEmpty() ? searchInPlace(key) : positions_.value(key.toString(), -1);
    }
    qsizetype searchInPlace(QStringView key) const {
        for (qsizetype at = 0; at < entries_.size(); ++at) {
            if (entries_[at].first == key)
                return at;
        }
        return -1;
    }

    void indexKeys() {
        positions_.reserve(entries_.size() * 2);
        for (qsizetype at = 0; at < entries_.size(); ++at)
            positions_.insert(entries_[at].first, at);
    }

    QList<Entry> entries_;
    QHash<QString, qsizetype> positions_;  // empty while the map is searched in place
};

}  // namespace velmora::model
