// The map's view switches: the item and button pairs, the logos, arrows and coverage kinds, and
// the court districts lifted over the map.
#include "mapui/MapLayerSwitches.h"

#include "catalog/CatalogData.h"
#include "catalog/DataModule.h"
#include "catalog/LangMessages.h"
#include "catalog/MapKinds.h"
#include "catalog/ModuleSession.h"
#include "map/Plentor.h"
#include "mapui/MapPopup.h"
#include "mapui/MapStatus.h"
#include "mapui/MapUiHost.h"
#include "platform/Pictograms.h"

#include <QAction>
#include <QBoxLayout>
#include <QToolButton>

namespace {

// Every arrow object is moved onto this layer by LoadNapravOption.
constexpr int kArrowsLayer = 4;
// ShowSudForFirm lifts a court district to the shown layer, and restCourtDistricts puts each one
// back on the resting layer.
constexpr int kCourtRestLayer = -30;
constexpr int kCourtShownLayer = -1;
// The nudges that make the scale rules run and the map render again.
constexpr double kArrowsNudge = 0.001;
constexpr double kCoverageNudge = 0.00001;

// The strip is the button's parent and so owns it. NoFocus keeps a click from taking keyboard
// focus, and the button is checkable so it can mirror its item.
QToolButton* switchButton(const char* name, TMapToolIcon icon, const QString& hint, QWidget& strip) {
    auto* b = new QToolButton(&strip);
    b->setObjectName(QLatin1String(name));
    b->setIcon(MapToolIcon(icon));
    b->setIconSize(QSize(22, 22));
    b->setFixedSize(30, 30);
    b->setAutoRaise(true);
    b->setCheckable(true);
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

TMapLayerSwitches::TMapLayerSwitches(TPlentor& Map, TMapUiHost& Host, const TModuleSession& Session,
                                     TMapStatus& Status, TMapPopup& Popup, const TViewItems& Items,
                                     QWidget& Strip, QWidget& MiniMap, QObject* parent)
    : QObject(parent)
    , map_(Map)
    , host_(Host)
    , session_(Session)
    , lang_(Session.LangMessages)
    , status_(Status)
    , popup_(Popup)
    , items_(Items)
    , miniMap_(MiniMap) {
    Button_Minimap =
        switchButton("Button_Minimap", TMapToolIcon::MiniMap, QStringLiteral("Миникарта"), Strip);
    Button_3D = switchButton("Button_3D", TMapToolIcon::Houses3D, QStringLiteral("3D вид домов"), Strip);
    Button_sglag =
        switchButton("Button_sglag", TMapToolIcon::Smoothing, QStringLiteral("Сглаживание карты"), Strip);
    Button_Naprav =
        switchButton("Button_Naprav", TMapToolIcon::Arrows, QStringLiteral("Направления движения"), Strip);
    Button_megafon = switchButton("Button_megafon", TMapToolIcon::Coverage,
                                  QStringLiteral("зона покрытия Мегафон"), Strip);
    // Each button goes before the layout's last item, which stays last. A strip without a box
    // layout still parents the buttons but does not lay them out.
    if (auto* strip = qobject_cast<QBoxLayout*>(Strip.layout())) {
        for (QToolButton* b : {Button_Minimap, Button_3D, Button_sglag, Button_Naprav, Button_megafon}) {
            strip->insertWidget(strip->count() - 1, b);
        }
    }
    Button_Naprav->hide();
    Button_megafon->hide();
    // The 3D item is checked at start, as the map's option is.
    items_.N_3dView->setChecked(map_.Options().View3D());
    // Both checks are set before pair runs, because pair copies the item's check onto its button.
    items_.N_Sglag->setChecked(map_.Options().UseGDIPlus());
    pair(items_.N_minimap, Button_Minimap);
    pair(items_.N_3dView, Button_3D);
    pair(items_.N_Sglag, Button_sglag);
    // Hiding always applies, but showing waits until the main window is visible.
    connect(items_.N_minimap, &QAction::toggled, this, [this](bool on) {
        // Before the main window shows, its "Поехали" shows the window as the item says.
        if (!on || Button_Minimap->window()->isVisible()) {
            miniMap_.setVisible(on);
        }
    });
    connect(items_.N_MapGuidLine, &QAction::triggered, this, &TMapLayerSwitches::N_MapGuidLineClick);
    connect(popup_.N_PopMap_HSLogo, &QAction::triggered, this, &TMapLayerSwitches::N_PopMap_HSLogoClick);
    connect(popup_.N27, &QAction::triggered, this, &TMapLayerSwitches::N27Click);
    connect(Button_Naprav, &QToolButton::clicked, this, &TMapLayerSwitches::Button_NapravClick);
    connect(Button_megafon, &QToolButton::clicked, this, &TMapLayerSwitches::Button_megafonClick);
    // The guide-line item is not paired with a button; it mirrors the map option.
    items_.N_MapGuidLine->setChecked(map_.Options().mpGuideLines());
    for (QAction* a : {items_.N_minimap, items_.N_3dView, items_.N_Sglag, items_.N_MapGuidLine}) {
        a->setEnabled(true);
    }
    popup_.N_PopMap_HSLogo->setEnabled(true);
}

// The link runs both ways without looping, because setChecked emits toggled only when the state
// actually changes.
void TMapLayerSwitches::pair(QAction* item, QToolButton* button) {
    button->setChecked(item->isChecked());
    connect(item, &QAction::toggled, button, &QAbstractButton::setChecked);
    connect(button, &QAbstractButton::toggled, item, &QAction::setChecked);
}

// The menu item's click turns its check over and the button with it; the button's click turns
// itself and the item over. Either way the option or window follows the item.
void TMapLayerSwitches::N_minimapClick() {
    items_.N_minimap->trigger();
}
void TMapLayerSwitches::Button_MinimapClick() {
    Button_Minimap->click();
}
void TMapLayerSwitches::N_3dViewClick() {
    items_.N_3dView->trigger();
}
void TMapLayerSwitches::Button_3DClick() {
    Button_3D->click();
}
void TMapLayerSwitches::N_SglagClick() {
    items_.N_Sglag->trigger();
}
void TMapLayerSwitches::Button_sglagClick() {
    Button_sglag->click();
}

// The item's check is read back from the option, so it matches the option whatever the click did
// to the check.
void TMapLayerSwitches::N_MapGuidLineClick() {
    tQobMapOptions& o = map_.Options();
    o.SetmpGuideLines(!o.mpGuideLines());
    items_.N_MapGuidLine->setChecked(o.mpGuideLines());
}

void TMapLayerSwitches::setKindsShown(bool shown, std::initializer_list<int> kinds) {
    for (const int kind : kinds) {
        map_.SetKindVisible(kind, shown);
    }
}

void TMapLayerSwitches::scaleNudge(double by) {
    // Two writes run the scale rules twice; the map renders once, before it is next shown.
    map_.SetScale(map_.Scale() + by);
    // The scale ends where it began, up to double rounding.
    map_.SetScale(map_.Scale() - by);
}

// LogosTag 1 means the logos are off, and the status tag copies it. For example, tag 0 gives hide
// true: the tag becomes 1, both logo kinds are hidden, and the caption switches to "show_log" for
// the next click.
void TMapLayerSwitches::N_PopMap_HSLogoClick() {
    const bool hide = LogosTag != 1;
    status_.ComboBox_ScaleTag = hide ? 1 : 0;
    LogosTag = hide ? 1 : 0;
    popup_.N_PopMap_HSLogo->setText(lang_.value(hide ? u"show_log" : u"hide_log"));
    setKindsShown(!hide, {MapKind::LogoAlways, MapKind::LogoAboveScale});
    map_.RedrawSoon();
}

void TMapLayerSwitches::ShowNaprav() {
    setKindsShown(true, {MapKind::ArrowsA, MapKind::ArrowsB});
}

void TMapLayerSwitches::HideNaprav() {
    setKindsShown(false, {MapKind::ArrowsA, MapKind::ArrowsB});
}

// Arrows are first moved to their layer, then shown or hidden. This path ends with RedrawSoon, not
// a scale nudge.
void TMapLayerSwitches::LoadNapravOption(bool Shown) {
    ArrowsShown = Shown;
    Button_Naprav->setChecked(ArrowsShown);
    const int count = map_.ObjectCount();
    for (int i = 0; i < count; ++i) {
        const TQOBMapObjectMem& o = map_.Objects()[std::size_t(i)];
        // An arrow already on its layer is left as it is: posting it again changes nothing.
        if ((o.Kind == MapKind::ArrowsA || o.Kind == MapKind::ArrowsB) && o.Layer != kArrowsLayer) {
            map_.EditObject(i);
            map_.CurrentObject.Layer = kArrowsLayer;
            map_.PostObject();
        }
    }
    if (ArrowsShown) {
        ShowNaprav();
    } else {
        HideNaprav();
    }
    map_.RedrawSoon();
}

// The checkable button has already flipped itself on click, so setChecked lines it up with
// ArrowsShown. The nudge makes the map render the change.
void TMapLayerSwitches::Button_NapravClick() {
    ArrowsShown = !ArrowsShown;
    Button_Naprav->setChecked(ArrowsShown);
    if (ArrowsShown) {
        ShowNaprav();
    } else {
        HideNaprav();
    }
    scaleNudge(kArrowsNudge);
}

// The zone starts off after each load (see mapLoaded), so the first click here shows it.
void TMapLayerSwitches::Button_megafonClick() {
    CoverageShown = !CoverageShown;
    Button_megafon->setChecked(CoverageShown);
    map_.SetKindVisible(MapKind::Coverage, CoverageShown);
    scaleNudge(kCoverageNudge);
}

void TMapLayerSwitches::mapLoaded() {
    // The load hides the zone and shows the logos: the switches say so, and the first press
    // after a load acts.
    CoverageShown = false;
    Button_megafon->setChecked(false);
    LogosTag = 0;
    popup_.N_PopMap_HSLogo->setText(lang_.value(u"hide_log"));
}

// Both the session flag and a data module are needed; without the module there is nothing to
// query.
bool TMapLayerSwitches::courtDistricts() const {
    return session_.CourtDistricts() && session_.Data();
}

// Only the first object listed for the firm is used. If there are no rows, or the object is not on
// the map, the method returns before N27 is enabled.
void TMapLayerSwitches::ShowSudForFirm(int FirmId) {
    if (!courtDistricts()) {
        return;
    }
    TDataModule3& dm = *session_.Data();
    const std::vector<int> objects = TCatalogData(dm.ADOConnection1, nullptr).courtDistrictObjects(FirmId);
    if (objects.empty()) {
        return;
    }
    const int i = map_.FindObjectById(objects.front());
    if (i < 0) {
        return;
    }
    map_.EditObject(i);
    // The layer is set before the post, and the map is made visible before it frames the object.
    map_.CurrentObject.Layer = kCourtShownLayer;
    map_.setVisible(true);
    map_.PostObject();
    map_.ShowObjects({i}, -1);
    popup_.N27->setEnabled(true);
}

// This checks the session flag, while restCourtDistricts checks only for the data module.
void TMapLayerSwitches::ResetSudLayers() {
    if (courtDistricts()) {
        restCourtDistricts();
    }
}

void TMapLayerSwitches::restCourtDistricts() {
    if (!session_.Data()) {
        return;
    }
    TDataModule3& dm = *session_.Data();
    // Called without a firm, the query lists every court district object. Ids absent from the map
    // are skipped.
    for (const int id : TCatalogData(dm.ADOConnection1, nullptr).courtDistrictObjects()) {
        const int i = map_.FindObjectById(id);
        if (i < 0) {
            continue;
        }
        map_.EditObject(i);
        map_.CurrentObject.Layer = kCourtRestLayer;
        map_.PostObject();
    }
}

// N27 also redraws, which ResetSudLayers alone does not.
void TMapLayerSwitches::N27Click() {
    ResetSudLayers();
    map_.RedrawSoon();
}

// Only the check changes here; the item's toggled handler then hides the window.
void TMapLayerSwitches::miniMapHidden() {
    items_.N_minimap->setChecked(false);
}

// This shows or hides the window from the item's check alone, without the visibility test of the
// toggled handler.
void TMapLayerSwitches::showMiniMapAsChecked() {
    miniMap_.setVisible(items_.N_minimap->isChecked());
}
