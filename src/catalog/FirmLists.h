// The firm lists of the main window: the catalogue list of the search page and the favourites,
// their rows and cards, what a click on a row or a card's link does, the flags a card puts on the
// map, and the Back/Forward records of the catalogue list.
#pragma once

#include "catalog/CatalogData.h"
#include "catalog/CatalogHistory.h"
#include "catalog/FeatureQuery.h"
#include "catalog/FirmFlags.h"
#include "catalog/MapListing.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class SqlDataSet;
class SqlQuery;
class QWidget;
class TCatalogHost;
class TFirmList;
class TFirmListView;
struct TFirmRowOptions;
class TFoundOnMap;
class TLangMessages;
class TModuleSession;
class TPlentor;
struct TListLink;

class TFirmLists : public QObject, public TMapListing {
    Q_OBJECT
public:
    // The views are made children of `window`, which places them on its pages; each list's rows
    // belong to its view.
    TFirmLists(QWidget* window, TCatalogHost& host, const TModuleSession& session, TPlentor& map,
               TFoundOnMap& found);
    ~TFirmLists() override;

    // Each list owns its rows and its row state; the catalogue list is the search page's.
    TFirmListView* RichView_Catalog = nullptr;
    TFirmList* CatalogTable = nullptr;
    TFirmListView* RichView_Izbran = nullptr;
    TFirmList* IzbranTable = nullptr; // the favourites
    // The new-buildings list, owned by its page; set by that page.
    QPointer<TFirmList> ZastroyTable;
    // The last name search looked in the other names too.
    bool SynonymSearch = false;
    // The redirect service a web link goes through; empty: the firm's own address is opened.
    QString RedirectAddress;
    // The last list build read the firms' own colours.
    bool FirmColFound = false;
    // The last list build stopped at its row limit with firms left over.
    bool ListCutAtLimit = false;
    // The map object whose firms were listed last; -1 lists them again on the next click.
    int LastListedObjectId = -1;
    // The objects of the map as read; the lists' flags are the objects beyond them.
    int LoadedObjectCount = 0;
    // Flags on the map at the addresses of the catalogue list, of the favourites and of the new
    // buildings (FirmListsFlags.cpp); the counter picks the look of the next set.
    std::vector<TSpAdressOnMap> SpAdressOnMapCatalog;
    std::vector<TSpAdressOnMap> SpAdressOnMapIzbran;
    std::vector<TSpAdressOnMap> SpAdressOnMapZastroy;
    std::uint8_t FlagPlacementCounter = 1;
    // The Back/Forward records of the catalogue list.
    TCatalogHistory CatalogHistory;
    // Shows the court district of firm Idf on the map, for the court link; set by the map's part.
    std::function<void(int Idf)> ShowCourtDistrict;

    // What a click on the map asks of the catalogue list.
    int lastListedObjectId() const override { return LastListedObjectId; }
    void setLastListedObjectId(int Id) override { LastListedObjectId = Id; }
    void setLoadedObjectCount(int Count) override { LoadedObjectCount = Count; }
    void recordCatalogHistory(std::uint8_t Kind, const QString& Param) override {
        CatalogHistory.RecordCatalogHistory(Kind, Param);
    }
    void clearCatalogFlags() override { SpAdressOnMapCatalog.clear(); }
    void startCatalogList() override;
    void appendCatalogFirms(SqlDataSet& Query) override {
        CreateSPFirm(*CatalogTable, Query, nullptr, false);
    }
    void finishCatalogList() override { FinishList(*CatalogTable, RichView_Catalog); }
    void openCatalogRow(int Row) override { RichView_CatalogRVMouseUp(Row, Qt::LeftButton, Qt::NoModifier); }

    void StartList(TFirmList& Table, TFirmListView* View);
    void FinishList(TFirmList& Table, TFirmListView* View);
    // Appends a row per record of Query, the caller's open query of firms, from its current record
    // on; with Highlight, the text of TextBox shows red in the names.
    // MaxRows limits the rows (-1: none); ListCutAtLimit then tells whether firms were left over.
    void CreateSPFirm(TFirmList& Table, SqlDataSet& Query, QComboBox* TextBox, bool Highlight,
                      int MaxRows = -1);
    // Opens the card of firm Idf under firm row Row.
    void CreateFirm(TFirmListView* View, TFirmList& Table, int Idf, int Row);
    // Draws the heading of firm row Row anew from the catalogue, after its own description changed.
    void RefreshFirmRow(TFirmList& Table, int Row);
    // Every row of firm Idf in both lists drawn anew, and an open card under one built again, so
    // that they show the firm's own description as it is now.
    void RefreshFirm(int Idf);
    // "0" and every firm id of the catalogue list as the user sees it, joined by ", ".
    QString CurrentListIds() const;
    std::vector<int> CurrentListIdValues() const;
    // The count of the catalogue list in the status line.
    void setFirmCount(int Count);
    // The status line counts the firms the catalogue list holds now.
    void showFirmCount();

