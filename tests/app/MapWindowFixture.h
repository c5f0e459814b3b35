// The main window over the small catalogue module with a map holding one object of every kind the
// window gives behaviour to, the Russian language file, and a recorder for messages.
#pragma once

#include "CatalogFixture.h"

#include "app/FormLoad.h"
#include "app/FormMain.h"
#include "catalog/FirmList.h"
#include "catalog/FirmLists.h"
#include "catalog/FoundOnMap.h"
#include "catalog/MapKinds.h"
#include "map/Plentor.h"
#include "mapui/MapClickInfo.h"
#include "mapui/MapHandlers.h"
#include "mapui/MapHighlights.h"
#include "mapui/MapPopup.h"
#include "mapui/MapStatus.h"
#include "mapui/MapToolStrip.h"
#include "mapui/RouteFinderPanel.h"
#include "mapui/TransportPage.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include <memory>

namespace MapFixture {

// Object ids: 1000 + kind, except the houses of the catalogue fixture.
inline constexpr int idOf(int kind) {
    // For example idOf(40) gives 1040, the id of the kind-40 square in fillMap and also of its
    // baseDom and baseInfo rows in fillCatalogue, so a map object and its catalogue text meet by
    // id.
    return 1000 + kind;
}
// The same id is given to the district square in fillMap and to the "Советский" entry of
// Session.Loaded.Districts in SetUp, which links the district list to that map object.
inline constexpr int kDistrictId = idOf(MapKind::District);
inline constexpr int kHouse = CatalogFixture::kHouseMira10; // kind 85, МИРА 10, a network's provider
inline constexpr int kPrivateHouse = CatalogFixture::kHouseLenina5; // kind 61, ЛЕНИНА 5
// Id of the one line object fillMap draws; it carries a street but no house.
inline constexpr int kStreetLine = 6001;

// A square of side 40 at (x, y), with an address when a street is given.
inline int addSquare(TPlentorCore& map, int id, int kind, float x, float y, const char* street = "",
                     const char* house = "", const char* town = "", float side = 40) {
    // The polygon instrument must be set before AppendObject so the new object is a polygon. The
    // corners go round the square: for x = 60, y = 60 and side 40 they are (40,40), (80,40),
    // (80,80), (40,80).
    map.SetInstrument(iPolygon);
    map.AppendObject();
    map.CurrentObject.ID = id;
    map.CurrentObject.Kind = kind;
    const float h = side / 2;
    map.SetPixel(0, x - h, y - h);
    map.SetPixel(1, x + h, y - h);
    map.SetPixel(2, x + h, y + h);
    map.SetPixel(3, x - h, y + h);
    // The address is town, street, house and two empty fields; empty arguments become empty
    // strings.
    map.CurrentAddress = TAdres{QString::fromUtf8(town), QString::fromUtf8(street), QString::fromUtf8(house),
                                QString(), QString()};
    map.PostObject();
    // CurrentIndex after PostObject is the index of the object just posted, which the caller can
    // pass to EditObject.
    return map.CurrentIndex;
}

inline int addNote(TPlentorCore& map, int id, int kind, float x, float y, const QString& text) {
    // The instrument is set and the note placed before ID and Kind are written, and PostObject
    // comes last so all of them are stored.
    map.SetInstrument(iZametka);
    map.AppendObject();
    map.SetZametka({x, y, QStringLiteral("DEFLIB"), QStringLiteral("FLAG"), text});
    map.CurrentObject.ID = id;
    map.CurrentObject.Kind = kind;
    map.PostObject();
    return map.CurrentIndex;
}

// Each row is keyed by an id that fillMap gives to a map object, so a click on that object can
// find the row.
inline void fillCatalogue(SqlConnection& c) {
    using CatalogFixture::exec;
    exec(c, "INSERT INTO metro (IDO, Name_Metro) VALUES (:a, :b)",
         {idOf(73), QStringLiteral("Площадь Мира")});
    exec(c, "INSERT INTO baseDom (ID, Info) VALUES (:a, :b)", {idOf(40), QStringLiteral("Памятник Пушкину")});
    exec(c, "INSERT INTO baseDom (ID, Info) VALUES (:a, :b)", {idOf(47), QStringLiteral("Каток")});
    exec(c, "INSERT INTO baseDom (ID, Info) VALUES (:a, :b)", {idOf(75), QStringLiteral("Село у реки")});
    exec(c, "INSERT INTO baseDom (ID, Info) VALUES (:a, :b)",
         {idOf(76), QStringLiteral("Зоопарк Роев ручей")});
    exec(c, "INSERT INTO baseDom (ID, Info) VALUES (:a, :b)", {kHouse, QStringLiteral("Дом культуры")});
    // Two index rows share the address МИРА 10, one of them with an empty index, so a lookup for
    // that house meets both.
    exec(c, "INSERT INTO Ind (street, house, ind) VALUES ('МИРА', '10', '660049')");
    exec(c, "INSERT INTO Ind (street, house, ind) VALUES ('МИРА', '10', '')");
    // Links the kind-63 object to the catalogue fixture's bank firm.
    exec(c, "INSERT INTO baseLogo (IDLogo, IDF) VALUES (:a, :b)", {idOf(63), CatalogFixture::kBank});
    exec(c, "INSERT INTO baseOstan (ID, NameOst) VALUES (:a, :b)", {idOf(36), QStringLiteral("Театр")});
    exec(c, "INSERT INTO baseInfo (Id, Title, Text) VALUES (:a, :b, :c)",
         {idOf(40), QStringLiteral("Пушкин"), QStringLiteral("Поставлен в 1999 году")});
}

// Objects spread on a grid at scale 100 (one unit a pixel); the district lies under the first row.
inline void fillMap(TPlentorCore& map) {
    // n counts the cells handed out; at() fills rows of six, 100 apart from (60,60): n = 5 gives
    // (560,60) and n = 6 gives (60,160).
    int n = 0;
    const auto at = [&n](float& x, float& y) {
        x = 60 + float(n % 6) * 100;
        y = 60 + float(n / 6) * 100;
        ++n;
    };
    float x = 0, y = 0;
    // Side 640 around (310,60) spans x from -10 to 630 and y from -260 to 380, so the square
    // covers the whole first row and the rows below it down to y = 380.
    addSquare(map, kDistrictId, MapKind::District, 310, 60, "", "", "Советский", 640);
    // addSquare has already posted the district, so its layer is set in a second edit and post.
    map.EditObject(map.CurrentIndex);
    map.CurrentObject.Layer = -10;
    map.PostObject();
    // These eleven kinds take n = 0 to 10, the last square landing at (460,160). Only kinds 43 and
    // 75 get a town, and only 16 and 55 a street; 55 alone gets house 12.
    for (const int kind : {16, 29, 36, 40, 43, 47, 55, 63, 73, 75, 76}) {
        at(x, y);
        const char* town = (kind == 43 || kind == 75) ? "Ясная" : "";
        const char* street = kind == 55 ? "МИРА" : kind == 16 ? "Сортировочная" : "";
        addSquare(map, idOf(kind), kind, x, y, street, kind == 55 ? "12" : "", town);
    }
    // The next cells go to kHouse at (560,160), the private house at (60,260), the street line at
    // (160,260), the note at (260,260) and the firm flag at (360,260).
    at(x, y);
    addSquare(map, kHouse, 85, x, y, "МИРА", "10");
    at(x, y);
    addSquare(map, kPrivateHouse, 61, x, y, "ЛЕНИНА", "5");
    at(x, y);
    map.SetInstrument(iLine);
    map.AppendObject();
    map.CurrentObject.ID = kStreetLine;
    map.CurrentObject.Kind = MapKind::StreetLine;
    map.SetPixel(0, x - 40, y);
    map.SetPixel(1, x + 40, y);
    map.CurrentAddress = TAdres{QString(), QStringLiteral("МИРА"), QString(), QString(), QString()};
    map.PostObject();
    at(x, y);
    addNote(map, idOf(65), MapKind::Note, x, y, QStringLiteral("заметка"));
    at(x, y);
    addNote(map, idOf(66), MapKind::FirmFlag, x, y, QStringLiteral("104, 101, x, "));
}

} // namespace MapFixture

