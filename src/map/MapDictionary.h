// A street or town dictionary of a map: trimmed upper-case names, sorted, without duplicates,
// each with a 16-bit id, and the counter that numbers new names.
#pragma once

#include "map/MapObject.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <map>

class TMapDictionary {
public:
    // Names are cut to this many Windows-1251 characters as they enter, so that the file and
    // memory agree (the file keeps 40).
    static constexpr int kNameCapacity = 40;
    static constexpr int kMaxId = 32767;

    // The key of a name: trimmed, Windows-1251, upper case, cut to the capacity.
    static QByteArray keyOf(const QString& name);

    // The id of the name, adding it with the next id when new; -1 for an empty name or when the
    // ids are used up.
    int add(const QString& name);
    // Puts an entry back as read from a file or kept by a pack: a name already present keeps its
    // id and the call returns false.
    bool insert(QByteArrayView key, int id);
    // The id of the name, or -1.
    int find(const QString& name) const;
    int findKey(QByteArrayView key) const;
    // The exact name, else the first entry in sorted order that holds the query's words in
    // their order (every space ends a word, so two in a row make an empty word that matches
    // nothing), else -1.
    int findLike(const QString& query) const;
    // The name of an id, or an empty text.
    QString name(int id) const;
    QByteArray keyOfId(int id) const;
    bool containsId(int id) const { return byId_.contains(id); }

    int size() const { return static_cast<int>(byName_.size()); }
    bool isEmpty() const { return byName_.empty(); }
    void clear();

    // Entries in sorted order (by the bytes of the upper-case Windows-1251 name).
    const std::map<QByteArray, std::int16_t>& entries() const { return byName_; }
    NamedIdList list() const;

    std::int32_t NextId = 0;

private:
    std::map<QByteArray, std::int16_t> byName_;
    QHash<int, QByteArray> byId_;
};
