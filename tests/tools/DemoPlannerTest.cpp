// Properties of the planned demo that the program relies on: unique house addresses, texts that
// fit their columns, stop names along a route, ids, and the same files from the same seed.
#include "DemoFixture.h"

#include "DemoModuleWriter.h"
#include "DemoPlanner.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

std::string s(const QString& text) {
    return text.toStdString();
}

// A missing or unreadable file reads as an empty array.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each street and number pair may belong to only one house. A house with a second street also
// claims that pair, and the second street must differ from its first.
TEST(DemoPlanner, EveryHouseAddressNamesOneHouse) {
    const Demo::Plan& plan = builtDemo().City.Map;
    std::set<std::pair<QString, QString>> seen;
    for (const Demo::House& h : plan.Houses) {
        ASSERT_FALSE(h.Street.isEmpty());
        ASSERT_FALSE(h.Number.isEmpty());
        EXPECT_TRUE(seen.insert({h.Street, h.Number}).second) << s(h.Street + u' ' + h.Number);
        if (!h.Street1.isEmpty()) {
            EXPECT_NE(h.Street1, h.Street);
            EXPECT_TRUE(seen.insert({h.Street1, h.Number1}).second) << s(h.Street1 + u' ' + h.Number1);
        }
        // At most 6 characters, the same limit the next test puts on the firm address column Dom.
        EXPECT_LE(h.Number.size(), 6);
    }
}

// The limits are counted in UTF-16 code units, since QString::size counts those.
TEST(DemoPlanner, TextsFitTheirColumns) {
    const Demo::Catalogue& data = builtDemo().City.Data;
    for (const Demo::Firm& f : data.Firms) {
        EXPECT_LE(f.Http.size(), 40) << s(f.Http);
        EXPECT_LE(f.Email.size(), 60) << s(f.Email);
        EXPECT_LE(f.Rukovoditel.size(), 20) << s(f.Rukovoditel);
        for (const Demo::FirmAddress& a : f.Addresses) {
            EXPECT_LE(a.Ulica.size(), 40) << s(a.Ulica);
            EXPECT_LE(a.Dom.size(), 6) << s(a.Dom);
            EXPECT_LE(a.Office.size(), 10) << s(a.Office);
            EXPECT_LE(a.Phone.size(), 40) << s(a.Phone);
            EXPECT_LE(a.Faks.size(), 20) << s(a.Faks);
        }
    }
    for (const Demo::Rubric& r : data.Rubrics) {
        EXPECT_LE(r.Name.size(), 60) << s(r.Name);
    }
    for (const Demo::RouteRow& r : data.Routes) {
        EXPECT_LE(r.Marshrut.size(), 6);
    }
    for (const Demo::Street& st : builtDemo().City.Map.Streets) {
        EXPECT_LE(st.Name.size(), 40) << s(st.Name);
    }
}

TEST(DemoPlanner, StopsAlongADirectionHaveDistinctNeighbourNames) {
    const Demo::Plan& plan = builtDemo().City.Map;
    ASSERT_FALSE(plan.Routes.empty());
    for (const Demo::Route& route : plan.Routes) {
        for (const Demo::RouteDirection& d : route.Directions) {
            // Neighbouring stops of one direction must not share a name; stops further apart may.
            for (size_t k = 1; k < d.Stops.size(); ++k) {
                EXPECT_NE(plan.Stops[size_t(d.Stops[k])].Name, plan.Stops[size_t(d.Stops[k - 1])].Name)
                    << s(route.Number);
            }
        }
        // The way back starts at the stop opposite the end of the way there, of the same name.
        EXPECT_EQ(plan.Stops[size_t(route.Directions[1].Stops.front())].Name,
                  plan.Stops[size_t(route.Directions[0].Stops.back())].Name);
    }
}

// std::function lets the lambda call itself, so children at any depth are visited. Every id must
// be positive and unique across the whole tree.
TEST(DemoPlanner, ObjectIdsAreUniqueAndTheTransferStopsKeepTheirs) {
    const Demo::Plan& plan = builtDemo().City.Map;
    std::set<std::int32_t> ids;
    std::function<void(const Demo::MapItem&)> visit = [&](const Demo::MapItem& item) {
        EXPECT_GT(item.Id, 0);
        EXPECT_TRUE(ids.insert(item.Id).second) << item.Id;
        for (const Demo::MapItem& child : item.Children) {
            visit(child);
        }
    };
    for (const Demo::MapItem& item : plan.Items) {
        visit(item);
    }
    // Hub h must be the stop whose id is kTransferStops[h], so the order of the hubs matters as
    // well as their ids.
    ASSERT_EQ(plan.Hubs.size(), std::size(Demo::kTransferStops));
    for (size_t h = 0; h < plan.Hubs.size(); ++h) {
        EXPECT_EQ(plan.Stops[size_t(plan.Hubs[h])].Id, Demo::kTransferStops[h]);
    }
}

TEST(DemoPlanner, TheSameSeedWritesTheSameFiles) {
    const BuiltDemo& d = builtDemo();
    QTemporaryDir again;
    QString error;
    // Writes the city module again from the same options into a new folder, then compares the
    // files byte for byte.
    ASSERT_TRUE(Demo::writeModule(Demo::cityModule(d.Options), again.filePath(QStringLiteral("DataA")),
                                  d.Options, error))
        << s(error);
    for (const char* ext : {".qem", ".qth", ".qtb", ".dmy", ".dll", ".ini"}) {
        const QString suffix = QString::fromLatin1(ext);
        const QByteArray first = fileBytes(d.modulePath(d.City) + suffix);
        // Every file except .dmy must be non-empty, so two failed reads cannot pass as equal.
        EXPECT_FALSE(first.isEmpty() && suffix != QStringLiteral(".dmy")) << s(suffix);
        EXPECT_EQ(first, fileBytes(again.filePath(QStringLiteral("DataA/")) + d.City.Map.Name + suffix))
            << s(suffix);
    }
    Demo::Options other = d.Options;
    // Raising the seed by one must keep the number of streets but change at least one street name,
    // which shows the seed is actually used.
    other.Seed += 1;
    const Demo::Plan different = Demo::planCity(other);
    ASSERT_EQ(different.Streets.size(), d.City.Map.Streets.size());
    bool differs = false;
    for (size_t k = 0; k < different.Streets.size(); ++k) {
        differs = differs || different.Streets[k].Name != d.City.Map.Streets[k].Name;
    }
    EXPECT_TRUE(differs);
}
