#pragma once

// A JSON object read as a map from text keys: it keeps the keys in the order they arrived, so writing
// it back reproduces that order. Equality and hash ignore the order, as for any map.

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
        for (Entry& e : entries_) {
            if (e.first == key) {
                e.second = std::move(value);
                return;
            }
        }
        entries_.append(Entry{std::move(key), std::move(value)});
    }

    const V* find(QStringView key) const {
        for (const Entry& e : entries_) {
            if (e.first == key)
                return &e.second;
        }
        return nullptr;
    }

    bool contains(QStringView key) const { return find(key) != nullptr; }
    qsizetype size() const { return entries_.size(); }
    bool isEmpty() const { return entries_.isEmpty(); }
    void reserve(qsizetype n) { entries_.reserve(n); }
    auto begin() const { return entries_.cbegin(); }
    auto end() const { return entries_.cend(); }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
        if (a.size() != b.size())
            return false;
        for (const Entry& e : a.entries_) {
            const V* other = b.find(e.first);
            if (!other || !(*other == e.second))
                return false;
        }
        return true;
    }

private:
    QList<Entry> entries_;
};

}  // namespace velmora::model
