// The main map's starting options and print settings.
#include "mapui/MainMapOptions.h"

#include "map/Plentor.h"

namespace {

// The city map is for looking and finding, not editing: no mouse editing, no undo, locked
// objects stay locked, scrolling stays near the map, and a double click ends a measure line.
void applyDrawingOptions(tQobMapOptions& o) {
    o.SetmpEdit(false);
    o.SetmpGrid(false);
    o.SetmpDelete(false);
    o.SetmpGuideLines(false);
    o.SetmpHint(false);
    o.SetmpNumberDom(true);
    o.SetmpNumberDomSizeFont(8);
    o.SetmpNumberDomFill(false);
    o.SetmpNumberDomBold(false);
    o.SetmpLinzaDouble(true);
    o.SetmpAllMapAfterLoad(true);
    o.SetmpNoScroll(false);
    o.SetmpLocked(true);
    o.SetmpLineWidthMin(0.0001f);
    o.SetView3D(true);
    o.SetView3DAngle(70);
    o.SetMinScale3D(20);
    o.SetMinScaleAddress(35);
    o.SetMinScaleIcon(1.0);
    o.SetMeasureFontSize(12);
    o.SetRefreshLink(false);
    o.SetTexture(false);
    o.SetFontSystem(QStringLiteral("Arial Cyr"));
    o.SetFontSystem1(QStringLiteral("Times New Roman Cyr"));
    o.SetObjectView(4);
    o.SetSizeRect(4);
    o.SetShowMeasure(true);
    o.SetShowPointsObject(false);
    o.SetUseGDIPlus(false);
    o.SetAlphaBlending(255);
    o.SetAntiAliasing(qobSmoothingModeHighQuality);
    o.SetZoneFindLine(3);
}

void applyToolOptions(tQobMapOptions& o) {
    o.SetStepLinza(50);
    o.WidthRectLinza = 2;
    o.SetStepScroll(20);
    o.SetDelayScroll(2);
    o.ZoneScroll = 20;
    o.SetMoveCell(false);
    o.BorderSelectedObject = false;
    o.SetUndoLevels(0);
    o.LockScrollOutMap = true;
    o.SystemPopUpMenu = false;
    o.CancelAction = qobDblClick;
    o.ShowRegion = true;
}

QFont printFont(int pixelHeight) {
    QFont font(QStringLiteral("Arial Cyr"));
    font.setPixelSize(pixelHeight);
    return font;
}

void applyPrinterSettings(tQobMapPrinterSettings& p) {
    p.LeftMargin = 20;
    p.RightMargin = 20;
    p.TopMargin = 20;
    p.BottomMargin = 40;
    p.Border = false;
    p.BorderWidth = 0.5f;
    p.BorderColor = clBlack;
    p.Title = false;
    p.TitleFont = printFont(17);
    p.TitleFontColor = clBlack;
    p.ScaleBar = false;
    p.PaperColor = clWhite;
    p.SetPaperTexture(QImage());
    p.Grid = false;
    p.GridColor = clBlack;
    p.Mashtab = false;
    p.MashtabFont = printFont(15);
    p.MashtabFontColor = clBlack;
    p.PrintRegion = CurrentEkran;
    p.SetCustomMashtab(1000);
    p.MashtabPrint = S_Custom;
    p.PageX = 0;
    p.PageY = 0;
    p.NumberDom = true;
    p.ConturOnly = true;
    p.ShowDialogPrint = false;
    p.PixelSize = 0.2;
}

} // namespace

void MainMapOptions::apply(TPlentorCore& Map) {
    tQobMapOptions& o = Map.Options();
    // One render for all of them instead of one per notifying option.
    const bool notify = o.Notify();
    o.SetNotify(false);
    applyDrawingOptions(o);
    applyToolOptions(o);
    o.SetNotify(notify);
    applyPrinterSettings(Map.PrinterSettings());
    Map.OptionsChanged();
}

void MainMapOptions::apply(TPlentor& Map) {
    apply(static_cast<TPlentorCore&>(Map));
    // Red guide lines read on the map's light and green areas alike.
    Map.SetGuideColor(clRed);
}
