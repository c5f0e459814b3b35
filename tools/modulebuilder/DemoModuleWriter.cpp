// Writing a module's files: the enciphered map in its zip archive, the enciphered rubric trees,
// the catalogue and user databases, the favourites, the icon library and the settings file.
#include "DemoModuleWriter.h"

#include "DemoCatalogWriter.h"
#include "DemoMapBuilder.h"
#include "DemoPlanner.h"
#include "DemoTreeFiles.h"
#include "DemoZip.h"
#include "IconLibraryFile.h"

#include "app/AppSettings.h"
#include "app/CityList.h"
#include "catalog/OpenModule.h"
#include "map/PlentorCore.h"
#include "mapui/NoteExchangeFile.h"
#include "platform/AtomicFile.h"
#include "platform/ByteWriter.h"
#include "platform/Cp1251.h"
#include "platform/DataCipher.h"
#include "platform/IniFile.h"
#include "platform/Pictograms.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace Demo {

namespace {

// Every writer in this file ends here. On failure, `error` becomes "path: reason" from
// writeFileAtomically and false is returned, so callers only chain the results.
bool save(const QString& path, const QByteArray& bytes, QString& error) {
    QString reason;
    if (!writeFileAtomically(path, bytes, &reason)) {
        error = path + QStringLiteral(": ") + reason;
        return false;
    }
    return true;
}

// The map is built from the plan for options.Today and saved into a memory buffer. It is then
// packed as the one entry of a zip archive, and only then enciphered with the module phrase. Each
// step fails with the path in front of its reason.
bool writeMap(const Module& module, const QString& path, const Options& options, QString& error) {
    TPlentorCore map;
    buildMap(module.Map, options.Today, map);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const TMapSaveResult saved = map.SaveToStream(buffer);
    if (!saved) {
        error = path + QStringLiteral(": ") + saved.Error;
        return false;
    }
    // The entry time is noon of options.Today rather than the clock, so runs with the same options
    // give the entry the same time.
    const auto archive = zipOneEntry(QByteArrayLiteral("DummyFileName"), buffer.data(),
                                     QDateTime(options.Today, QTime(12, 0)), error);
    if (!archive) {
        // zipOneEntry has already put its own reason in `error`; the path goes in front of it.
        error = path + QStringLiteral(": ") + error;
        return false;
    }
    return save(path, DataCipher::crypt(*archive, AppSettings::kModuleFilePhrase), error);
}

// The rubric tree as text, encoded as CP1251 and enciphered with the same phrase as the map.
// writeModule calls this twice: without ids for .qth, and with ids for .qtb.
bool writeTree(const Catalogue& data, bool withIds, const QString& path, QString& error) {
    return save(
        path,
        DataCipher::crypt(Cp1251::encode(rubricTreeText(data, withIds)), AppSettings::kModuleFilePhrase),
        error);
}

// Each id is written as one i32 in list order, with no count or header, so n favourites give 4n
// bytes and an empty list gives an empty file.
bool writeFavourites(const std::vector<int>& ids, const QString& path, QString& error) {
    ByteWriter w;
    for (const int id : ids) {
        w.i32(id);
    }
    return save(path, w.data(), error);
}

bool writeIcons(const QString& path, QString& error) {
    // The module library holds the firm flags that the flags of the firm lists show, and the note
    // icons under their names in the note library, which note markers name.
    std::vector<IconPicture> pictures;
    for (const NamedIcon& icon : FlagLibraryIcons()) {
        pictures.push_back({icon.Name, icon.Image});
    }
    for (const NamedIcon& icon : NoteLibraryIcons()) {
        pictures.push_back({icon.Name, icon.Image});
    }
    // The same name serves as the library's name and inside its title line. Pictures keep the
    // order they were gathered in: flags before note icons.
    const QString name = QStringLiteral("DEFLIB");
    return save(path, iconLibrary(QStringLiteral("Quelto icons: ") + name, name, pictures, kIconKey), error);
}

// The mail section always goes in. The transfer stops and the stations go in only for a city
// module. A write failure comes back from updateFile, with the path in front of the IniFile's
// error text.
bool writeSettings(const Module& module, const QString& path, QString& error) {
    IniFile ini(path);
    // Letters to the developers by topic.
    ini.writeString(u"e_mail", u"map_error", QStringLiteral("karta@quelto.example"));
    ini.writeString(u"e_mail", u"db_error", QStringLiteral("baza@quelto.example"));
    ini.writeString(u"e_mail", u"app_error", QStringLiteral("programma@quelto.example"));
    ini.writeString(u"e_mail", u"wishes", QStringLiteral("pozhelaniya@quelto.example"));
    if (!module.Map.Region && !module.Map.Hubs.empty()) {
        // The stops where the route finder tries one transfer, in the order it tries them.
        QStringList hubs;
        for (const int h : module.Map.Hubs) {
            // Hubs holds indexes into Stops, and the file gets those stops' ids: hubs {3, 7} with
            // stop ids 120 and 45 give "120,45".
            hubs << QString::number(module.Map.Stops[size_t(h)].Id);
        }
        ini.writeString(u"transport", u"TransferStops", hubs.join(u','));
    }
    if (!module.Map.Region) {
        // The railway stations of the extra page, with the ids of their objects on this map.
        for (const Landmark& l : module.Map.Landmarks) {
            // One key per station, named by the landmark and holding its object id; landmarks of
            // other kinds are skipped.
            if (l.Kind == Kind::Station) {
                ini.writeString(u"stations", l.Name, QString::number(l.Id));
            }
        }
    }
    if (!ini.updateFile()) {
        error = path + QStringLiteral(": ") + ini.errorString();
        return false;
    }
    return true;
}

// The notes exchange file a city ships beside its module: the start and the finish of a race and
// the city's first sights, for the loader to import once.
bool writeShippedNotes(const Module& module, const QString& path, QString& error) {
    const Plan& plan = module.Map;
    std::vector<TNoteExchangeBlock> notes;
    auto add = [&](int group, const QString& name, TQobMapPoint at, const QString& title, const QString& text,
                   int icon) {
        // Coordinates are rounded to whole units, and the image name is built from the icon
        // number: 5 gives ZAM5.BMP.
        TNoteExchangeBlock b;
        b.GroupId = group;
        b.GroupName = name;
        b.X = int(std::lround(at.X));
        b.Y = int(std::lround(at.Y));
        b.Title = title;
        b.Text = text;
        b.Image = QStringLiteral("ZAM%1.BMP").arg(icon);
        notes.push_back(std::move(b));
    };
    // Without stops there is no start or finish. When there are stops, both notes go in group 1
    // with icons 5 and 6.
    if (!plan.Stops.empty()) {
        const QString all = QString::fromUtf8("Стартуют ВСЕ");
        add(1, all, plan.Stops.front().At, QString::fromUtf8("Старт забега"),
            QString::fromUtf8("Сбор участников в 9:00\r\nРегистрация у палатки"), 5);
        add(1, all, plan.Stops.back().At, QString::fromUtf8("Финиш забега"),
            QString::fromUtf8("Награждение в 12:00"), 6);
    }
    int icon = 2;
    for (const Landmark& l : plan.Landmarks) {
        // The cap counts the start and finish too. With stops, at most three landmark notes are
        // added (icons 2 to 4); without stops, up to five (icons 2 to 6).
        if (notes.size() >= 5) {
            break;
        }
        // A note on the river would cover its name.
        if (l.Kind == Kind::Water) {
            continue;
        }
        add(2, QString::fromUtf8("Спорт"), l.Center, l.Name, QString::fromUtf8("Площадка для разминки"),
            icon++);
    }
    return save(path, NoteExchangeFile::Write(plan.Name, notes), error);
}

} // namespace

