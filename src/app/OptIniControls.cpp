// The controls of "Opt.ini": the record put on them, and the record following them.
#include "app/OptIniControls.h"

#include "app/OptIni.h"
#include "map/Plentor.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

TOptIniControls::TOptIniControls(TOptIni& Record, const TControls& Controls, TPlentor& Map, TPlentor& Map2,
                                 QObject* parent)
    : QObject(parent)
    , record_(Record)
    , controls_(Controls)
    , map_(Map)
    , map2_(Map2) {
    controls_.Tree->installEventFilter(this);
    controls_.MiniMapWindow->installEventFilter(this);
    connect(controls_.N_3dView, &QAction::toggled, this, [this](bool on) {
        record_.View3D = on;
        applyToMaps();
    });
    connect(controls_.N_minimap, &QAction::toggled, this, [this](bool on) { record_.MiniMap = on; });
    connect(controls_.N_Sglag, &QAction::toggled, this, [this](bool on) {
        record_.Smoothing = on;
        applyToMaps();
    });
    connect(controls_.StreetInfoBox, &QCheckBox::toggled, this,
            [this](bool on) { record_.HideStreetInfo = on; });
    for (auto [box, field] : {std::pair{controls_.TipsAtStartBox, &TOptIni::TipsAtStart},
                              std::pair{controls_.SignUpBox, &TOptIni::SignUpChecked},
                              std::pair{controls_.NoUpdateReminderBox, &TOptIni::NoUpdateReminder}}) {
        if (box) {
            // A structured binding is copied into a variable of its own: not every compiler
            // captures one.
            connect(box, &QCheckBox::toggled, this, [this, field = field](bool on) { record_.*field = on; });
        }
    }
}

void TOptIniControls::apply() {
    // Copied first: each control's signal writes its own field back while the others are set.
    const TOptIni read = record_;
    if (read.TreeHeight > 0) {
        QTreeWidget& tree = *controls_.Tree;
        // The tree keeps this height until its panel lays it out; then the panel's height is the
        // tree's, and that is what the next close writes.
        tree.resize(tree.width(), read.TreeHeight);
    }
    controls_.N_3dView->setChecked(read.View3D);
    controls_.N_minimap->setChecked(read.MiniMap);
    controls_.N_Sglag->setChecked(read.Smoothing);
    controls_.StreetInfoBox->setChecked(read.HideStreetInfo);
    for (auto [box, on] : {std::pair{controls_.TipsAtStartBox, read.TipsAtStart},
                           std::pair{controls_.SignUpBox, read.SignUpChecked},
                           std::pair{controls_.NoUpdateReminderBox, read.NoUpdateReminder}}) {
        if (box) {
            box->setChecked(on);
        }
    }
    QWidget& miniMap = *controls_.MiniMapWindow;
    miniMap.move(read.MiniMapLeft, read.MiniMapTop);
    miniMap.resize(std::max(read.MiniMapWidth, miniMap.minimumWidth()),
                   std::max(read.MiniMapHeight, miniMap.minimumHeight()));
    record_ = read;
    applyToMaps();
}

void TOptIniControls::applyToMaps() {
    for (TPlentor* map : {&map_, &map2_}) {
        tQobMapOptions& o = map->Options();
        o.SetView3D(record_.View3D);
        o.SetUseGDIPlus(record_.Smoothing);
        o.SetmpNumberDomSizeFont(record_.HouseNumberFontSize);
        o.SetmpNumberDomBold(record_.BoldHouseNumbers);
    }
}

bool TOptIniControls::eventFilter(QObject* watched, QEvent* event) {
    if (watched == controls_.Tree && event->type() == QEvent::Resize && controls_.Tree->height() > 0) {
        record_.TreeHeight = controls_.Tree->height();
    }
    // The mini-map's place as the user left it; only a shown window has one.
    QWidget* miniMap = controls_.MiniMapWindow;
    if (watched == miniMap && miniMap->isVisible() &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        record_.MiniMapLeft = miniMap->x();
        record_.MiniMapTop = miniMap->y();
        record_.MiniMapWidth = miniMap->width();
        record_.MiniMapHeight = miniMap->height();
    }
    return QObject::eventFilter(watched, event);
}
