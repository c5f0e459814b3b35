// Map options and printer settings: the normalising setters, which setters tell the control,
// and the notification switch.
#include "map/MapOptions.h"
#include "map/MapPrinterSettings.h"

#include <gtest/gtest.h>

#include <cmath>

// ---- Normalisation ----

struct AngleCase {
    // The angle passed to SetView3DAngle and the one View3DAngle must then return.
    int given, stored;
};

class View3DAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(View3DAngle, KeepsTheTruncatingRemainder) {
    tQobMapOptions o;
    o.SetView3DAngle(GetParam().given);
    EXPECT_EQ(o.View3DAngle(), GetParam().stored);
}

// The angle keeps the sign of C++'s truncating remainder by 360: 370 gives 10 and 725 gives 5. A
// negative angle stays negative, so -10 stays -10 and -370 gives -10 rather than 350.
INSTANTIATE_TEST_SUITE_P(Angles, View3DAngle,
                         ::testing::Values(AngleCase{370, 10}, AngleCase{-10, -10}, AngleCase{360, 0},
                                           AngleCase{359, 359}, AngleCase{0, 0}, AngleCase{725, 5},
                                           AngleCase{-370, -10}));

// Sizes under 6 points, negative ones included, are raised to 6. Larger sizes are kept.
TEST(MapOptions, HouseNumberFontIsAtLeastSixPoints) {
    tQobMapOptions o;
    o.SetmpNumberDomSizeFont(3);
    EXPECT_EQ(o.mpNumberDomSizeFont(), 6);
    o.SetmpNumberDomSizeFont(-20);
    EXPECT_EQ(o.mpNumberDomSizeFont(), 6);
    o.SetmpNumberDomSizeFont(11);
    EXPECT_EQ(o.mpNumberDomSizeFont(), 11);
}

// Steps from 0 up to but not including 100 are kept. Outside that range, and for NaN, the step
// becomes 50.
TEST(MapOptions, LensStepOutsideItsRangeBecomesFifty) {
    tQobMapOptions o;
    for (const double v : {99.5, 0.0, 12.25}) {
        o.SetStepLinza(v);
        EXPECT_EQ(o.StepLinza(), v);
    }
    for (const double v : {100.0, -0.5, 1000.0, std::nan("")}) {
        // Setting 7 first shows that a refused value becomes 50 and does not keep the value held
        // before.
        o.SetStepLinza(7);
        o.SetStepLinza(v);
        EXPECT_EQ(o.StepLinza(), 50) << v;
    }
}

// Here a refused value keeps the previous setting: -1 leaves 7 in place. Zero is accepted.
TEST(MapOptions, NegativeLinePickingZoneKeepsThePreviousOne) {
    tQobMapOptions o;
    o.SetZoneFindLine(7);
    o.SetZoneFindLine(-1);
    EXPECT_EQ(o.ZoneFindLine(), 7);
    o.SetZoneFindLine(0);
    EXPECT_EQ(o.ZoneFindLine(), 0);
}

// ---- Which setters tell the control ----

struct SetterCase {
    // The test name, the setter call to make, and whether that setter must fire OnChange.
    const char* name;
    std::function<void(tQobMapOptions&)> set;
    bool notifies;
};

class OptionSetter : public ::testing::TestWithParam<SetterCase> {};

// Each setter is called twice with the same value. The first call, made before SetNotify(true),
// must fire nothing. The second call stores a value already held, so a notifying setter must fire
// exactly once even when nothing changes. The other setters must stay silent.
TEST_P(OptionSetter, NotifiesOnlyWhenItIsANotifyingOneAndNoticesAreOn) {
    tQobMapOptions o;
    int calls = 0;
    o.OnChange = [&] { ++calls; };
    GetParam().set(o);
    EXPECT_EQ(calls, 0) << "notices are off until the control switches them on";
    o.SetNotify(true);
    GetParam().set(o);
    EXPECT_EQ(calls, GetParam().notifies ? 1 : 0);
}

// Names each instance after its setter, so a failing case shows which setter broke.
std::string setterName(const ::testing::TestParamInfo<SetterCase>& info) {
    return info.param.name;
}

