// The main window: what a click on the map tells. The control locates the object under the press;
// the districts and lifted street pieces go back at once, and the explanation (hint, status line,
// lists, highlights) follows once the mouse event has returned.
#include "app/FormMain.h"

#include "catalog/CatalogData.h"
#include "catalog/DataModule.h"
#include "catalog/FirmLists.h"
#include "catalog/FoundOnMap.h"
#include "catalog/MainPage.h"
#include "catalog/MapFound.h"
#include "map/MapRound.h"
#include "map/Plentor.h"
#include "mapui/MapClickQueries.h"
#include "mapui/MapKinds.h"
#include "platform/Cp1251.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

const QString kDistrictPrefix = QStringLiteral("Район: ");

} // namespace

// Runs inside the mouse event, so only the cheap work happens here: the district layers and
// highlight are reset, and street pieces lifted by an earlier explainStreet go back to their
// stored layers. The explanation itself is queued and runs once the event loop is free.
void TFormMain::MapAfterLocate(bool Value) {
    TPlentor& map = *Map;
    // The located index and ID are read before the districts are reset and the street pieces
    // restored, so the click is described by what the locate found.
    const int index = map.CurrentIndex;
    const int id = map.CurrentObject.ID;
    MapDistricts.Reset(map, IsCityModule());
    HighlightedDistrict.On = false;
    RestoreStreetPieces();
    RedrawMapSoon();
    // Alt+click zooms; nothing is explained.
    if (!Value || PressShift.testFlag(Qt::AltModifier) || index < 0 || index >= map.ObjectCount()) {
        // With no object to explain, edit mode is switched off so no object stays open for
        // editing.
        map.EditActive = false;
        return;
    }
    // Loads the located object into CurrentObject so its kind can be checked for a note drag.
    map.EditObject(index);
    // A note is dragged by this very press.
    if (map.CurrentObject.Kind == MapKind::Note && NoteMoveMode) {
        NoteDragging = true;
        return;
    }
    // A snapshot of the click. Index and Id let reloadClicked confirm the object is still the same
    // one later. Found is copied because later map searches overwrite FoundObjects.
    TMapClick click;
    click.Index = index;
    click.Id = id;
    click.Found = map.FoundObjects;
    click.At = map.MouseWorld;
    click.Shift = PressShift;
    // Each press gets a new serial. Example: presses numbered 7 and 8 that both land before the
    // event loop runs queue two lambdas, and only the one carrying 8 matches clickSerial_.
    click.Serial = ++clickSerial_;
    QTimer::singleShot(0, this, [this, click] {
        // A later click supersedes one not yet explained.
        if (click.Serial == clickSerial_) {
            explainClick(click);
        }
    });
}

// Returns false when the index is now out of range or holds an object with another ID. Otherwise
// it puts the clicked object back into CurrentObject. Callers use it after steps that load other
// objects into the edit buffer.
bool TFormMain::reloadClicked(const TMapClick& Click) {
    TPlentor& map = *Map;
    if (Click.Index < 0 || Click.Index >= map.ObjectCount() ||
        map.Objects()[std::size_t(Click.Index)].ID != Click.Id) {
        return false;
    }
    map.EditObject(Click.Index);
    return true;
}

void TFormMain::explainClick(const TMapClick& Click) {
    TPlentor& map = *Map;
    // Without the data module no query can run, so nothing is explained.
    if (!reloadClicked(Click) || !DataModule3) {
        return;
    }
    // A copy, so the kind and ID used below stay those of the clicked object even when the edit
    // buffer is reloaded.
    const TQOBMapObjectMem o = map.CurrentObject;
    Image_info->hide();
    // A running found-objects blink is stopped, since MapPaintObject draws no clicked-street
    // colours while blinking is on.
    if (FoundOnMap().FoundBlinking) {
        SetFoundBlink(map, {});
        FoundOnMap().FoundBlinking = false;
        TimerBlink->stop();
    }
    Panel_InfoStreet->hide();
    // Clears the clicked street, so the highlight from an earlier click vanishes unless this
    // object has a street address.
    FoundOnMap().ClickedStreetId = -1;
    FoundOnMap().ClickedHouse.clear();
    TQOBMapZametka note;
    // The note is read for every kind; only the firm flag below uses its text, as the key of its
    // firm query.
    map.GetObjectZametka(o, note);
    const TCatalogData data(DataModule3->ADOConnection1, DataModule3->QueryZametkaMap.connection());
    TMapClickQueries queries(data, DataModule3->ADOConnection1);

    // A metro station ends the click even when no name is found, with no hint in that case.
    if (o.Kind == MapKind::Metro) {
        if (const auto name = queries.metroName(o.ID)) {
            ShowMapHint(LangMessages.value(u"metrost") + QStringLiteral(": ") + *name);
            SetMapStatus(LangMessages.value(u"metrost") + u' ' + *name);
        }
        return;
    }
    // A note does not return: after its form is refreshed it goes on to the address handling like
    // other kinds.
    if (o.Kind == MapKind::Note) {
        if (auto* w = findChild<QWidget*>(QStringLiteral("ButtonUpdateZametkaMap"))) {
            w->show();
        }
        if (auto* w = findChild<QWidget*>(QStringLiteral("ButtonSaveZametkaMap"))) {
            w->hide();
        }
        if (RefreshFormZametkaMap) {
            RefreshFormZametkaMap(o.ID);
        }
    }
    // A firm flag lists the firms named in its note and opens the first one. reloadClicked then
    // restores the clicked object into CurrentObject after the list is built.
    if (o.Kind == MapKind::FirmFlag) {
        queries.prepareFlagFirms(DataModule3->Query_Firm, note.Text);
        if (IsCityModule()) {
            PageControl_Main->setCurrentIndex(PageCatalogPoisk);
        }
        buildClickList(true);
        reloadClicked(Click);
    }
    // CurrentObject is read rather than o, since the flag branch may have reloaded it. The house
    // is stored only when the address has one. An empty house makes MapPaintObject colour the pen
    // of every piece of the street instead of filling one house.
    if (const TAddressBlock* a = map.CurrentObject.address(); a && a->StreetId >= 0) {
        FoundOnMap().ClickedStreetId = a->StreetId;
        if (!map.CurrentAddress.House.isEmpty()) {
            FoundOnMap().ClickedHouse = map.CurrentAddress.House;
        }
        RedrawMapSoon();
    }
    if (IsCityModule()) {
        showObjectInfo(queries, o);
    }
    // Kinds handled by explainByKind stop here; every other kind is explained by its address.
    if (explainByKind(Click, queries)) {
        return;
    }
    explainAddress(Click, queries);
}

