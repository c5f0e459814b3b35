// Construction of the map core, its plain properties and progress reporting.
#include "map/PlentorCore.h"

#include <QDebug>

const QString TPlentorCore::kNoObjectInBuffer =
    QStringLiteral("Ошибка ! Нет объекта в буфере редактирования !");

TPlentorCore::TPlentorCore()
    : document_(std::make_shared<TMapDocument>())
    , ownDocument_(document_) {
    // Starting values are set with change notices held back, so construction renders nothing.
    options_.SetNotify(false);
    options_.SetFontSystem(QStringLiteral("Arial Cyr"));
    options_.SetFontSystem1(QStringLiteral("Times New Roman Cyr"));
    options_.SetMeasureFontSize(12);
    options_.SetView3D(false);
    options_.SetMinScale3D(299);
    options_.SetAlphaBlending(255);
    options_.SetUseGDIPlus(false);
    options_.SetAntiAliasing(qobSmoothingModeDefault);
    options_.SetmpGuideLines(true);
    options_.SetmpEdit(true);
    options_.SetNotify(true);
    options_.SetRefreshLink(false);
    options_.ZoneScroll = 30;
    options_.WidthRectLinza = 3;
    options_.BorderSelectedObject = true;
    options_.SetUndoLevels(20);
    options_.OnChange = [this] { OptionsChanged(); };

    document_->Header.Date = todayDateValue();
    ShowError = [](const QString& message) { qWarning().noquote() << message; };
}

TPlentorCore::~TPlentorCore() {
    options_.SetNotify(false);
    // Controls that show this map drop it; this control leaves its own main control.
    const std::vector<TPlentorCore*> linked = linkedMaps_;
    for (TPlentorCore* map : linked) {
        map->SetMainPlentor(nullptr);
    }
    SetMainPlentor(nullptr);
}

TQOBMapObjectMem* TPlentorCore::objectAt(int index) {
    return document_->validIndex(index) ? &document_->Objects[size_t(index)] : nullptr;
}

void TPlentorCore::SetMashtab(int v) {
    if (v != document_->Header.Mashtab) {
        document_->Header.Mashtab = v;
        printerSettings_.SetCustomMashtab(v);
    }
}

void TPlentorCore::SetFilter(bool v) {
    filter_ = v;
    selectedObject_ = false;
    RedrawPending = true;
    viewChanged(true);
}

void TPlentorCore::SetUseIndex(bool v) {
    useIndex_ = v;
    document_->Index.Enable(v);
}

void TPlentorCore::SetIndexSize(int v) {
    v = v / 100 * 100;
    // Below 100 the cells would have no size, above the grid's extent no columns.
    if (v < 100 || v > TQobMapIndex::kExtent) {
        return;
    }
    if (v != document_->Index.cellWidth()) {
        document_->Index.SetCellSize(v, v);
    }
}

void TPlentorCore::DoProgress(int ObjectsDone, int ObjectTotal) {
    if (!OnProgress) {
        return;
    }
    const int position =
        ObjectTotal <= 0 ? 100 : int(std::nearbyint(double(ObjectsDone) * 100.0 / ObjectTotal));
    OnProgress(this, position);
}

void TPlentorCore::GetKindList(NamedIdList& Strings) const {
    Strings = builtInKindList();
}
