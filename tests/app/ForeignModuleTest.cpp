// A module written by hand in plain SQL, as any maker of modules would write it from the table
// list alone: no sequence column, no collation and no index of ours. It opens through the load
// screen and its transport and address searches work; the files stay checkable by plain SQLite.
#include "app/AppSettings.h"
#include "app/FormLoad.h"
#include "app/FormMain.h"
#include "catalog/CatalogData.h"
#include "catalog/DataModule.h"
#include "catalog/MorfSearch.h"
#include "catalog/QuickSearchQueries.h"
#include "catalog/RouteFinder.h"
#include "catalog/RouteNetwork.h"
#include "catalog/TransportData.h"
#include "map/Plentor.h"
#include "map/QobIcon.h"
#include "platform/Cp1251.h"
#include "platform/DataCipher.h"
#include "platform/ZipFixture.h"

#include "ModalAnswerer.h"
#include "PlainDatabase.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <span>

namespace {

const QString kName = QStringLiteral("Чужой город");

// Every table of the catalogue as the table list gives it, with the plain types of SQLite.
const char* const kCatalogue[] = {
    "CREATE TABLE baseFirm (IDF INTEGER, Name TEXT, DopInfo TEXT, Http VARCHAR(40), \"E-mail\" VARCHAR(60), "
    "Start INTEGER, Chmbool INTEGER, Vvsp INTEGER, SpecFirm INTEGER, Baner BLOB, Page BLOB, "
    "Rukovoditel VARCHAR(20), Date DATETIME, Keywords TEXT, MyOpis TEXT, Alias TEXT)",
    "CREATE TABLE baseAdress (IDF INTEGER, Ulica VARCHAR(40), Dom VARCHAR(6), Office VARCHAR(10), "
    "Phone VARCHAR(40), Faks VARCHAR(20), DopSved VARCHAR(255))",
    "CREATE TABLE baseV (IDV INTEGER, Vid VARCHAR(60), Parent INTEGER, Level INTEGER)",
    "CREATE TABLE baseFv (IDF INTEGER, IDV INTEGER, Level INTEGER)",
    "CREATE TABLE baseMesto (IDF, IdV, Mesto)",
    "CREATE TABLE baseTGFirm (IDF, LinkIdf)",
    "CREATE TABLE baseTGAdr (IDF, Ulica, Dom)",
    "CREATE TABLE baseNR_firms (IDF)",
    "CREATE TABLE baseNR_obj (idf, mapid)",
    "CREATE TABLE baseLogo (IDLogo INTEGER, IDF INTEGER)",
    "CREATE TABLE baseFSeti (IDF, Name, Mesto, Ulica, Dom, Office, Phone, Faks, \"E-mail\", Http, DopInfo, "
    "Color INTEGER, Page BLOB, Baner BLOB)",
    "CREATE TABLE baseAdrSeti (IDF, IDD)",
    "CREATE TABLE baseSetiDom (IDF, IDFa, place)",
    "CREATE TABLE baseUlica (Ulica)",
    "CREATE TABLE baseDistrict (id INTEGER, Name)",
    "CREATE TABLE baseStolb (Name, IDMap INTEGER)",
    "CREATE TABLE baseMb (ID INTEGER, Pict BLOB, Page BLOB)",
    "CREATE TABLE basePb (IDF INTEGER, Gif BLOB)",
    "CREATE TABLE baseGif (ID INTEGER, Gif BLOB)",
    "CREATE TABLE baseBNGif (ID, Gif BLOB)",
    "CREATE TABLE basePodskaz (ID INTEGER, Title VARCHAR(255), Text TEXT)",
    "CREATE TABLE baseInfo (Id, Title, Text)",
    "CREATE TABLE baseDom (ID, Info)",
    "CREATE TABLE metro (IDO, Name_Metro)",
    "CREATE TABLE Ind (street, house, ind)",
    "CREATE TABLE baseOstan (ID INTEGER, NameOst VARCHAR(100))",
    "CREATE TABLE baseMarsh (ID INTEGER, Marshrut VARCHAR(6), Vid INTEGER, Naprav INTEGER, Kol_trans)",
    "CREATE TABLE baseMO (IdMarsh INTEGER, IdOst INTEGER)",
    "CREATE TABLE AfishaTheatres (ID, Name)",
    "CREATE TABLE AfishaPredst (thid, name, note, date, time)",
    "CREATE TABLE AfishaMerop (name, datein, dateout, place, about, contact)",
    "CREATE TABLE AfishaHolydays (date, name)",
    "CREATE TABLE baseNP (IDNP INTEGER, NameNP)",
    "CREATE TABLE baseNPP (IDNP INTEGER, NameNP)",
    "CREATE TABLE baseMMarsh (IDM, Nomer, PunktOtpr, PunktNazn, DniNed, Otpr, Prib)",
    "CREATE TABLE baseMMNP (IDM, IDNP, Mesto)",
    "CREATE TABLE basePoezd (IDP, Nomer, PunktOtpr, PunktNazn, Otpr, DniNed)",
    "CREATE TABLE basePNPP (IDP, IDNP, Mesto, Time)",
};

const char* const kUser[] = {
    "CREATE TABLE baseOpis (IDF INTEGER, MyOpis TEXT)",
    "CREATE TABLE Group_zametka (ID INTEGER, Name TEXT, Filter INTEGER)",
    "CREATE TABLE Zametka (ID INTEGER, ID_group INTEGER, ID_object INTEGER, X INTEGER, Y INTEGER, Title "
    "TEXT, "
    "Text TEXT, Image TEXT, Scale INTEGER)",
};

// Stops and two routes. Bus 1 goes out on one side of the street and back on the other, so its
// two directions share no stop; tram 3 crosses it at the hub. The rows of baseMO are in travel
// order, and the stop ids are not.
const char* const kRows[] = {
    "INSERT INTO baseFirm (IDF, Name, Keywords, DopInfo) VALUES (1, 'Пекарня Колос', 'хлеб', '')",
    "INSERT INTO baseFirm (IDF, Name, Keywords, DopInfo) VALUES (2, 'Аптека', 'лекарства', '')",
    "INSERT INTO baseAdress (IDF, Ulica, Dom) VALUES (1, 'Проспект Мира', '10')",
    "INSERT INTO baseAdress (IDF, Ulica, Dom) VALUES (2, 'Проспект Мира', '12')",
    "INSERT INTO baseUlica (Ulica) VALUES ('Проспект Мира')",
    "INSERT INTO baseV (IDV, Vid, Parent, Level) VALUES (1, 'Еда', 0, 0)",
    "INSERT INTO baseDistrict (id, Name) VALUES (11, 'Центральный')",
    "INSERT INTO baseOstan (ID, NameOst) VALUES (9, 'Школа'), (5, 'Рынок'), (7, 'Центр'), (3, 'Парк'), "
    "(8, 'Вокзал'), (6, 'Завод')",
    "INSERT INTO baseMarsh (ID, Marshrut, Vid, Naprav, Kol_trans) VALUES (40, '1', 0, 0, 6), (41, '1', 0, 1, "
    "6), "
    "(50, '3', 2, 0, 2), (51, '3', 2, 1, 2)",
    "INSERT INTO baseMO (IdMarsh, IdOst) VALUES (40, 9), (40, 5), (40, 7), (41, 7), (41, 3), (41, 8), "
    "(50, 6), (50, 7), (51, 7), (51, 6)",
};

class ForeignModule : public ::testing::Test {
protected:
    ForeignModule() {
        // The loader's steps that show the module in the window, wired as the start-up wires them.
        main.ConnectMapSteps(load.Hooks);
        main.ConnectTopBannersStep(load.Hooks);
        main.ProgramDir = program.path() + u'/';
        main.Session.TempDir = work.path() + u'/';
        main.UserDataDir = work.path() + QStringLiteral("/user/");
        main.ShowMessage = [this](const QString& text) { messages.append(text); };
        main.Session.WordSearch = std::make_unique<SearchEngine>(QString(), [](const QString&) {});
        main.ReadMapStream = [](const QByteArray&) { return true; };
        QDir().mkpath(main.ProgramDir + QStringLiteral("DataA"));
        path = main.ProgramDir + QStringLiteral("DataA/") + kName;
        write(path + ".dat", kCatalogue, kRows);
        write(path + ".udb", kUser, {});
        writeCiphered(".qem", ZipFixture::build({{"DummyFileName", "QOB map", true, {}, {}}}));
        writeCiphered(".qth", Cp1251::encode(QStringLiteral("Еда\r\n")));
        writeCiphered(".qtb", Cp1251::encode(QStringLiteral("Еда #1\r\n")));
        // Its own icon library "DEFLIB" holds no note icon; the program's note library does.
        QFile library(path + ".dll");
        EXPECT_TRUE(library.open(QIODevice::WriteOnly));
        library.write(emptyIconLibrary("DEFLIB"));
        library.close();
        EXPECT_TRUE(
            QFile::copy(QStringLiteral(QUELTO_PROGRAM_DIR "/Libzam.dll"), main.ProgramDir + "Libzam.dll"));
    }

