// How the demo maps read at the scales the program shows them: every house is wide enough for its
// number, stop signs and traffic arrows keep off house numbers and street names, and the region
// names its settlements and districts on the overview and when zoomed in.
#include "DemoFixture.h"

#include "map/MapFonts.h"
#include "map/MapRound.h"

#include <QRectF>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

std::string s(const QString& text) {
    return text.toStdString();
}

// The main window's settings: numbers from scale 35 in 8-point bold, on a 96-dpi screen.
constexpr double kNumbersAbove = 35;
constexpr int kNumberPoints = 8;
constexpr int kDpi = 96;
const QString kFont = QStringLiteral("Arial Cyr");
const QString kFont1 = QStringLiteral("Times New Roman Cyr");

const TPlentorCore& mapOf(bool region) {
    static const std::unique_ptr<TPlentorCore> maps[2] = {
        [] {
            QString error;
            auto map = readMap(builtDemo().modulePath(builtDemo().City) + QStringLiteral(".qem"), error);
            EXPECT_TRUE(map) << s(error);
            return map;
        }(),
        [] {
            QString error;
            auto map = readMap(builtDemo().modulePath(builtDemo().Region) + QStringLiteral(".qem"), error);
            EXPECT_TRUE(map) << s(error);
            return map;
        }()};
    return *maps[region ? 1 : 0];
}

MapFonts& fonts() {
    static MapFonts f;
    return f;
}

QRectF frameOnScreen(const TQOBMapObjectMem& o, double scale) {
    const double k = scale / 100;
    return QRectF(
        QPointF(std::min(o.Frame[0].X, o.Frame[2].X) * k, std::min(o.Frame[0].Y, o.Frame[2].Y) * k),
        QPointF(std::max(o.Frame[0].X, o.Frame[2].X) * k, std::max(o.Frame[0].Y, o.Frame[2].Y) * k));
}

// A house's number as the map writes it, and the box it takes in either drawing path.
QString houseNumber(const TPlentorCore& map, const TQOBMapObjectMem& o) {
    if (o.ObjectType != cPolygon || !o.address()) {
        return {};
    }
    TAdres a;
    map.GetObjectAddress(o, a);
    return (a.House1.isEmpty() ? a.House : a.House + u'/' + a.House1).trimmed();
}

QSizeF numberExtent(const QString& number) {
    const MapFont& plain = fonts().font(kFont, MapFonts::pixelsForPoints(kNumberPoints, kDpi), true, false);
    const int smoothSize = mulDiv(kNumberPoints, kDpi, 72) + 2;
    const MapFont& smooth = fonts().font(kFont, MapFonts::emForSmoothSize(smoothSize, kDpi), true, true);
    return {std::max(plain.Metrics.horizontalAdvance(number), smooth.Metrics.horizontalAdvance(number)),
            std::max(plain.Height, smooth.Height)};
}

QRectF numberBox(const TQOBMapObjectMem& o, const QString& number, double scale) {
    const QSizeF e = numberExtent(number);
    const QPointF c = frameOnScreen(o, scale).center();
    return QRectF(c.x() - e.width() / 2, c.y() - e.height() / 2, e.width(), e.height());
}

// A text object's box on the screen, the larger of the plain and the smooth path's; empty when
// its letters are too small to be drawn.
QRectF textBox(const TQOBMapText& t, double scale) {
    const int size = roundInt(t.Size * scale / 100);
    if (size <= 4) {
        return {};
    }
    const QString& face = t.Font == 1 ? kFont1 : kFont;
    const MapFont& plain = fonts().font(face, fonts().emForCellHeight(face, size, false), false, false);
    const MapFont& smooth = fonts().font(face, MapFonts::emForSmoothSize(size, kDpi), false, true);
    const double w =
        std::max(plain.Metrics.horizontalAdvance(t.Text), smooth.Metrics.horizontalAdvance(t.Text));
    const double h = std::max(plain.Height, smooth.Descent + smooth.Height);
    const QPointF at(t.X * scale / 100, t.Y * scale / 100);
    // A quarter turn counter-clockwise reads upwards from the anchor.
    return t.Angle == 900 ? QRectF(at.x(), at.y() - w, h, w) : QRectF(at.x(), at.y(), w, h);
}

struct Label {
    int Kind = 0;
    TQOBMapText Text;
};

// Every text of a map, those inside groups included, with the kind that shows or hides it.
std::vector<Label> labelsOf(const TPlentorCore& map) {
    std::vector<Label> out;
    for (const TQOBMapObjectMem& o : map.Objects()) {
        if (o.ObjectType == cText) {
            out.push_back({o.Kind, unpackTextBlock(o.Data->Block)});
        }
        if (o.ObjectType == cGroup) {
            for (const TQOBMapObjectMem& child : o.children()) {
                if (child.ObjectType == cText) {
                    out.push_back({o.Kind, unpackTextBlock(child.Data->Block)});
                }
            }
        }
    }
    return out;
}