// Does nothing when there is no info or its text is only whitespace. The street panel stays hidden
// while Check_InfoStreet is checked, but the info image is still shown. A zoo gets neither, since
// its text goes into the hint in explainAddress.
void TFormMain::showObjectInfo(TMapClickQueries& Queries, const TQOBMapObjectMem& O) {
    const auto info = Queries.objectInfo(O.ID);
    if (!info || info->Text.trimmed().isEmpty()) {
        return;
    }
    Panel_InfoTitle->setText(info->Title);
    Panel_InfoTitle->setToolTip(info->Title);
    Memo_Info->setPlainText(info->Text);
    if (!Memo_Info->toPlainText().isEmpty() && O.Kind != MapKind::Zoo) {
        if (!Check_InfoStreet->isChecked()) {
            Panel_InfoStreet->show();
            Panel_InfoStreet->raise();
        }
        Image_info->show();
        Image_info->raise();
    }
}

// The district is remembered in HighlightedDistrict even when it is not drawn now. Outside the
// city module it is always drawn, on the region layer. In the city module it is drawn only when
// the scale is below kDistrictHighlightBelow.
void TFormMain::highlightDistrict(int Index, const QString& Name, int Id) {
    TPlentor& map = *Map;
    const bool city = IsCityModule();
    ShowMapHint(kDistrictPrefix + Name);
    SetMapStatus(kDistrictPrefix + Name);
    StatusPane1Tag = Id;
    HighlightedDistrict = {Index, true};
    if (!city || map.Scale() < MapScale::kDistrictHighlightBelow) {
        TMapDistricts::Highlight(map, map.Scale(),
                                 city ? TMapDistricts::kCityHighlightLayer
                                      : TMapDistricts::kRegionHighlightLayer);
        RedrawMapSoon();
    }
}

// Kinds that say what they are and end the click; false for the kinds that go on to their address.
bool TFormMain::explainByKind(const TMapClick& Click, TMapClickQueries& Queries) {
    // Address and object are copied at entry, so every case works on the clicked object.
    TPlentor& map = *Map;
    const TQOBMapObjectMem o = map.CurrentObject;
    const TAdres address = map.CurrentAddress;
    const bool city = IsCityModule();
    const QString cr = QStringLiteral("\n");
    switch (o.Kind) {
    case MapKind::Monument:
        FirmLists().LastListedObjectId = o.ID;
        ShowMapHint(QStringLiteral("Памятник: ") + cr + Queries.houseInfo(o.ID));
        return true;
    case MapKind::Entertainment:
        // An entertainment object with a street, or any outside the city module, is explained by
        // its address instead.
        if (!address.Street.isEmpty() || !city) {
            return false;
        }
        FirmLists().LastListedObjectId = o.ID;
        if (const QString info = Queries.houseInfo(o.ID); !info.isEmpty()) {
            ShowMapHint(info);
        }
        return true;
    case MapKind::Settlement:
    case MapKind::Square: {
        const QString what = LangMessages.value(u"npunkt") + u' ' + address.Town;
        ShowMapHint(what + cr + Queries.houseInfo(o.ID));
        SetMapStatus(what);
        StatusPane1Tag = o.ID;
        return true;
    }
    case MapKind::Route:
        ShowMapHint(LangMessages.value(u"marshrut"));
        SetMapStatus(LangMessages.value(u"marshrut"));
        StatusPane1Tag = o.ID;
        return true;
    case MapKind::BuildingSite:
        explainBuildingSite(Queries);
        return true;
    case MapKind::RailwayStation: {
        // In the city module the station hint carries no street.
        const QString text = LangMessages.value(u"station") + u' ' + (city ? QString() : address.Street);
        ShowMapHint(text);
        SetMapStatus(text);
        StatusPane1Tag = o.ID;
        return true;
    }
    case MapKind::District:
        // Clearing the clicked street keeps the street highlight from being drawn together with
        // the district.
        FoundOnMap().ClickedStreetId = -1;
        FoundOnMap().ClickedHouse.clear();
        highlightDistrict(Click.Index, city ? DistrictNameById(o.ID) : address.Town, o.ID);
        return true;
    default:
        return false;
    }
}