class MapWindow : public ::testing::Test {
protected:
    // The catalogue is filled before the form is built on module.Data, so the form sees the rows
    // from the start.
    void SetUp() override {
        // In one transaction, synced once.
        module.Data.ADOConnection1.database().transaction();
        MapFixture::fillCatalogue(module.Data.ADOConnection1);
        module.Data.ADOConnection1.database().commit();
        form = std::make_unique<TFormMain>(&module.Data);
        // Messages are collected in `messages` instead of being shown, so tests can check their
        // text.
        form->ShowMessage = [this](const QString& text) { messages << text; };
        // ASSERT ends SetUp here if the language file cannot be applied.
        ASSERT_TRUE(form->TranslateQuelto(QStringLiteral(QUELTO_PROGRAM_DIR "/DataA/rus.ini")));
        form->Session.OpenModule = TOpenModule::For(module.ProgramDir(), module.Name(), TModuleKind::City);
        form->Session.TempDir = temp.path() + u'/';
        form->Session.Loaded.Districts = {TRaion{QStringLiteral("Центральный"), 1},
                                          TRaion{QStringLiteral("Советский"), MapFixture::kDistrictId}};
        MapFixture::fillMap(*form->Map);
        // MapAfterLoad runs at scale 100 with the window at the origin; after it the scale is set
        // to 20 and the window set back to the origin.
        form->Session.Loaded.MinMapScale = 0.5f;
        form->Map->resize(800, 600);
        form->Map->SetXWind(0);
        form->Map->SetYWind(0);
        form->Map->SetScale(100);
        form->mapHandlers().MapAfterLoad();
        form->Map->SetScale(20);
        form->Map->SetXWind(0);
        form->Map->SetYWind(0);
    }

