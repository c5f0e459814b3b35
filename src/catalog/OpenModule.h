// The module that is open: its name, whether it is a city or a region module, and the paths of
// its files. The loader sets it once a module is loaded; everything that writes a module's files
// takes the paths from here, never from the module menu's current selection.
#pragma once

#include <QDate>
#include <QString>

#include <vector>

enum class TModuleKind { None, City, Region };

// What only some named modules have; the names are kept here, in one place.
struct TModuleTraits {
    bool TrafficDirections = false; // the traffic-directions button
    bool NewBuildings = false;      // the new-buildings list and button
    bool RouteFinder = false;       // the transfer route finder
    bool Seminars = false;          // the seminars page of the business notebook
    bool SportNotes = false;        // the shipped notes exchange file "Sport.zam"
    bool CourtDistricts = false;    // court districts on the map
    bool TownAsStreet = false;      // objects carry their town as the street of their address
    bool UkrainianSite = false;     // the questionnaire of the second-country site
    double LayerSwitchScale = 4.0;  // where map kind 67 gives way to kind 68
    // The providers listed first, in this order, among the firms at a house that several
    // computer networks serve.
    std::vector<int> LeadProviderIds{10769, 20082};
    // Firm cards name the firm's director.
    bool DirectorLine = true;
    // The firm the new-buildings list shows first.
    int LeadNewBuildingFirm = 19765;

    static TModuleTraits Of(const QString& name) {
        TModuleTraits t;
        if (name == QStringLiteral("Красноярск")) {
            t.TrafficDirections = t.NewBuildings = t.RouteFinder = t.Seminars = t.SportNotes = true;
        } else if (name == QStringLiteral("Красноярский край")) {
            t.TownAsStreet = true;
            t.LayerSwitchScale = 0.45;
        } else if (name == QStringLiteral("Абакан")) {
            t.CourtDistricts = true;
            t.DirectorLine = false;
        } else if (name == QStringLiteral("Канск")) {
            t.DirectorLine = false;
        } else if (name == QStringLiteral("Киев")) {
            t.UkrainianSite = true;
        }
        return t;
    }
};

struct TOpenModule {
    QString Name;                         // the module's name, the base name of its files
    TModuleKind Kind = TModuleKind::None; // None while no module is loaded
    QString Path;                         // the folder "DataA/" + Name, without an extension
    QDate DataDate;                       // the data date of its record in the module list
    bool HasTransport = false;
    bool HasNetworks = false;
    TModuleTraits Traits;

    static TOpenModule For(const QString& programDir, const QString& name, TModuleKind kind) {
        QString dir = programDir;
        if (!dir.isEmpty() && !dir.endsWith(u'/')) {
            dir += u'/';
        }
        TOpenModule m;
        m.Name = name;
        m.Kind = kind;
        m.Path = dir + QStringLiteral("DataA/") + name;
        m.Traits = TModuleTraits::Of(name);
        return m;
    }

    bool IsOpen() const { return Kind != TModuleKind::None && !Name.isEmpty(); }
    bool IsCity() const { return Kind == TModuleKind::City; }

    QString CatalogueFile() const { return Path + QStringLiteral(".dat"); }
    QString UserDatabaseFile() const { return Path + QStringLiteral(".udb"); }
    QString FavouritesFile() const { return Path + QStringLiteral(".dmy"); }
};