bool overlaps(const QRectF& a, const QRectF& b) {
    return !a.isEmpty() && !b.isEmpty() && a.intersected(b).width() > 0.5 && a.intersected(b).height() > 0.5;
}

class HouseNumbersFit : public ::testing::TestWithParam<double> {};

TEST_P(HouseNumbersFit, EveryHouseIsAtLeastAsWideAsItsNumber) {
    const double scale = GetParam();
    const TPlentorCore& map = mapOf(false);
    int houses = 0;
    for (const TQOBMapObjectMem& o : map.Objects()) {
        const QString number = houseNumber(map, o);
        if (number.isEmpty()) {
            continue;
        }
        ++houses;
        const double width = frameOnScreen(o, scale).width();
        EXPECT_GE(width, numberExtent(number).width())
            << "house " << o.ID << " «" << s(number) << "» at scale " << scale;
    }
    EXPECT_GT(houses, 500);
}

INSTANTIATE_TEST_SUITE_P(ScalesWithNumbers, HouseNumbersFit,
                         ::testing::Values(kNumbersAbove + 0.01, 40.0, 60.0, 100.0, 200.0, 299.0));

class SymbolsKeepOffLabels : public ::testing::TestWithParam<double> {};

TEST_P(SymbolsKeepOffLabels, NoStopOrArrowCoversANumberOrAStreetName) {
    const double scale = GetParam();
    const TPlentorCore& map = mapOf(false);
    std::vector<std::pair<QRectF, QString>> labels;
    for (const Label& l : labelsOf(map)) {
        // Street names are the labels above the layer switch.
        if (l.Kind == 68 && scale > 4) {
            labels.push_back({textBox(l.Text, scale), l.Text.Text});
        }
    }
    const size_t streetNames = labels.size();
    if (scale > kNumbersAbove) {
        for (const TQOBMapObjectMem& o : map.Objects()) {
            const QString number = houseNumber(map, o);
            if (!number.isEmpty()) {
                labels.push_back({numberBox(o, number, scale), number});
            }
        }
    }
    int symbols = 0;
    for (const TQOBMapObjectMem& o : map.Objects()) {
        if (o.Kind != 36 && o.Kind != 88 && o.Kind != 89) {
            continue;
        }
        ++symbols;
        const QRectF symbol = frameOnScreen(o, scale);
        for (const auto& [box, text] : labels) {
            EXPECT_FALSE(overlaps(symbol, box))
                << "kind " << o.Kind << " object " << o.ID << " on «" << s(text) << "» at scale " << scale;
        }
    }
    EXPECT_GT(symbols, 50);
    EXPECT_GT(streetNames, scale > 8 ? 20u : 0u);
}

INSTANTIATE_TEST_SUITE_P(TypicalScales, SymbolsKeepOffLabels,
                         ::testing::Values(6.0, 12.0, 20.0, kNumbersAbove + 0.01, 60.0, 120.0, 299.0));

// The region: at each scale the names shown, by kind, and the least size a name is read at.
struct RegionCase {
    const char* Name;
    double Scale;
    bool Villages; // every settlement is named, not only the towns
};

class RegionNames : public ::testing::TestWithParam<RegionCase> {};

TEST_P(RegionNames, SettlementsAndDistrictsAreNamedWithoutOverlap) {
    const RegionCase& c = GetParam();
    const TPlentorCore& map = mapOf(true);
    const bool overview = c.Scale <= 0.45; // the region's layer switch
    const int shownKind = overview ? 67 : 68;
    constexpr double kReadable = 7;
    std::vector<std::pair<QRectF, QString>> shown;
    std::set<QString> named;
    for (const Label& l : labelsOf(map)) {
        if (l.Kind != 0 && l.Kind != shownKind) {
            continue;
        }
        const QRectF box = textBox(l.Text, c.Scale);
        if (box.isEmpty()) {
            continue;
        }
        for (const auto& [other, text] : shown) {
            EXPECT_FALSE(overlaps(box, other)) << "«" << s(l.Text.Text) << "» on «" << s(text) << "»";
        }
        shown.push_back({box, l.Text.Text});
        if (l.Text.Size * c.Scale / 100 >= kReadable) {
            named.insert(l.Text.Text);
        }
    }
    for (const Demo::District& d : builtDemo().Region.Map.Districts) {
        EXPECT_TRUE(named.count(d.Name)) << "district " << s(d.Name);
    }
    for (const Demo::Landmark& l : builtDemo().Region.Map.Landmarks) {
        if (l.Kind == 75 && (c.Villages || l.Info.section(u' ', 2, 2).toInt() > 15)) {
            EXPECT_TRUE(named.count(l.Name)) << "settlement " << s(l.Name);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    ReadingScales, RegionNames,
    ::testing::Values(RegionCase{"WholeRegion", 0.075, false}, RegionCase{"Overview", 0.12, true},
                      RegionCase{"Closer", 0.25, true}, RegionCase{"AtTheSwitch", 0.45, true},
                      RegionCase{"PastTheSwitch", 0.5, true}, RegionCase{"Settlements", 1.5, true},
                      RegionCase{"Close", 4.0, true}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