    // The form's ShowMessage writes into `messages`, which is declared after `form` and so would
    // be destroyed first; resetting the form here ends it while `messages` still exists.
    void TearDown() override { form.reset(); }

    int indexOf(int id) const { return form->Map->FindObjectById(id); }
    // The id must be on the map: this indexes with the result of indexOf unchecked.
    const TQOBMapObjectMem& object(int id) const { return form->Map->Objects()[std::size_t(indexOf(id))]; }

    // What the control does on a press over the object: locate it, then the click is explained
    // after the event.
    void locate(int id, Qt::KeyboardModifiers shift = Qt::NoModifier) {
        // The press point is the middle of the frame's corners 0 and 2; for the kind-16 square at
        // (60,60) with side 40 that is (60,60).
        TPlentor& map = *form->Map;
        const int i = indexOf(id);
        ASSERT_GE(i, 0);
        const TQOBMapObjectMem& o = map.Objects()[std::size_t(i)];
        // Exactly one object is found, and it is made current with EditObject before the click is
        // handled.
        map.FoundObjects = {i};
        map.MouseWorld = {(o.Frame[0].X + o.Frame[2].X) / 2, (o.Frame[0].Y + o.Frame[2].Y) / 2};
        map.EditObject(i);
        // The modifier is stored before MapAfterLocate so the click handling reads it.
        form->mapHandlers().PressShift = shift;
        form->mapClick().MapAfterLocate(true);
        // Lets the explanation that runs after the event take place before the test checks its
        // results.
        QCoreApplication::processEvents();
    }

    // The mini-map shows the window's map, as the load's step links them.
    void linkMiniMap() {
        TLoadHooks steps;
        form->ConnectMapSteps(steps);
        steps.LinkMiniMap();
    }

    std::vector<int> listed() const { return form->FirmLists().CatalogTable->firmIds(); }
    QString hint() const {
        // An empty string when the hint label is hidden within the form, whatever text it still
        // holds.
        return form->mapStatus().MessageHint1->isVisibleTo(form.get())
                   ? form->mapStatus().MessageHint1->text()
                   : QString();
    }
    QString status() const { return form->mapStatus().StatusPane1->text(); }

    // Declared before `form`, so the catalogue and the temporary folder outlive the form.
    CatalogFixture::Module module;
    QTemporaryDir temp;
    std::unique_ptr<TFormMain> form;
    QStringList messages;
};
