// The catalogue's computer networks: the rows of the network list, a network's houses and colour,
// and the names of the networks that serve some houses. Ids reach SQL as integers only.
#pragma once

#include "map/MapColor.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class SqlConnection;

// A row of the network list.
struct TNetworkListEntry {
    int IDF = 0;
    QString Name;
    QByteArray Baner;
};

class TNetworksData {
public:
    explicit TNetworksData(SqlConnection& catalogue);

    // Every network by place and name; empty without a network table.
    std::optional<std::vector<TNetworkListEntry>> networkList() const;
    // The map object ids of the houses of a network, in stored order.
    std::optional<std::vector<int>> networkHouses(int idf) const;
    // The network's own colour; 0 when it has none.
    TColor networkColor(int idf) const;
    // The names of the networks that serve at least one of the houses (by map object id), each
    // network once, by place and name.
    std::optional<QStringList> networksAtHouses(const std::vector<int>& houseIds) const;

    // Why the last call failed (nullopt).
    const QString& errorString() const { return error_; }

private:
    bool hasTables() const;

    SqlConnection& catalogue_;
    mutable QString error_;
};
