// The marks the map draws, built on their own beside a map for a window that records what it is
// asked: the clicked street or house, a network's houses, the blink colour and the popup's item.
#include "FakeMapUiHost.h"

#include "map/MapColor.h"
#include "map/Plentor.h"
#include "mapui/MapHighlights.h"
#include "mapui/MapPopup.h"

#include <QAction>
#include <QBrush>
#include <QPen>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A house: a square of side 40 at (x, 50) with its address.
void addHouse(TPlentorCore& map, int id, float x, const char* street, const char* house) {
    // The four corners go in as pixels 0 to 3 of the object being edited, and PostObject posts it
    // with the address set just before. For x = 50 the corners are (30, 30), (70, 30), (70, 70)
    // and (30, 70).
    map.SetInstrument(iPolygon);
    map.AppendObject();
    map.CurrentObject.ID = id;
    map.CurrentObject.Kind = 85;
    map.SetPixel(0, x - 20, 30);
    map.SetPixel(1, x + 20, 30);
    map.SetPixel(2, x + 20, 70);
    map.SetPixel(3, x - 20, 70);
    map.CurrentAddress =
        TAdres{QString(), QString::fromUtf8(street), QString::fromUtf8(house), QString(), QString()};
    map.PostObject();
}

class MapHighlightsAlone : public ::testing::Test {
protected:
    void SetUp() override {
        // A city module is opened before the map exists. The found colour is blue and the clicked
        // colour red, so each mark shows up as its own colour in what is painted.
        host.Session.OpenModule =
            TOpenModule::For(QStringLiteral("/program/"), QStringLiteral("Город"), TModuleKind::City);
        host.Settings.FoundColor = rgbColor(0, 0, 200);
        host.Settings.ClickedColor = rgbColor(200, 0, 0);
        // The window parents the map and deletes it. Popup and highlights are made after the map
        // because they hold it by reference.
        map = new TPlentor(&window);
        popup = std::make_unique<TMapPopup>(*map, window);
        highlights = std::make_unique<TMapHighlights>(*map, host, host.Session, *popup);
        // Houses 1 and 2 share the street МИРА, and house 3 has house 1's number on another
        // street: the three cases the first test tells apart.
        addHouse(*map, 1, 50, "МИРА", "10");
        addHouse(*map, 2, 150, "МИРА", "12");
        addHouse(*map, 3, 250, "ЛЕНИНА", "10");
    }
    // FindObjectById gives an index into Objects(), not the id itself.
    const TQOBMapObjectMem& object(int id) { return map->Objects()[size_t(map->FindObjectById(id))]; }
    // What the map's paint event makes of the object's pen and brush.
    std::pair<QColor, QColor> painted(int id) {
        // The handler starts from a black pen and a white brush, so any colour it sets shows up as
        // a change.
        std::uint8_t alpha = 255;
        QPen pen(Qt::black);
        QBrush brush(Qt::white);
        map->OnPaintObject(object(id), alpha, pen, brush);
        return {pen.color(), brush.color()};
    }

    // Fields are destroyed in reverse order, so highlights and popup go before the window deletes
    // the map they refer to.
    FakeMapUiHost host;
    QWidget window;
    TPlentor* map = nullptr;
    std::unique_ptr<TMapPopup> popup;
    std::unique_ptr<TMapHighlights> highlights;
};

TEST_F(MapHighlightsAlone, TheClickedHouseIsFilledAndTheClickedStreetOutlined) {
    const QColor clicked = toQColor(host.Settings.ClickedColor);
    // With a street and a house number clicked, only the house that matches both is filled.
    // Another house on the street and the same number on another street stay white.
    host.setClickedAddress(object(1).address()->StreetId, QStringLiteral("10"));
    EXPECT_EQ(painted(1), std::pair(QColor(Qt::black), clicked));
    EXPECT_EQ(painted(2), std::pair(QColor(Qt::black), QColor(Qt::white))) << "another house of the street";
    EXPECT_EQ(painted(3), std::pair(QColor(Qt::black), QColor(Qt::white))) << "the same number elsewhere";
    // With an empty house number, every house of the street gets the clicked outline instead of a
    // fill.
    host.setClickedAddress(object(1).address()->StreetId, QString());
    EXPECT_EQ(painted(2), std::pair(clicked, QColor(Qt::white)));
    // While found objects blink, the clicked outline is not drawn.
    host.Blinking = true;
    EXPECT_EQ(painted(2), std::pair(QColor(Qt::black), QColor(Qt::white))) << "found objects blink instead";
}

TEST_F(MapHighlightsAlone, ANetworksHousesAreDrawnInItsColourUntilThePopupTakesItAway) {
    highlights->LanDisplayOn = true;
    // The set holds object ids, and house 1 has id 1.
    highlights->HighlightedLanObjects = {1};
    EXPECT_EQ(painted(1).first, toQColor(host.Settings.FoundColor))
        << "a network without a colour of its own";
    // Once the network has a colour of its own, it replaces the found colour.
    highlights->HighlightedLanColor = rgbColor(0, 150, 0);
    EXPECT_EQ(painted(1).first, toQColor(rgbColor(0, 150, 0)));
    EXPECT_EQ(painted(2).first, QColor(Qt::black));
    // The action is enabled before it is triggered. Hiding the network leaves it disabled again.
    popup->N_PopMap_HideLan->setEnabled(true);
    popup->N_PopMap_HideLan->trigger();
    EXPECT_FALSE(highlights->LanDisplayOn);
    EXPECT_FALSE(popup->N_PopMap_HideLan->isEnabled());
    EXPECT_EQ(painted(1).first, QColor(Qt::black));
}

TEST_F(MapHighlightsAlone, FoundObjectsBlinkInTheFoundColourAndTheTimerEndsIt) {
    TQOBMapPen pen;
    TQOBMapBrush brush;
    // A blinking object takes the found colour for both its pen and its brush.
    map->OnBlinkObject(object(1), pen, brush);
    EXPECT_EQ(pen.Color, host.Settings.FoundColor);
    EXPECT_EQ(brush.Color, host.Settings.FoundColor);
    host.Blinking = true;
    // The blink timer's tick turns the host's blinking flag off.
    highlights->TimerBlinkTimer();
    EXPECT_FALSE(host.Blinking);
}

TEST_F(MapHighlightsAlone, TheMapsEventsAreLetGoWithTheFeature) {
    ASSERT_TRUE(map->OnPaintObject);
    // Destroying the feature clears both map callbacks, so the map no longer calls into it.
    highlights.reset();
    EXPECT_FALSE(map->OnPaintObject);
    EXPECT_FALSE(map->OnBlinkObject);
}

} // namespace