// writeModule deletes a file for each of these suffixes before writing, so the list must match
// what it writes. That is six suffixes for a region module and eight for a city, whose rubric
// trees add .qth and .qtb.
QStringList moduleFileSuffixes(bool region) {
    QStringList suffixes{QStringLiteral(".qem"), QStringLiteral(".dat"), QStringLiteral(".udb"),
                         QStringLiteral(".dmy"), QStringLiteral(".dll"), QStringLiteral(".ini")};
    if (!region) {
        suffixes << QStringLiteral(".qth") << QStringLiteral(".qtb");
    }
    return suffixes;
}

// Files are written in a fixed order, map first. The first failure stops the rest, and files
// already written stay in the folder.
bool writeModule(const Module& module, const QString& dataDir, const Options& options, QString& error) {
    if (!QDir().mkpath(dataDir)) {
        error = dataDir + QStringLiteral(": the folder cannot be made");
        return false;
    }
    const QString base = QDir(dataDir).filePath(module.Map.Name);
    const bool region = module.Map.Region;
    // Removing the old files first means a rebuild leaves none from an earlier build behind, such
    // as trees of a module that is now a region.
    for (const QString& suffix : moduleFileSuffixes(region)) {
        QFile::remove(base + suffix);
    }
    if (!writeMap(module, base + QStringLiteral(".qem"), options, error)) {
        return false;
    }
    // Only a city module has rubric trees: .qth without ids, then .qtb with them.
    if (!region && (!writeTree(module.Data, false, base + QStringLiteral(".qth"), error) ||
                    !writeTree(module.Data, true, base + QStringLiteral(".qtb"), error))) {
        return false;
    }
    // These two writers' errors do not start with a path, so the module's base path is put in
    // front.
    if (!writeCatalogue(module.Data, region, base + QStringLiteral(".dat"), error) ||
        !writeUserDatabase(base + QStringLiteral(".udb"), error)) {
        error = base + QStringLiteral(": ") + error;
        return false;
    }
    // A region module keeps no favourites; its file is empty.
    return writeFavourites(region ? std::vector<int>{} : module.Data.Favourites,
                           base + QStringLiteral(".dmy"), error) &&
           writeIcons(base + QStringLiteral(".dll"), error) &&
           writeSettings(module, base + QStringLiteral(".ini"), error);
}