    // An icon library file of that name without icons: its 181-byte header.
    static QByteArray emptyIconLibrary(const QByteArray& name) {
        QByteArray header(181, '\0');
        header[71] = 1; // version
        header[75] = char(name.size());
        header.replace(76, name.size(), name);
        return header;
    }

    // A database through a plain SQLite connection: nothing of the program's own on it.
    static void write(const QString& file, std::span<const char* const> ddl,
                      std::span<const char* const> rows) {
        TPlainDatabase db(file);
        ASSERT_TRUE(db.exec(QStringLiteral("BEGIN")));
        for (const char* s : ddl) {
            ASSERT_TRUE(db.exec(QString::fromUtf8(s))) << s;
        }
        for (const char* s : rows) {
            ASSERT_TRUE(db.exec(QString::fromUtf8(s))) << s;
        }
        ASSERT_TRUE(db.exec(QStringLiteral("COMMIT")));
    }

    void writeCiphered(const QString& extension, const QByteArray& plain) {
        QFile f(path + extension);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(DataCipher::crypt(plain, AppSettings::kModuleFilePhrase));
    }

    bool runLoad() {
        QSignalSpy finished(&load, &TFormLoad::Finished);
        load.StartLoad(kName, TModuleKind::City);
        EXPECT_TRUE(finished.wait(20000));
        return !finished.isEmpty() && finished.front().front().toBool();
    }

