// What the city map shows, switched as the user switches it in the window over the demo modules:
// the mini-map window and its overview, the 3D and smoothing pairs, logos, traffic arrows and the
// coverage zone, each right after a load too.
#include "DemoWindow.h"

#include "app/FormSmView.h"
#include "app/MainMenu.h"
#include "catalog/LangMessages.h"
#include "catalog/MapKinds.h"
#include "map/PreviewGeometry.h"
#include "map/QobHugeBitmap.h"
#include "map/SmallPreView.h"
#include "mapui/MapHandlers.h"
#include "mapui/MapLayerSwitches.h"
#include "mapui/MapPopup.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QTest>
#include <QToolButton>

namespace {

class MapLayers : public DemoWindow {
protected:
    TMapLayerSwitches& layers() { return main.mapLayers(); }
    // Every arrow of the map, with its layer.
    std::vector<int> arrowLayers() {
        std::vector<int> out;
        for (const TQOBMapObjectMem& o : main.Map->Objects()) {
            if (o.Kind == MapKind::ArrowsA || o.Kind == MapKind::ArrowsB) {
                out.push_back(o.Layer);
            }
        }
        return out;
    }
    bool arrowsVisible() {
        return main.Map->KindVisible(MapKind::ArrowsA) && main.Map->KindVisible(MapKind::ArrowsB);
    }
};

TEST_F(MapLayers, ArrowsKeptOnInSetIniAreShownOnTheirLayerRightAfterALoad) {
    IniFile ini(main.SetIniFile());
    ini.writeBool(u"opt", u"ShowNaprav", true);
    ASSERT_TRUE(ini.updateFile());
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    const std::vector<int> onLayer = arrowLayers();
    ASSERT_FALSE(onLayer.empty());
    EXPECT_EQ(std::count(onLayer.begin(), onLayer.end(), 4), qsizetype(onLayer.size()));
    EXPECT_TRUE(layers().ArrowsShown);
    EXPECT_TRUE(arrowsVisible());
    EXPECT_TRUE(layers().Button_Naprav->isChecked());
    EXPECT_FALSE(layers().Button_Naprav->isHidden());
    // Two presses give the first state back, through the hidden one.
    const double scale = main.Map->Scale();
    layers().Button_Naprav->click();
    EXPECT_FALSE(arrowsVisible());
    EXPECT_FALSE(layers().Button_Naprav->isChecked());
    layers().Button_Naprav->click();
    EXPECT_TRUE(arrowsVisible());
    EXPECT_TRUE(layers().Button_Naprav->isChecked());
    EXPECT_NEAR(main.Map->Scale(), scale, 1e-9);
    // The module being left writes the session's switch before the next load reads it, even
    // over a file that went meanwhile: they stay on.
    QFile::remove(main.SetIniFile());
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    EXPECT_TRUE(IniFile(main.SetIniFile()).readBool(u"opt", u"ShowNaprav", false));
    EXPECT_TRUE(arrowsVisible());
    EXPECT_TRUE(layers().Button_Naprav->isChecked());
    // Turned off, off after the next load.
    layers().Button_Naprav->click();
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    EXPECT_FALSE(arrowsVisible());
    EXPECT_FALSE(layers().Button_Naprav->isChecked());
}

TEST_F(MapLayers, ThePairsOfItemAndButtonStayEqualToTheirOptionWhicheverIsUsed) {
    const auto equal3D = [this] {
        const bool on = main.mainMenu().N_3dView->isChecked();
        return layers().Button_3D->isChecked() == on && main.Map->Options().View3D() == on;
    };
    const auto equalSmooth = [this] {
        const bool on = main.mainMenu().N_Sglag->isChecked();
        return layers().Button_sglag->isChecked() == on && main.Map->Options().UseGDIPlus() == on &&
               main.Map2->Options().UseGDIPlus() == on;
    };
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"3D item", [this] { main.mapLayers().N_3dViewClick(); }},
        {"3D button", [this] { layers().Button_3D->click(); }},
        {"3D key",
         [this] {
             QChar key(u'В');
             main.mapHandlers().MapKeyPress(key);
         }},
        {"smoothing item", [this] { main.mainMenu().N_Sglag->trigger(); }},
        {"smoothing button", [this] { main.mapLayers().Button_sglagClick(); }},
        {"smoothing key",
         [this] {
             QChar key(u'f');
             main.mapHandlers().MapKeyPress(key);
         }},
    };
    for (const auto& [name, use] : ways) {
        const bool view3D = main.Map->Options().View3D();
        const bool smooth = main.Map->Options().UseGDIPlus();
        use();
        EXPECT_TRUE(equal3D()) << name;
        EXPECT_TRUE(equalSmooth()) << name;
        EXPECT_NE(main.Map->Options().View3D() != view3D, main.Map->Options().UseGDIPlus() != smooth) << name;
    }
}

