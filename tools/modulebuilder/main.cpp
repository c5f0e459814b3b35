// The demo module builder.
#include "DemoMapBuilder.h"
#include "DemoPlanner.h"

#include "map/PlentorCore.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>
#include <map>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Demo::Options options;
    options.Today = QDate::currentDate();
    options.Large = app.arguments().contains(QStringLiteral("--large"));
    QElapsedTimer t;
    t.start();
    Demo::Module city = Demo::cityModule(options);
    std::printf("plan %lld ms\n", t.restart());
    TPlentorCore map;
    Demo::buildMap(city.Map, options.Today, map);
    std::printf("build %lld ms, %d objects, %zu firms\n", t.restart(), map.ObjectCount(),
                city.Data.Firms.size());
    std::map<int, int> kinds;
    for (const auto& o : map.Objects()) {
        ++kinds[o.Kind];
    }
    for (auto [k, n] : kinds) {
        std::printf("kind %d: %d\n", k, n);
    }
    Demo::Module region = Demo::regionModule(options);
    TPlentorCore rmap;
    Demo::buildMap(region.Map, options.Today, rmap);
    std::printf("region %d objects\n", rmap.ObjectCount());
    return 0;
}