    TransportData transport() { return TransportData(data.ADOConnection1, data.StopOrder); }

    QTemporaryDir program;
    QTemporaryDir work;
    QString path;
    TDataModule3 data;
    TFormMain main;
    TFormLoad load{data, *main.Map, main.Session.LangMessages, main, main.Session};
    ModalAnswerer answerer;
    QStringList messages;
};

std::vector<int> idsOf(const std::vector<TTransportStop>& stops) {
    std::vector<int> ids;
    for (const TTransportStop& s : stops) {
        ids.push_back(s.Id);
    }
    return ids;
}

} // namespace

TEST_F(ForeignModule, OpensThroughTheLoadScreen) {
    ASSERT_TRUE(runLoad()) << messages.join('\n').toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(main.Session.OpenModule.Name, kName);
    EXPECT_EQ(data.StopOrder, TStopOrder::Rows);
    EXPECT_EQ(main.Session.WordSearch->Documents().size(), 2u);
}

// The module's default library lacks the note icons: markers find them in the note library.
TEST_F(ForeignModule, NoteMarkersFindTheirIconsInTheNoteLibrary) {
    ASSERT_TRUE(runLoad()) << messages.join('\n').toStdString();
    TPlentor& map = *main.Map;
    ASSERT_NE(map.QobMapIcon(), nullptr);
    EXPECT_EQ(map.QobMapIcon()->IconCount(QStringLiteral("DEFLIB")), 0);
    const QImage marker = map.GetIconBitmap(QStringLiteral("DEFLIB"), QStringLiteral("ZAM1.BMP"));
    EXPECT_NE(marker, map.ErrorBitmap());
    EXPECT_EQ(marker, map.QobMapIcon()->GetBitmap(QStringLiteral("LIBZAM"), QStringLiteral("ZAM1.BMP")));
}

// Without its icon libraries the module says so once, naming the files, and markers come from
// the built-in set.
TEST_F(ForeignModule, MissingIconLibrariesAreToldOnceAndMarkersUseTheBuiltInSet) {
    ASSERT_TRUE(QFile::remove(path + ".dll"));
    QFile damaged(main.ProgramDir + "Libzam.dll");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("not an icon library");
    damaged.close();
    ASSERT_TRUE(runLoad()) << messages.join('\n').toStdString();
    ASSERT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
    EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(path + ".dll"))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QStringLiteral("Libzam.dll"))) << messages[0].toStdString();
    TPlentor& map = *main.Map;
    const QImage marker = map.GetIconBitmap(QStringLiteral("DEFLIB"), QStringLiteral("ZAM1.BMP"));
    EXPECT_NE(marker, map.ErrorBitmap());
    EXPECT_EQ(marker, map.BuiltInIcons().GetBitmapByIndex(QStringLiteral("Default"), 0));
}

