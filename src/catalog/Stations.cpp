// The stations of a module, from its settings.
#include "catalog/Stations.h"

#include "platform/IniFile.h"

namespace {

struct TFixedStation {
    const char* Name;
    int MapId;
};

// This list is used only when the module is named exactly "Красноярск" and its settings have no
// "[stations]" section. Each name is stored as UTF-8 and becomes a QString when it is copied out.
constexpr TFixedStation kKrasnoyarskStations[] = {
    {"Базаиха", 104387},
    {"Бугач", 104393},
    {"Дивногорск", 104376},
    {"Енисей", 104375},
    {"Злобино", 104384},
    {"Зыково", 104396},
    {"Коркино", 104389},
    {"Красноярск", 104392},
    {"Красноярск-Восточный", 104388},
    {"Красноярские столбы", 104381},
    {"Красноярск-Северный", 104390},
    {"Мана", 105126},
    {"Мясокомбинат", 104394},
    {"Овинный", 104395},
    {"Овсянка", 105114},
    {"Октябрьская", 104385},
    {"Первомайская", 104383},
    {"Путепровод", 104391},
    {"Слизнево", 105108},
    {"Студенческая", 104382},
    {"Турбаза", 104380},
    {"Усть-Мана", 105120},
    {"Шинный завод", 104386},
};

constexpr char16_t kSection[] = u"stations";

} // namespace

std::vector<TStation> StationsOf(const IniFile& Settings, const QString& ModuleName) {
    std::vector<TStation> stations;
    // A section that exists takes precedence even when it is empty: such a module gets no
    // stations, including "Красноярск".
    if (!Settings.hasSection(kSection)) {
        if (ModuleName == QStringLiteral("Красноярск")) {
            for (const TFixedStation& s : kKrasnoyarskStations) {
                stations.push_back({QString::fromUtf8(s.Name), s.MapId});
            }
        }
        return stations;
    }
    for (const QString& name : Settings.sectionKeys(kSection)) {
        bool ok = false;
        // Both the value and the name are trimmed before use. So a value " 42 " counts as 42,
        // while "0", "-5" or "abc" drop the key. A key whose name is only spaces is dropped as
        // well.
        const int id = Settings.readString(kSection, name, QString()).trimmed().toInt(&ok);
        if (ok && id > 0 && !name.trimmed().isEmpty()) {
            stations.push_back({name.trimmed(), id});
        }
    }
    return stations;
}
