// What a load of a module gives the rest of the program, as one value: the module, its districts
// and synonyms, its scale limits, transport, banners, letters and favourites.
#pragma once

#include "catalog/OpenModule.h"
#include "catalog/Raion.h"
#include "catalog/Stations.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

struct TLoadedModule {
    // The module: name, kind, paths, data date, transport and networks, and its traits.
    TOpenModule Module;

    // Districts. The list is never empty: a module without districts gives one without a name.
    std::vector<TRaion> Districts;
    // The district names in table order, for the district box of the advanced search.
    QStringList DistrictBoxNames;

    // Other names of firms: each name followed by ",", and their firm ids in the same order.
    bool SynonymTableExists = false;
    QString SynonymNames;
    std::vector<int> SynonymFirmIds;

    // Court districts: the module has the table, and the city shows them.
    bool CourtTableExists = false;
    bool CourtDistrictCity = false;

    // Scale limits of the map: how far out it zooms, and where map kind 67 gives way to kind 68.
    float MinMapScale = 0.5f;
    double LayerSwitchScale = 4.0;

    // The transfer stops of the route finder, in the order they are tried.
    std::vector<int> TransferStops;

    // The railway stations of the extra page, by the module's settings.
    std::vector<TStation> Stations;

    // The banner id of each start-banner slot (slot 0 holds 0) and the order they are visited in.
    std::array<int, 5> StartBannerIds{};
    int StartBannerOrder = 1;
    // The picture of the fixed banner and the first picture of the rotating banner.
    QByteArray BannerPanelPicture;
    QByteArray LoadPicture;

    // "key=address" of the four letters to the makers.
    QStringList FeedbackAddresses;
    // Firm ids of the favourites, in their order (none for a region).
    std::vector<qint32> FavouriteFirmIds;

    // The fold mark of the right panel's fold button: 1 where "Opt.ini" has "BHP" 0.
    int HidePanelTag = 0;

    // What the load could keep only in memory (the module cannot be written): the exit names it.
    QStringList SessionOnly;

    bool IsCity() const { return Module.IsCity(); }
    int DistrictCount() const { return int(Districts.size()); }
    // The route finder is offered in every city with transport: its direct search needs only the
    // stops, and a transfer is found at any shared stop where no hub is named.
    bool HasRouteFinder() const { return IsCity() && Module.HasTransport; }
};