    void RichView_CatalogRVMouseUp(int Row, Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
    void RichView_CatalogJump(const TListLink& Link);
    void RichView_IzbranRVMouseUp(int Row, Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
    void RichView_IzbranJump(const TListLink& Link);

    void SetFlagAtAddress(const QString& Address, const QString& IdList);
    // Flags at the houses of the list of the page shown, within the limits of the map and the list.
    void Button_SpisShowClick();
    // Takes every flag off the map; the next flags start again with the first look.
    void Button_SpisHideClick();
    // The special lists of the catalogue list (FirmListsSpecial.cpp): the firms marked to start a
    // module with, in name order one way or the other at random; the firm of a banner with its
    // card open (false when the banner names no firm of the catalogue); the important phones.
    void ShowTopBanners(QComboBox* NameBox);
    bool ListBannerFirm(int Id, Qt::KeyboardModifiers Shift);
    void ListSpecFirms();
    // The firms of rubric Idv: its placed firms in their place order, then its others by name;
    // with an address, only those there. The list is recorded, empty or not.
    void listRubric(int Idv, const QString& Name, const std::optional<TRubricAddress>& At = {});
    // Back and Forward through the records of the catalogue list (FirmListsHistory.cpp).
    void Button_UndoClick();
    void Button_RedoClick();

    // ---- What the other firm lists share with these two ----
    // The row options every list starts from: the stripes and the own-description marks (the user
    // database read once into Described, when first asked).
    TFirmRowOptions rowOptions(std::optional<QSet<int>>& Described, const TCatalogData& Data) const;
    // A mouse release on row Row of a list whose cards OpenCard(Idf, Row) builds: the card closes,
    // or the firm's page shows and its card opens, or the popup row is set.
    void ListRowReleased(TFirmList& Table, int Row, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                         const std::function<void(int Idf, int Row)>& OpenCard);

    // The interface language changed: every open card is built again in it.
    void RebuildOpenCards();
    // Another module: both lists and their cards, the flags' addresses, what was listed last and
    // the history go, since their firm ids name firms of the module before.
    void Clear();

signals:
    // Flags of the lists were put on the map (true) or all taken away (false).
    void firmFlagsShown(bool Shown);

private:
    TCatalogData catalogData() const;
    // The firm's page in the page window, when it has one.
    void showFirmPage(int Idf);
    void listRowReleased(TFirmList& Table, TFirmListView* View, int Row, Qt::MouseButton Button,
                         Qt::KeyboardModifiers Shift);
    // What the links of a firm card do (FirmListsLinks.cpp).
    void listLinkActivated(const TListLink& Link, bool Favourites);
    void locateAddress(const QString& Street, const QString& House);
    void placeFirmFlags(int FirmId);
    // Where the flag of an address goes with the look of the next set; none when the map has no
    // such house.
    std::optional<QPointF> flagPosition(const QString& Address);
    void appendFlag(QPointF At, const QString& IdList);
    // Puts a set of flags, each house found first, and takes the next look.
    void placeFlags(const std::vector<TSpAdressOnMap>& Addresses);
    // Lists the firms of baseFirm f that Where (a condition and an order) selects in the catalogue
    // list, with its history record when it has firms; false when it has none or the query fails.
    bool listSpecial(const QString& Where, QComboBox* HighlightBox, const QString& What);
    // Shows a history record again, without recording it anew.
    void replayRecord(const TUR& Record);
    // Appends the firms of the query; false (after reporting it) when the query fails.
    bool openFirmQuery(SqlQuery& query);

    TCatalogHost& host_;
    const TModuleSession& session_;
    const TLangMessages& lang_; // the session's
    TPlentor& map_;
    TFoundOnMap& found_;
    // The firms of the lists built here: a rubric, a special list, a banner's firm, a history record.
    TFeatureQuery query_;
};
