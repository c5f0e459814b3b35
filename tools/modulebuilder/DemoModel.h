// The content of the demo modules before it is written: the map objects of a city or region and
// the rows of its catalogue, with the links between them (firm addresses at houses, stops and
// routes as map objects, districts, logos and court districts by object id).
#pragma once

#include "map/MapDocument.h"
#include "map/MapObject.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <set>
#include <vector>

namespace Demo {

struct Options {
    std::uint64_t Seed = 20240917;
    bool Large = false;
    QDate Today;
    QString TopName = QString::fromUtf8("Россия");
    QString RegionName = QString::fromUtf8("Красноярский край");
    QString CityName = QString::fromUtf8("Красноярск");
};

// Map kinds the demo gives meaning to.
namespace Kind {
inline constexpr int Label = 0;
inline constexpr int Administrative = 1;
inline constexpr int Hospital = 4;
inline constexpr int Water = 5;
inline constexpr int Hotel = 10;
inline constexpr int Kindergarten = 13;
inline constexpr int Road = 14;
inline constexpr int Railway = 15;
inline constexpr int Station = 16;
inline constexpr int House = 17;
inline constexpr int Green = 20;
inline constexpr int Culture = 26;
inline constexpr int Route = 29;
inline constexpr int Bridge = 30;
inline constexpr int CourtDistrict = 35;
inline constexpr int Stop = 36;
inline constexpr int Office = 38;
inline constexpr int Monument = 40;
inline constexpr int Park = 41;
inline constexpr int Square = 43;
inline constexpr int Entertainment = 47;
inline constexpr int District = 48;
inline constexpr int Sport = 53;
inline constexpr int BuildingSite = 55;
inline constexpr int TradeComplex = 57;
inline constexpr int Street = 58;
inline constexpr int Church = 60;
inline constexpr int PrivateHouse = 61;
inline constexpr int School = 62;
inline constexpr int LogoAlways = 63;
inline constexpr int LogoSometimes = 64;
inline constexpr int LowScale = 67;  // shown at or below the layer switch scale; region settlements
inline constexpr int HighScale = 68; // shown above it
inline constexpr int Metro = 73;
inline constexpr int Settlement = 75;
inline constexpr int Zoo = 76;
inline constexpr int Coverage = 84;
inline constexpr int FirmHouse = 85;
inline constexpr int ArrowForward = 88;
inline constexpr int ArrowBackward = 89;
// Outdoor advertising sites; 88 and 89 are the traffic arrows of the city, so they are left out.
inline constexpr int AdvertisingKinds[] = {86, 87, 90, 91};
} // namespace Kind

// The transfer stops of the route finder of the city "Красноярск", in its order.
inline constexpr int kTransferStops[] = {94820, 91567, 91575, 95744, 94826, 94718, 94830, 100788};

// One map object as the builder posts it through the map control. Texts, pictures and addresses
// live in side tables so that the many plain polygons stay small.
struct MapItem {
    std::int32_t Id = 0;
    std::int32_t Kind = 0;
    std::uint8_t Type = cPolygon;
    std::int32_t Layer = 0;
    TQOBMapPen Pen;
    TQOBMapBrush Brush{0xFFFFFF, 0};
    std::uint8_t Alpha = 255;
    float Height = 0;
    std::vector<TQobMapPoint> Nodes;
    int Address = -1;              // index into Plan::Addresses
    int Text = -1;                 // index into Plan::Texts (type cText)
    int Bitmap = -1;               // index into Plan::Bitmaps (type cBitmap)
    std::vector<MapItem> Children; // type cGroup
};

struct Street {
    QString Name;
    float Width = 15;
    bool Avenue = false;
    bool Horizontal = true;
    bool OneWay = false;
    std::vector<std::int32_t> Pieces;
};

struct House {
    std::int32_t Id = 0;
    std::int32_t Kind = Kind::House;
    QString Street;
    QString Number;
    QString Street1; // corner buildings
    QString Number1;
    int Floors = 1;
    int District = -1; // index into Plan::Districts
    TQobMapPoint Center;
    bool Commercial = false; // offices and shops: firms prefer it
};

struct District {
    std::int32_t Id = 0;
    QString Name;
};

// A named object that the catalogue describes: squares, parks, monuments, stations, metro.
struct Landmark {
    std::int32_t Id = 0;
    std::int32_t Kind = 0;
    QString Name;
    QString Info;
    TQobMapPoint Center;
};

struct Stop {
    std::int32_t Id = 0;
    QString Name;
    TQobMapPoint At;
};

struct RouteDirection {
    std::int32_t Id = 0;
    std::vector<int> Stops; // indexes into Plan::Stops, in travel order
};

struct Route {
    QString Number;
    int Vid = 0; // 0 bus, 1 trolleybus, 2 tram
    int Vehicles = 0;
    RouteDirection Directions[2];
};

// Objects that belong to a firm of the catalogue; the catalogue fills in the firm.
struct FirmObject {
    std::int32_t Id = 0;
    std::int32_t Kind = 0;
    int Firm = 0;
    int House = -1; // index into Plan::Houses of the house it stands at
    int Item = -1;  // index into Plan::Items
};

struct Plan {
    QString Name;
    bool Region = false;
    std::vector<MapItem> Items;
    std::vector<TAdres> Addresses;
    std::vector<TQOBMapText> Texts;
    std::vector<TQOBMapBitmap> Bitmaps;