// The third field is what each setter must do. The silent ones include mpDelete, mpHint, mpLocked,
// StepLinza, UndoLevels and ZoneFindLine. Drawing settings such as mpGrid, View3D, Texture and
// AntiAliasing notify.
INSTANTIATE_TEST_SUITE_P(
    AllSetters, OptionSetter,
    ::testing::Values(
        SetterCase{"mpEdit", [](auto& o) { o.SetmpEdit(false); }, true},
        SetterCase{"mpGrid", [](auto& o) { o.SetmpGrid(true); }, true},
        SetterCase{"mpDelete", [](auto& o) { o.SetmpDelete(true); }, false},
        SetterCase{"mpGuideLines", [](auto& o) { o.SetmpGuideLines(false); }, true},
        SetterCase{"mpHint", [](auto& o) { o.SetmpHint(true); }, false},
        SetterCase{"mpNumberDom", [](auto& o) { o.SetmpNumberDom(true); }, true},
        SetterCase{"mpNumberDomSizeFont", [](auto& o) { o.SetmpNumberDomSizeFont(3); }, true},
        SetterCase{"mpNumberDomFill", [](auto& o) { o.SetmpNumberDomFill(false); }, true},
        SetterCase{"mpNumberDomBold", [](auto& o) { o.SetmpNumberDomBold(true); }, true},
        SetterCase{"mpLinzaDouble", [](auto& o) { o.SetmpLinzaDouble(true); }, false},
        SetterCase{"mpAllMapAfterLoad", [](auto& o) { o.SetmpAllMapAfterLoad(true); }, true},
        SetterCase{"mpNoScroll", [](auto& o) { o.SetmpNoScroll(true); }, false},
        SetterCase{"mpLocked", [](auto& o) { o.SetmpLocked(true); }, false},
        SetterCase{"mpLineWidthMin", [](auto& o) { o.SetmpLineWidthMin(0.5f); }, true},
        SetterCase{"View3D", [](auto& o) { o.SetView3D(true); }, true},
        SetterCase{"View3DAngle", [](auto& o) { o.SetView3DAngle(370); }, true},
        SetterCase{"MinScale3D", [](auto& o) { o.SetMinScale3D(20); }, true},
        SetterCase{"MinScaleAddress", [](auto& o) { o.SetMinScaleAddress(35); }, true},
        SetterCase{"MinScaleIcon", [](auto& o) { o.SetMinScaleIcon(2); }, true},
        SetterCase{"MeasureFontSize", [](auto& o) { o.SetMeasureFontSize(9); }, true},
        SetterCase{"RefreshLink", [](auto& o) { o.SetRefreshLink(true); }, false},
        SetterCase{"Texture", [](auto& o) { o.SetTexture(true); }, true},
        SetterCase{"FontSystem", [](auto& o) { o.SetFontSystem(QStringLiteral("Arial")); }, true},
        SetterCase{"FontSystem1", [](auto& o) { o.SetFontSystem1(QStringLiteral("Arial")); }, true},
        SetterCase{"ObjectView", [](auto& o) { o.SetObjectView(4); }, true},
        SetterCase{"SizeRect", [](auto& o) { o.SetSizeRect(5); }, true},
        SetterCase{"StepLinza", [](auto& o) { o.SetStepLinza(30); }, false},
        SetterCase{"StepScroll", [](auto& o) { o.SetStepScroll(20); }, false},
        SetterCase{"DelayScroll", [](auto& o) { o.SetDelayScroll(2); }, false},
        SetterCase{"MoveCell", [](auto& o) { o.SetMoveCell(true); }, false},
        SetterCase{"UndoLevels", [](auto& o) { o.SetUndoLevels(0); }, false},
        SetterCase{"ShowMeasure", [](auto& o) { o.SetShowMeasure(false); }, true},
        SetterCase{"ShowPointsObject", [](auto& o) { o.SetShowPointsObject(true); }, true},
        SetterCase{"UseGDIPlus", [](auto& o) { o.SetUseGDIPlus(true); }, true},
        SetterCase{"AlphaBlending", [](auto& o) { o.SetAlphaBlending(128); }, true},
        SetterCase{"AntiAliasing", [](auto& o) { o.SetAntiAliasing(qobSmoothingModeHighQuality); }, true},
        SetterCase{"ZoneFindLine", [](auto& o) { o.SetZoneFindLine(5); }, false}),
    setterName);

// Notices are on and a handler is set, but no setter runs before the options are destroyed.
// Destruction alone must not call the handler.
TEST(MapOptions, DestroyedOptionsTellNobody) {
    int calls = 0;
    {
        tQobMapOptions o;
        o.SetNotify(true);
        o.OnChange = [&] { ++calls; };
    }
    EXPECT_EQ(calls, 0);
}

// ---- Printer settings ----

TEST(MapPrinterSettings, ACustomScaleSelectsCustomPrintingOnlyWhenItChanges) {
    // The print scale starts at S_x1. SetCustomMashtab switches it to S_Custom only when the
    // stored value actually changes. Both 0 and -5 leave the value at 0, so nothing switches,
    // while 1000 switches. Passing 1000 again after S_Current was chosen changes no value, so
    // S_Current stays.
    tQobMapPrinterSettings p;
    EXPECT_EQ(p.MashtabPrint, S_x1);
    p.SetCustomMashtab(0); // unchanged
    EXPECT_EQ(p.MashtabPrint, S_x1);
    p.SetCustomMashtab(-5);
    EXPECT_EQ(p.CustomMashtab(), 0);
    EXPECT_EQ(p.MashtabPrint, S_x1);
    p.SetCustomMashtab(1000);
    EXPECT_EQ(p.CustomMashtab(), 1000);
    EXPECT_EQ(p.MashtabPrint, S_Custom);
    p.MashtabPrint = S_Current;
    p.SetCustomMashtab(1000);
    EXPECT_EQ(p.MashtabPrint, S_Current);
}

// SetPaperTexture keeps a picture of its own. Filling the caller's image blue afterwards leaves
// the stored pixel red.
TEST(MapPrinterSettings, ThePaperTextureIsACopy) {
    tQobMapPrinterSettings p;
    EXPECT_TRUE(p.PaperTexture().isNull());
    QImage texture(4, 4, QImage::Format_RGB32);
    texture.fill(Qt::red);
    p.SetPaperTexture(texture);
    texture.fill(Qt::blue);
    EXPECT_EQ(p.PaperTexture().pixelColor(1, 1), QColor(Qt::red));
}

// By default the title font is "Arial Cyr" at 13 points and the scale font is 11 points.
TEST(MapPrinterSettings, FontsStartAsTheMapFontsAtTheirSizes) {
    const tQobMapPrinterSettings p;
    EXPECT_EQ(p.TitleFont.family(), QStringLiteral("Arial Cyr"));
    EXPECT_EQ(p.TitleFont.pointSize(), 13);
    EXPECT_EQ(p.MashtabFont.pointSize(), 11);
}
