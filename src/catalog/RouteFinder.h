// The route finder of the transport page: the routes that serve both chosen stops, else one
// transfer at the module's hub stops, else that again towards another stop of the end stop's name,
// else one transfer at any stop that a route of each end shares.
#pragma once

#include "catalog/TransportRows.h"

#include <QString>

#include <vector>

class IniFile;
class TRouteNetwork;

// The words of the finder's rows, in the interface language; the defaults are the Russian ones.
struct TRouteFinderTexts {
    QString From = QStringLiteral("от: ");
    QString To = QStringLiteral("до: ");
    QString Direct = QStringLiteral("Доехать можно без пересадок на транспорте:");
    QString Vehicles = QStringLiteral("   Количество транспорта на маршруте: ");
    QString Transfer = QStringLiteral("пересадка на : ");
    // Bus, trolleybus, tram: before a route's number, and before a leg's routes.
    QString Route[3] = {QStringLiteral("Автобус №"), QStringLiteral("Троллейбус №"),
                        QStringLiteral("Трамвай №")};
    QString Routes[3] = {QStringLiteral("Автобус(ы): "), QStringLiteral("Троллейбус(ы): "),
                         QStringLiteral("Трамвай(и): ")};
};

struct TRouteFinderQuery {
    int StartId = 0; // 0: no stop chosen
    QString StartName;
    int EndId = 0;
    QString EndName;
    std::vector<int> Hubs; // the transfer stops, in the order they are tried
};

struct TRouteFinderResult {
    // The message key when the query is refused ("stop_beg_sel", "stop_end_sel", "stop_end_beg_eq").
    QString Refusal;
    std::vector<TTransportRow> Rows; // every row keyed "per"
};

namespace RouteFinder {

TRouteFinderResult Find(const TRouteNetwork& data, const TRouteFinderQuery& query,
                        const TRouteFinderTexts& texts = {});

// The transfer stops of a module: the "TransferStops" of its settings' [transport] section, ids
// separated by commas; without the key, the module "Красноярск" has its eight and others none.
std::vector<int> TransferStopsOf(const IniFile& settings, const QString& moduleName);

// The ids of `a` that are also in `b`, in a's order, each once.
std::vector<int> Common(const std::vector<int>& a, const std::vector<int>& b);

} // namespace RouteFinder
