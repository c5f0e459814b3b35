// The main window's map starts with the options and print settings of the city map, read one by
// one from the window's own map control.
#include "app/FormMain.h"
#include "map/Plentor.h"

#include <QFontInfo>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One row of the expected start state: Name only labels a failing row, Read pulls one value out of
// a map control, and Expected holds the value with the type of its initializer, so false stays
// bool, 8 int, 0.0001f float and 35.0 double.
struct OptionRow {
    const char* Name;
    // Each reader wraps its value in a QVariant; readers of enumerations cast with int() so they
    // meet the int on the expected side, and the font rows read family() and pixelSize()
    // separately, the latter under the name "height".
    std::function<QVariant(const TPlentor&)> Read;
    QVariant Expected;
};

// Both helpers return references into the map's own options and print settings, so each row reads
// what the window's map holds at that moment rather than a copy made here.
const tQobMapOptions& opt(const TPlentor& m) {
    return m.Options();
}
const tQobMapPrinterSettings& prn(const TPlentor& m) {
    return m.PrinterSettings();
}

// clang-format off
const std::vector<OptionRow> kMainMap = {
    {"mpEdit", [](const TPlentor& m) { return QVariant(opt(m).mpEdit()); }, false},
    {"mpGrid", [](const TPlentor& m) { return QVariant(opt(m).mpGrid()); }, false},
    {"mpDelete", [](const TPlentor& m) { return QVariant(opt(m).mpDelete()); }, false},
    {"mpGuideLines", [](const TPlentor& m) { return QVariant(opt(m).mpGuideLines()); }, false},
    {"mpHint", [](const TPlentor& m) { return QVariant(opt(m).mpHint()); }, false},
    {"mpNumberDom", [](const TPlentor& m) { return QVariant(opt(m).mpNumberDom()); }, true},
    {"mpNumberDomSizeFont", [](const TPlentor& m) { return QVariant(opt(m).mpNumberDomSizeFont()); }, 8},
    {"mpNumberDomFill", [](const TPlentor& m) { return QVariant(opt(m).mpNumberDomFill()); }, false},
    {"mpNumberDomBold", [](const TPlentor& m) { return QVariant(opt(m).mpNumberDomBold()); }, false},
    {"mpLinzaDouble", [](const TPlentor& m) { return QVariant(opt(m).mpLinzaDouble()); }, true},
    {"mpAllMapAfterLoad", [](const TPlentor& m) { return QVariant(opt(m).mpAllMapAfterLoad()); }, true},
    {"mpNoScroll", [](const TPlentor& m) { return QVariant(opt(m).mpNoScroll()); }, false},
    {"mpLocked", [](const TPlentor& m) { return QVariant(opt(m).mpLocked()); }, true},
    {"mpLineWidthMin", [](const TPlentor& m) { return QVariant(opt(m).mpLineWidthMin()); }, 0.0001f},
    {"View3D", [](const TPlentor& m) { return QVariant(opt(m).View3D()); }, true},
    {"View3DAngle", [](const TPlentor& m) { return QVariant(opt(m).View3DAngle()); }, 70},
    {"MinScale3D", [](const TPlentor& m) { return QVariant(opt(m).MinScale3D()); }, 20.0f},
    {"MinScaleAddress", [](const TPlentor& m) { return QVariant(opt(m).MinScaleAddress()); }, 35.0},
    {"MinScaleIcon", [](const TPlentor& m) { return QVariant(opt(m).MinScaleIcon()); }, 1.0},
    {"MeasureFontSize", [](const TPlentor& m) { return QVariant(opt(m).MeasureFontSize()); }, 12},
    {"RefreshLink", [](const TPlentor& m) { return QVariant(opt(m).RefreshLink()); }, false},
    {"Texture", [](const TPlentor& m) { return QVariant(opt(m).Texture()); }, false},
    {"FontSystem", [](const TPlentor& m) { return QVariant(opt(m).FontSystem()); }, QStringLiteral("Arial Cyr")},
    {"FontSystem1", [](const TPlentor& m) { return QVariant(opt(m).FontSystem1()); },
     QStringLiteral("Times New Roman Cyr")},
    {"ObjectView", [](const TPlentor& m) { return QVariant(opt(m).ObjectView()); }, 4},
    {"SizeRect", [](const TPlentor& m) { return QVariant(opt(m).SizeRect()); }, 4},
    {"StepLinza", [](const TPlentor& m) { return QVariant(opt(m).StepLinza()); }, 50.0},
    {"WidthRectLinza", [](const TPlentor& m) { return QVariant(opt(m).WidthRectLinza); }, 2},
    {"StepScroll", [](const TPlentor& m) { return QVariant(opt(m).StepScroll()); }, 20},
    {"DelayScroll", [](const TPlentor& m) { return QVariant(opt(m).DelayScroll()); }, 2},
    {"ZoneScroll", [](const TPlentor& m) { return QVariant(opt(m).ZoneScroll); }, 20},
    {"MoveCell", [](const TPlentor& m) { return QVariant(opt(m).MoveCell()); }, false},
    {"BorderSelectedObject", [](const TPlentor& m) { return QVariant(opt(m).BorderSelectedObject); }, false},
    {"UndoLevels", [](const TPlentor& m) { return QVariant(opt(m).UndoLevels()); }, 0},
    {"ShowMeasure", [](const TPlentor& m) { return QVariant(opt(m).ShowMeasure()); }, true},
    {"ShowPointsObject", [](const TPlentor& m) { return QVariant(opt(m).ShowPointsObject()); }, false},
    {"UseGDIPlus", [](const TPlentor& m) { return QVariant(opt(m).UseGDIPlus()); }, false},
    {"AlphaBlending", [](const TPlentor& m) { return QVariant(int(opt(m).AlphaBlending())); }, 255},
    {"AntiAliasing", [](const TPlentor& m) { return QVariant(int(opt(m).AntiAliasing())); },
     int(qobSmoothingModeHighQuality)},
    {"LockScrollOutMap", [](const TPlentor& m) { return QVariant(opt(m).LockScrollOutMap); }, true},
    {"SystemPopUpMenu", [](const TPlentor& m) { return QVariant(opt(m).SystemPopUpMenu); }, false},
    {"CancelAction", [](const TPlentor& m) { return QVariant(int(opt(m).CancelAction)); }, int(qobDblClick)},
    {"ZoneFindLine", [](const TPlentor& m) { return QVariant(opt(m).ZoneFindLine()); }, 3},
    {"ShowRegion", [](const TPlentor& m) { return QVariant(opt(m).ShowRegion); }, true},

    {"LeftMargin", [](const TPlentor& m) { return QVariant(prn(m).LeftMargin); }, 20},
    {"RightMargin", [](const TPlentor& m) { return QVariant(prn(m).RightMargin); }, 20},
    {"TopMargin", [](const TPlentor& m) { return QVariant(prn(m).TopMargin); }, 20},
    {"BottomMargin", [](const TPlentor& m) { return QVariant(prn(m).BottomMargin); }, 40},
    {"Border", [](const TPlentor& m) { return QVariant(prn(m).Border); }, false},
    {"BorderWidth", [](const TPlentor& m) { return QVariant(prn(m).BorderWidth); }, 0.5f},
    {"BorderColor", [](const TPlentor& m) { return QVariant(prn(m).BorderColor); }, clBlack},
    {"Title", [](const TPlentor& m) { return QVariant(prn(m).Title); }, false},
    {"TitleFont.family", [](const TPlentor& m) { return QVariant(prn(m).TitleFont.family()); },
     QStringLiteral("Arial Cyr")},
    {"TitleFont.height", [](const TPlentor& m) { return QVariant(prn(m).TitleFont.pixelSize()); }, 17},
    {"TitleFont.color", [](const TPlentor& m) { return QVariant(prn(m).TitleFontColor); }, clBlack},
    {"ScaleBar", [](const TPlentor& m) { return QVariant(prn(m).ScaleBar); }, false},
    {"PaperColor", [](const TPlentor& m) { return QVariant(prn(m).PaperColor); }, clWhite},
    {"PaperTexture", [](const TPlentor& m) { return QVariant(prn(m).PaperTexture().isNull()); }, true},
    {"Grid", [](const TPlentor& m) { return QVariant(prn(m).Grid); }, false},
    {"GridColor", [](const TPlentor& m) { return QVariant(prn(m).GridColor); }, clBlack},
    {"Mashtab", [](const TPlentor& m) { return QVariant(prn(m).Mashtab); }, false},
    {"MashtabFont.family", [](const TPlentor& m) { return QVariant(prn(m).MashtabFont.family()); },
     QStringLiteral("Arial Cyr")},
    {"MashtabFont.height", [](const TPlentor& m) { return QVariant(prn(m).MashtabFont.pixelSize()); }, 15},
    {"MashtabFont.color", [](const TPlentor& m) { return QVariant(prn(m).MashtabFontColor); }, clBlack},
    {"PrintRegion", [](const TPlentor& m) { return QVariant(int(prn(m).PrintRegion)); }, int(CurrentEkran)},
    {"MashtabPrint", [](const TPlentor& m) { return QVariant(int(prn(m).MashtabPrint)); }, int(S_Custom)},
    {"CustomMashtab", [](const TPlentor& m) { return QVariant(prn(m).CustomMashtab()); }, 1000},
    {"PageX", [](const TPlentor& m) { return QVariant(prn(m).PageX); }, 0},
    {"PageY", [](const TPlentor& m) { return QVariant(prn(m).PageY); }, 0},
    {"NumberDom", [](const TPlentor& m) { return QVariant(prn(m).NumberDom); }, true},
    {"ConturOnly", [](const TPlentor& m) { return QVariant(prn(m).ConturOnly); }, true},
    {"ShowDialogPrint", [](const TPlentor& m) { return QVariant(prn(m).ShowDialogPrint); }, false},
    {"PixelSize", [](const TPlentor& m) { return QVariant(prn(m).PixelSize); }, 0.2},
};
// clang-format on

TEST(MainMapOptions, TheWindowsMapDrawsItsGuideGridInRed) {
    // The window is built but not shown here; the check reads only what its construction set up.
    const auto w = std::make_unique<TFormMain>();
    // The guide colour is not one of the table's rows, so it gets its own check.
    EXPECT_EQ(w->Map->GuideColor(), clRed);
    // The timetables' map stands in its place and looks as it does.
    EXPECT_EQ(w->Map2->GuideColor(), clRed);
}

TEST(MainMapOptions, TheWindowsMapStartsWithTheCityMapsOptionsAndPrintSettings) {
    const auto w = std::make_unique<TFormMain>();
    // 44 options and 25 print settings, the two fonts with their name, height and colour.
    EXPECT_EQ(kMainMap.size(), 44u + 25u + 4u);
    // EXPECT_EQ rather than ASSERT keeps the loop going, so one run reports every row that
    // differs, each tagged with its Name.
    for (const OptionRow& row : kMainMap) {
        // Each row dereferences w->Map, so this relies on the constructor having set the map
        // control up.
        EXPECT_EQ(row.Read(*w->Map), row.Expected) << row.Name;
    }
}

} // namespace