TEST_F(MapLayers, LogosShownAgainAtScale20AreThereAtOnceAndGoBelowScale11) {
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    TPlentor& map = *main.Map;
    QAction& logos = *main.mapPopup().N_PopMap_HSLogo;
    EXPECT_EQ(logos.text(), main.Session.LangMessages.value(u"hide_log"));
    map.SetScale(20);
    ASSERT_TRUE(map.KindVisible(MapKind::LogoAboveScale));
    logos.trigger();
    EXPECT_FALSE(map.KindVisible(MapKind::LogoAboveScale));
    EXPECT_FALSE(map.KindVisible(MapKind::LogoAlways));
    EXPECT_EQ(logos.text(), main.Session.LangMessages.value(u"show_log"));
    map.SetScale(25); // the scale rules keep them hidden while the switch is off
    EXPECT_FALSE(map.KindVisible(MapKind::LogoAboveScale));
    logos.trigger();
    EXPECT_TRUE(map.KindVisible(MapKind::LogoAboveScale));
    EXPECT_TRUE(map.KindVisible(MapKind::LogoAlways));
    EXPECT_EQ(logos.text(), main.Session.LangMessages.value(u"hide_log"));
    map.SetScale(10);
    EXPECT_FALSE(map.KindVisible(MapKind::LogoAboveScale));
    EXPECT_TRUE(map.KindVisible(MapKind::LogoAlways));
}

TEST_F(MapLayers, TheFirstCoverageOrLogosPressAfterALoadActs) {
    ASSERT_TRUE(runLoad(kRegion, TModuleKind::Region));
    TPlentor& map = *main.Map;
    QToolButton& coverage = *layers().Button_megafon;
    QAction& logos = *main.mapPopup().N_PopMap_HSLogo;
    EXPECT_FALSE(coverage.isHidden());
    EXPECT_TRUE(layers().Button_Naprav->isHidden());
    EXPECT_TRUE(layers().Button_3D->isHidden());
    EXPECT_FALSE(map.KindVisible(MapKind::Coverage));
    coverage.click();
    EXPECT_TRUE(map.KindVisible(MapKind::Coverage));
    EXPECT_TRUE(coverage.isChecked());
    logos.trigger();
    EXPECT_FALSE(map.KindVisible(MapKind::LogoAlways));
    // The load hides the zone and shows the logos again; one press then shows, the other hides.
    ASSERT_TRUE(runLoad(kRegion, TModuleKind::Region));
    EXPECT_FALSE(map.KindVisible(MapKind::Coverage));
    EXPECT_FALSE(coverage.isChecked());
    EXPECT_TRUE(map.KindVisible(MapKind::LogoAlways));
    EXPECT_EQ(logos.text(), main.Session.LangMessages.value(u"hide_log"));
    coverage.click();
    EXPECT_TRUE(map.KindVisible(MapKind::Coverage));
    logos.trigger();
    EXPECT_FALSE(map.KindVisible(MapKind::LogoAlways));
    EXPECT_EQ(logos.text(), main.Session.LangMessages.value(u"show_log"));
}

TEST_F(MapLayers, TheMiniMapShowsTheLoadedMapDrivesItAndItsCloseRaisesTheSwitch) {
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    main.show();
    TFormSmView& window = *main.FormSmView;
    TSmallPreView& preview = *window.SmallPreView;
    EXPECT_EQ(preview.Map(), main.Map);
    EXPECT_EQ(window.SmallPreView2->Map(), main.Map2);
    EXPECT_FALSE(window.SmallPreView2->isVisibleTo(&window));
    EXPECT_EQ(preview.ObjectView(), 1);
    EXPECT_FALSE(window.isVisible());
    layers().Button_Minimap->click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(main.mainMenu().N_minimap->isChecked());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(preview.size(), window.size());
    // A press at the overview's centre centres the map on the middle of the city.
    main.Map->SetScale(60);
    const QPoint centre(preview.width() / 2, preview.height() / 2);
    QTest::mouseClick(&preview, Qt::LeftButton, {}, centre);
    const TMapExtent e = main.Map->MapExtent();
    const double pixel = 100 / previewFit(e, preview.size()).F;
    const TQobMapPoint c = main.Map->GetCenter();
    EXPECT_NEAR(c.X, (e.MinX + e.MaxX) / 2, pixel);
    EXPECT_NEAR(c.Y, (e.MinY + e.MaxY) / 2, pixel);
    // Closed by its own button: the item and the button go off.
    window.close();
    EXPECT_FALSE(main.mainMenu().N_minimap->isChecked());
    EXPECT_FALSE(layers().Button_Minimap->isChecked());
    main.mapLayers().N_minimapClick();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(layers().Button_Minimap->isChecked());
    main.mapLayers().N_minimapClick();
    EXPECT_FALSE(window.isVisible());
}

} // namespace

// The city map's raster layer is there, disabled and empty: after a load the map shows no
// raster picture.
TEST_F(MapLayers, RasterLayerOfTheCityMapIsLinkedDisabledAndEmpty) {
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    ASSERT_NE(main.QobHugeBitmap1, nullptr);
    EXPECT_EQ(main.Map->ScanMap(), main.QobHugeBitmap1);
    EXPECT_EQ(main.Map2->ScanMap(), nullptr);
    EXPECT_FALSE(main.QobHugeBitmap1->Enabled());
    EXPECT_EQ(main.QobHugeBitmap1->TileCount(), 0);
    EXPECT_EQ(main.QobHugeBitmap1->MapCount(), 1);
}
