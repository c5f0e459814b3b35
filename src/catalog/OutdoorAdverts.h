// The outdoor-advertising page: the firms that own advertising sites, a row per firm address, with
// their cards; a card's first link sinks every advertising site of the map to the bottom layers and
// raises the firm's own above the map. The check box and the type list above the list stand for a
// filter that does nothing yet. The list owns its rows and row state; the catalogue list's ids,
// cards and history are never touched by it.
#pragma once

#include <QObject>
#include <QString>

#include <vector>

class QCheckBox;
class QComboBox;
class QStandardItemModel;
class QWidget;
class SqlQuery;
class TCatalogHost;
class TFirmList;
class TFirmListView;
class TFirmLists;
class TLangMessages;
class TPlentor;
struct TListLink;

class TOutdoorAdverts : public QObject {
    Q_OBJECT
public:
    // Builds the page into Page.
    TOutdoorAdverts(QWidget& Page, TCatalogHost& Host, const TLangMessages& Lang, TPlentor& Map,
                    TFirmLists& Lists, QObject* parent = nullptr);
    ~TOutdoorAdverts() override;

    TFirmListView* NR_RichView = nullptr;
    TFirmList* NR_Table = nullptr; // the list's rows, each with its firm id
    QCheckBox* NR_showcheck = nullptr;
    QComboBox* NR_typecombo = nullptr; // the six kinds of sites, each with its check mark
    QStandardItemModel* NR_types = nullptr;

    // Map object kinds of the advertising sites, and the layers they are put on.
    static constexpr int kFirstSiteKind = 86;
    static constexpr int kLastSiteKind = 91;
    static constexpr int kSunkLayer = -63;
    static constexpr int kRaisedLayer = 20;
    // The tag of the card's link that shows the firm's sites.
    static constexpr int kSitesTag = 66;

    // Every firm with advertising sites, a row per address; nothing found leaves the list as it was.
    void ShowAllNRInRV();
    // Appends a row per record of Query from its current record on, and shows the count.
    void CreateSPFirm_NR(TFirmList& Table, SqlQuery& Query);
    // Opens the card of firm Idf under firm row Row.
    void CreateFirm_NR(TFirmListView* View, TFirmList& Table, int Idf, int Row);
    void NR_RichViewRVMouseUp(int Row, Qt::MouseButton Button, Qt::KeyboardModifiers Shift);
    void NR_RichViewJump(const TListLink& Link);
    void NR_showcheckChange();
    void NR_typecomboChange();
    // The filter the check box and the type list stand for; nothing yet.
    void ApplyNRFilter() {}
    // What the loader tells the filter of a module; nothing yet.
    void NR_set_filter(bool /*Flag*/) {}

    // Every site of the map sinks, then the objects of firm Idf's sites rise; one redraw follows.
    void ShowFirmSites(int Idf);
    // The layers alone, without the redraw.
    void RaiseFirmSites(int Idf);
    // The firms of rubric Idv in this list: its placed firms in their place order, then the rest
    // by name. No history record: the history covers only the catalogue list.
    void ListRubric(int Idv);
    // Another module: the rows name firms of the module before.
    void Clear();

private:
    // The map object ids of a firm's sites, in stored order.
    std::vector<int> siteObjectIds(int Idf) const;
    void startList();

    TCatalogHost& host_;
    const TLangMessages& lang_;
    TPlentor& map_;
    TFirmLists& lists_;
};