TEST_F(ForeignModule, TransportListsFollowTheRowOrder) {
    ASSERT_TRUE(runLoad()) << messages.join('\n').toStdString();
    TransportData t = transport();
    // Stops by name, in id order; a name typed in lower case finds it.
    EXPECT_EQ(idsOf(t.FindStops(QStringLiteral("р"), false)), (std::vector<int>{3, 5, 7}));
    EXPECT_EQ(idsOf(t.FindStops(QStringLiteral("центр"), true)), std::vector<int>{7});
    EXPECT_EQ(t.StopNamesContaining(QStringLiteral("ЗАВ")), QStringList{"Завод"});
    // A route and its far end, walked in the order of the rows.
    const auto bus = t.RouteSummary(QStringLiteral("1"), kBus);
    ASSERT_TRUE(bus.has_value()) << t.errorString().toStdString();
    EXPECT_EQ(bus->First.Id, 9);
    EXPECT_EQ(bus->FarEnd.Id, 7);
    EXPECT_EQ(idsOf(t.StopsOfRoute(QStringLiteral("1"), kBus)), (std::vector<int>{9, 5, 7, 7, 3, 8}));
    // The routes through the hub: both directions of both routes.
    std::vector<int> through;
    for (const TTransportRoute& r : t.RoutesThroughStop(7)) {
        through.push_back(r.Id);
    }
    EXPECT_EQ(through, (std::vector<int>{40, 41, 50, 51}));
    EXPECT_TRUE(t.errorString().isEmpty()) << t.errorString().toStdString();
}

TEST_F(ForeignModule, TheRouteFinderJoinsBothDirectionsOfARoute) {
    ASSERT_TRUE(runLoad()) << messages.join('\n').toStdString();
    const TRouteNetwork t = TRouteNetwork::Load(data.ADOConnection1, nullptr);
    // From the school (only on the way out) to the station (only on the way back): bus 1 goes there.
    const TRouteFinderResult direct = RouteFinder::Find(t, {9, "Школа", 8, "Вокзал", {7}});
    ASSERT_EQ(direct.Rows.size(), 1u);
    EXPECT_EQ(direct.Rows[0].plainText(),
              "от: Школа\nдо: Вокзал\nДоехать можно без пересадок на транспорте:\n"
              "Автобус №1\n   Количество транспорта на маршруте: 6");
    const TRouteFinderResult transfer = RouteFinder::Find(t, {9, "Школа", 6, "Завод", {7}});
    ASSERT_EQ(transfer.Rows.size(), 1u);
    EXPECT_EQ(transfer.Rows[0].plainText(),
              "от: Школа\nАвтобус(ы): №1 \nпересадка на : Центр\nТрамвай(и): №3 \nдо: Завод");
    // A module of another tool names no hubs: the stop both routes share gives the same row.
    EXPECT_EQ(RouteFinder::Find(t, {9, "Школа", 6, "Завод", {}}).Rows.size(), 1u);
}

TEST_F(ForeignModule, AStreetTypedInLowerCaseFindsItsFirms) {
    ASSERT_TRUE(runLoad()) << messages.join('\n').toStdString();
    const TCatalogData catalog(data.ADOConnection1, data.QueryZametkaMap.connection());
    TQuickSearchQueries queries(catalog, data.ADOConnection1);
    for (const QString& house : {QString(), QStringLiteral("10")}) {
        SqlQuery q(data.ADOConnection1);
        queries.prepareAddress(q, QStringLiteral("проспект мира"), house, std::nullopt, {});
        ASSERT_TRUE(q.open()) << q.errorString().toStdString();
        std::vector<int> ids;
        for (; !q.eof(); q.next()) {
            ids.push_back(q.fieldByName(u"IDF").asInteger());
        }
        // By name: the chemist's before the bakery.
        EXPECT_EQ(ids, house.isEmpty() ? (std::vector<int>{2, 1}) : std::vector<int>{1});
    }
    QStringList streets;
    ASSERT_TRUE(queries.streetsLike(QStringLiteral("мир"), streets));
    EXPECT_EQ(streets, QStringList{"Проспект Мира"});
}

TEST_F(ForeignModule, ItsFilesStayCheckableByPlainSqlite) {
    ASSERT_TRUE(runLoad()) << messages.join('\n').toStdString();
    data.ADOConnection1.close();
    data.QueryZametkaMap.close();
    for (const char* extension : {".dat", ".udb"}) {
        EXPECT_EQ(TPlainDatabase::IntegrityCheck(path + extension), "ok") << extension;
    }
}