    std::vector<Street> Streets;
    std::vector<House> Houses;
    std::vector<District> Districts;
    std::vector<Landmark> Landmarks;
    std::vector<Stop> Stops;
    std::vector<Route> Routes;
    std::vector<std::int32_t> CourtDistricts;
    std::vector<FirmObject> Logos;
    std::vector<FirmObject> AdSites;
    std::vector<std::int32_t> Hubs; // stop indexes of the transfer stops
    House BuildingSite;             // Id 0 when none
    TMapExtent Extent;
    bool HasExtent = false;
    // Map units per metre: the city is planned in metres and stored in decimetres, the unit at
    // which the program's scale rules show a city's house numbers, names and whole extent.
    float UnitsPerMetre = 1;

    // Object ids: sequential, skipping the ids kept for the transfer stops.
    std::int32_t NextId = 1;
    std::int32_t takeId();

    // Appends an object; returns its index in Items.
    int add(MapItem item);
    int addAddress(const TAdres& address);
};

// ---- The catalogue ----

struct Rubric {
    int Id = 0;
    QString Name;
    int Parent = 0;
    int Level = 0;
    QString Noun;
    QStringList Keywords;
    bool Leaf = false;
};

struct FirmAddress {
    std::int32_t House = 0; // map object id
    QString Ulica;
    QString Dom;
    QString Office;
    QString Phone;
    QString Faks;
    QString DopSved;
};

struct Firm {
    int Id = 0;
    QString Name;
    QString DopInfo;
    QString Http;
    QString Email;
    QString Keywords;
    QString Rukovoditel;
    QString Alias;
    bool Start = false;
    bool Chmbool = false;
    bool Vvsp = false;
    bool SpecFirm = false;
    int Prioritet = 0;
    QDateTime Date;
    QByteArray Baner;
    QByteArray Page;
    std::vector<FirmAddress> Addresses;
    std::vector<int> Rubrics;                // rubric ids
    std::vector<std::pair<int, int>> Places; // rubric id, place
};

struct Network {
    int Id = 0;
    QString Name;
    int Mesto = 0;
    FirmAddress Office;
    QString Email;
    QString Http;
    QString DopInfo;
    std::int32_t Color = 0;
    QByteArray Page;
    QByteArray Baner;
    std::vector<std::int32_t> Houses;           // house object ids
    std::vector<std::pair<int, int>> Providers; // firm id, place
};

struct IdText {
    std::int32_t Id = 0;
    QString Text;
};

struct IdPicture {
    std::int32_t Id = 0;
    QByteArray Picture;
    QByteArray Page;
};

struct Postcode {
    QString Street;
    QString House;
    QString Code;
};

struct RouteRow {
    std::int32_t Id = 0;
    QString Marshrut;
    int Vid = 0;
    bool Naprav = false;
    int KolTrans = 0;
};

struct Performance {
    int Theatre = 0;
    QString Name;
    QString Note;
    QDate Date;
    QTime Time;
};

struct Event {
    QString Name;
    QDate DateIn;
    QDate DateOut;
    QString Place;
    QString About;
    QString Contact;
};

struct DatedText {
    QDate Date;
    QString Text;
};

struct Seminar {
    QString Name;
    QString Place;
    QString About;
};

struct BusRun {
    int Id = 0;
    QString Nomer;
    QString From;
    QString To;
    QString Days;
    QString Departure;
    QString Arrival;
    std::vector<std::int32_t> Stops; // settlement ids in order
};

struct TrainRun {
    int Id = 0;
    QString Nomer;
    QString From;
    QString To;
    QString Departure;
    QString Days;
    std::vector<std::pair<std::int32_t, QString>> Stops; // station id, time
};

struct Catalogue {
    std::vector<Rubric> Rubrics;
    std::vector<Firm> Firms;
    std::vector<Network> Networks;
    std::vector<IdText> Districts;   // baseDistrict
    QStringList Streets;             // baseUlica
    std::vector<IdText> HouseInfo;   // baseDom
    std::vector<IdText> Metro;       // metro
    std::vector<Postcode> Postcodes; // Ind
    struct Info {
        std::int32_t Id = 0;
        QString Title;
        QString Text;
    };
    std::vector<Info> ObjectInfo;                                  // baseInfo
    std::vector<IdText> Stops;                                     // baseOstan
    std::vector<RouteRow> Routes;                                  // baseMarsh
    std::vector<std::pair<std::int32_t, std::int32_t>> RouteStops; // baseMO, in stop order
    std::vector<IdPicture> StartBanners;                           // baseMb
    std::vector<IdPicture> MainBanners;                            // basePb (firm id, picture)
    std::vector<IdPicture> BannerGifs;                             // baseGif (firm id, picture)
    std::vector<IdPicture> NotebookGifs;                           // baseBNGif
    std::vector<std::pair<int, QString>> Tips;                     // basePodskaz: id, title; text below
    QStringList TipTexts;
    std::vector<std::pair<std::int32_t, int>> Logos;   // IDLogo, IDF
    std::vector<std::pair<int, std::int32_t>> Courts;  // IDF, IDO
    std::vector<int> AdFirms;                          // baseNR_firms
    std::vector<std::pair<int, std::int32_t>> AdSites; // idf, mapid
    std::vector<IdText> Landmarks;                     // baseStolb: IDMap, Name
    std::vector<std::pair<int, int>> LinkedFirms;      // baseTGFirm
    std::vector<FirmAddress> LinkedAddresses;          // baseTGAdr (IDF in House)
    bool NewBuildingsTable = false;
    bool TrainTable = false;

    std::vector<IdText> Theatres;
    std::vector<Performance> Performances;
    std::vector<Event> Events;
    std::vector<DatedText> Holidays;
    std::vector<DatedText> NameDays;
    std::vector<Seminar> Seminars;

    std::vector<IdText> Settlements; // baseNP
    std::vector<IdText> Stations;    // baseNPP
    std::vector<BusRun> BusRuns;
    std::vector<TrainRun> TrainRuns;

    std::vector<int> Favourites; // firm ids of the favourites file
};

// A whole module: its map, its catalogue and the texts of its settings file.
struct Module {
    Plan Map;
    Catalogue Data;
};

} // namespace Demo