// The hint depends only on whether the new-buildings table exists. If the lookup by street and
// house fails to open, the error is reported and ShowNewBuildings is not called. The page switches
// to the building list only when at least one IDF was found.
void TFormMain::explainBuildingSite(TMapClickQueries& Queries) {
    TPlentor& map = *Map;
    const TQOBMapObjectMem o = map.CurrentObject;
    const TAdres address = map.CurrentAddress;
    if (Queries.hasTable(QStringLiteral("baseNovostroy"))) {
        ShowMapHint(LangMessages.value(u"adress") + u' ' + address.Street + u' ' + address.House + u'\n' +
                    LangMessages.value(u"type") + u' ' + MapKindName(Memo3, o.Kind));
    } else {
        ShowMapHint(LangMessages.value(u"t55"));
        SetMapStatus(LangMessages.value(u"t55"));
    }
    StatusPane1Tag = o.ID;
    SqlQuery& q = DataModule3->query_zastroy;
    Queries.prepareNewBuildings(q, address.Street, address.House);
    if (!q.open()) {
        reportDatabaseError(q.errorString());
        return;
    }
    std::vector<int> ids;
    for (; !q.eof(); q.next()) {
        ids.push_back(q.fieldByName(u"IDF").asInteger());
    }
    q.close();
    if (ShowNewBuildings) {
        ShowNewBuildings(ids);
    }
    if (!ids.empty()) {
        PageControl_Main->setCurrentIndex(PageBuild);
        if (auto* b = findChild<QAbstractButton*>(QStringLiteral("Novostroy_button"))) {
            b->setChecked(true);
        }
    }
}

// Linear search that returns the first district with this map ID. Returns an empty string when
// none matches.
QString TFormMain::DistrictNameById(int Id) const {
    for (const TRaion& d : Districts) {
        if (d.MapId == Id) {
            return d.Name;
        }
    }
    return QString();
}

// Returns the prefixed name of the first District among Found. Otherwise it returns an empty
// string, which leaves that line of the house hint blank.
QString TFormMain::DistrictOfLocated(const std::vector<int>& Found) {
    // Read in place: the edit buffer keeps the caller's object.
    for (const int i : Found) {
        if (i >= 0 && i < Map->ObjectCount() && Map->Objects()[std::size_t(i)].Kind == MapKind::District) {
            return kDistrictPrefix + DistrictNameById(Map->Objects()[std::size_t(i)].ID);
        }
    }
    return QString();
}

// Called per drawn object to adjust its pen and brush. A highlighted LAN object gets a 2-pixel pen
// in HighlightedLanColor, or FoundColor when that is 0. The clicked-street colouring follows,
// unless blinking is on or no street is clicked.
void TFormMain::MapPaintObject(const TQOBMapObjectMem& MapObject, std::uint8_t&, QPen& Pen, QBrush& Brush) {
    if (LanDisplayOn && IsHighlightedLanObject(MapObject.ID)) {
        Pen.setWidth(2);
        Pen.setColor(toQColor(HighlightedLanColor != 0 ? HighlightedLanColor : Appearance.FoundColor));
    }
    if (FoundOnMap().FoundBlinking || FoundOnMap().ClickedStreetId < 0) {
        return;
    }
    const TAddressBlock* a = MapObject.address();
    if (!a || a->StreetId != FoundOnMap().ClickedStreetId) {
        return;
    }
    if (FoundOnMap().ClickedHouse.isEmpty()) {
        Pen.setColor(toQColor(ClickedObjectColor));
        return;
    }
    // Called for every object drawn: the house is compared as stored, exactly.
    if (clickedHouseText_ != FoundOnMap().ClickedHouse) {
        clickedHouseText_ = FoundOnMap().ClickedHouse;
        // Encoded only when the clicked house text changes, not once per drawn object. Example:
        // after a click on house "12", every object is compared against the cached bytes until
        // another house is clicked.
        clickedHouseBytes_ = Cp1251::encode(FoundOnMap().ClickedHouse);
    }
    if (a->House.view() == QByteArrayView(clickedHouseBytes_)) {
        Brush.setColor(toQColor(ClickedObjectColor));
    }
}
