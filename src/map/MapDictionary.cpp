// Street and town dictionaries.
#include "map/MapDictionary.h"

#include "platform/Cp1251.h"

#include <vector>

namespace {

// Cuts a key longer than kNameCapacity bytes, then trims it again because the cut can end on a
// space. For example, a 45-byte key whose 40th byte is a space comes back as 39 bytes. Keys within
// the capacity come back unchanged.
QByteArray cutKey(QByteArray key) {
    if (key.size() > TMapDictionary::kNameCapacity) {
        key.truncate(TMapDictionary::kNameCapacity);
        key = key.trimmed();
    }
    return key;
}

} // namespace

QByteArray TMapDictionary::keyOf(const QString& name) {
    // The name is trimmed before encoding and upper-cased in Windows-1251 before the cut, so " Oak
    // st " and "OAK ST" give one key.
    return cutKey(Cp1251::upper(Cp1251::encode(name.trimmed())));
}

int TMapDictionary::add(const QString& name) {
    const QByteArray key = keyOf(name);
    // A name that is empty or only spaces gets no entry.
    if (key.isEmpty()) {
        return -1;
    }
    const auto it = byName_.find(key);
    if (it != byName_.end()) {
        return it->second;
    }
    // NextId is public and may come from a file, so it is checked here: ids past kMaxId would not
    // fit the 16-bit ids that byName_ stores.
    if (NextId < 0 || NextId > kMaxId) {
        return -1;
    }
    const int id = NextId++;
    // The key was just found absent, so this insert always succeeds.
    insert(key, id);
    return id;
}

bool TMapDictionary::insert(QByteArrayView key, int id) {
    const QByteArray k = key.toByteArray();
    if (byName_.contains(k)) {
        return false;
    }
    byName_.emplace(k, static_cast<std::int16_t>(id));
    // Two names with one id can come from a damaged file; the first keeps the id's name.
    if (!byId_.contains(id)) {
        byId_.insert(id, k);
    }
    return true;
}

int TMapDictionary::find(const QString& name) const {
    return findKey(keyOf(name));
}

int TMapDictionary::findKey(QByteArrayView key) const {
    if (key.isEmpty()) {
        return -1;
    }
    const auto it = byName_.find(key.toByteArray());
    return it == byName_.end() ? -1 : it->second;
}

int TMapDictionary::findLike(const QString& query) const {
    const QByteArray q = Cp1251::upper(Cp1251::encode(query.trimmed()));
    if (q.isEmpty()) {
        return -1;
    }
    // The query is cut like a stored key, so an over-long exact name still finds its key.
    const int exact = findKey(cutKey(q));
    if (exact >= 0) {
        return exact;
    }
    // Splits the query at each space; a trailing space adds no word.
    std::vector<QByteArrayView> words;
    qsizetype start = 0;
    for (qsizetype i = 0; i < q.size(); ++i) {
        if (q[i] == ' ') {
            words.push_back(QByteArrayView(q).sliced(start, i - start));
            start = i + 1;
        }
    }
    if (start < q.size()) {
        words.push_back(QByteArrayView(q).sliced(start));
    }
    // Each word is searched only after the end of the previous word's match. For example, the
    // words "OAK" and "ST" match "OAK ST", since "OAK" is found at 0 and "ST" in the rest " ST".
    // They do not match "ST OAK".
    for (const auto& [key, id] : byName_) {
        QByteArrayView rest(key);
        bool match = true;
        for (const QByteArrayView word : words) {
            const qsizetype at = word.isEmpty() ? -1 : rest.indexOf(word);
            if (at < 0) {
                match = false;
                break;
            }
            rest = rest.sliced(at + word.size());
        }
        if (match) {
            return id;
        }
    }
    return -1;
}

QString TMapDictionary::name(int id) const {
    // An unknown id gives an empty byte array from value(), which decodes to an empty text.
    return id < 0 ? QString() : Cp1251::decode(byId_.value(id));
}

QByteArray TMapDictionary::keyOfId(int id) const {
    return id < 0 ? QByteArray() : byId_.value(id);
}

void TMapDictionary::clear() {
    byName_.clear();
    byId_.clear();
}

NamedIdList TMapDictionary::list() const {
    NamedIdList out;
    out.reserve(byName_.size());
    for (const auto& [key, id] : byName_) {
        out.push_back({Cp1251::decode(key), id});
    }
    return out;
}
