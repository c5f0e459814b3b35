// Street and town dictionaries.
#include "map/MapDictionary.h"

#include "platform/Cp1251.h"

QByteArray TMapDictionary::keyOf(const QString& name) {
    QByteArray key = Cp1251::upper(Cp1251::encode(name.trimmed()));
    if (key.size() > kNameCapacity) {
        key.truncate(kNameCapacity);
        key = key.trimmed();
    }
    return key;
}

int TMapDictionary::add(const QString& name) {
    const QByteArray key = keyOf(name);
    if (key.isEmpty()) {
        return -1;
    }
    const auto it = byName_.find(key);
    if (it != byName_.end()) {
        return it->second;
    }
    if (NextId < 0 || NextId > kMaxId) {
        return -1;
    }
    const int id = NextId++;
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

QString TMapDictionary::name(int id) const {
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