// Three records form a chain by name: the top node under kTopNodeParent, the region under the top,
// and the city under the region.
bool writeModuleList(const QString& programDir, const Options& options, QString& error) {
    // All three dates of every record are three days before options.Today.
    const QDate data = options.Today.addDays(-3);
    auto record = [&](const QString& name, const QString& parent) {
        TCity c;
        c.Name = name;
        c.Parent = parent;
        c.DataDate = data;
        c.Date2 = data;
        c.Date3 = data;
        c.Installed = true;
        return c;
    };
    TCity top = record(options.TopName, kTopNodeParent);
    TCity region = record(options.RegionName, options.TopName);
    TCity city = record(options.CityName, options.RegionName);
    city.HasTransport = true;
    city.HasNetworks = true;
    city.Remembered = true;
    const QString path = QDir(programDir).filePath(AppSettings::kModuleListFile);
    // The list's path can lie in a subfolder of programDir, which must exist before WriteCityFile
    // writes.
    if (!QDir().mkpath(QFileInfo(path).path())) {
        error = path + QStringLiteral(": the folder cannot be made");
        return false;
    }
    return WriteCityFile(path, AppSettings::kModuleListPhrase, {top, region, city}, &error);
}

// Both modules go into DataA in this order: the city, its shipped notes, the region, then the
// list. Each step runs only if the earlier ones succeeded.
bool writeDemo(const QString& programDir, const Options& options, QString& error) {
    const QString dataDir = QDir(programDir).filePath(QStringLiteral("DataA"));
    const Module city = cityModule(options);
    const QString shipped = QDir(dataDir).filePath(QStringLiteral("Sport.zam"));
    // The notes file is removed before anything is written, so an older one does not stay when the
    // city's traits have no SportNotes.
    QFile::remove(shipped);
    return writeModule(city, dataDir, options, error) &&
           (!TModuleTraits::Of(city.Map.Name).SportNotes || writeShippedNotes(city, shipped, error)) &&
           writeModule(regionModule(options), dataDir, options, error) &&
           writeModuleList(programDir, options, error);
}

} // namespace Demo
