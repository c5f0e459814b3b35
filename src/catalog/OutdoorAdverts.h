// The outdoor-advertising page: the firms that own advertising sites, a row per firm address, with
// their cards; a card's first link sinks every advertising site of the map to the bottom layers and
// raises the firm's own above the map. The check box above the list shows or hides every site on
// the map, the type list each of the six kinds. The list owns its rows and row state; the
// catalogue list's ids, cards and history are never touched by it.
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
class TModuleSession;
class TPlentor;
struct TListLink;

class TOutdoorAdverts : public QObject {
    Q_OBJECT
public:
    // Builds the page into Page.
    TOutdoorAdverts(QWidget& Page, TCatalogHost& Host, const TModuleSession& Session, TPlentor& Map,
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
    // The sites the map shows, as the check box and the type list say; one redraw follows. Only
    // the kinds' visibility changes: raised and sunk sites keep their layers.
    void ApplyNRFilter();
    // Off (the loader's call for every module): every site shown, and the controls say so. On:
    // the controls as they stand.
    void NR_set_filter(bool Flag);
    // The module just opened: whether it has advertising firms (the page is offered then; without
    // them kinds 86 to 91 are not advertising and the filter leaves the map alone), and whether
    // kinds 88 and 89 are its traffic arrows, whose own switch then keeps them.
    bool ModuleOpened(bool TrafficArrows);
    bool HasFirms() const { return hasFirms_; }
    // The hint of the kinds not offered, in the interface language.
    void Retranslate();
    // Whether the type list's item for this kind is offered (not a kind of the traffic arrows).
    bool KindOffered(int Kind) const;

    // Every site of the map sinks, then the objects of firm Idf's sites rise, and the filter lets
    // their kinds through; one redraw follows.
    void ShowFirmSites(int Idf);
    // The layers alone, without the redraw; the indexes of the objects raised.
    std::vector<int> RaiseFirmSites(int Idf);
    // The firms of rubric Idv in this list: its placed firms in their place order, then the rest
    // by name. No history record: the history covers only the catalogue list.
    void ListRubric(int Idv);
    // Another module: the rows name firms of the module before.
    void Clear();

private:
    // The map object ids of a firm's sites, in stored order.
    std::vector<int> siteObjectIds(int Idf) const;
    void startList();
    static bool arrowKind(int Kind);
    // The check box on, and these kinds checked where they are offered; nothing applied yet.
    void showKinds(const std::vector<int>& Kinds);

    bool hasFirms_ = false;
    bool trafficArrows_ = false;

    TCatalogHost& host_;
    const TModuleSession& session_;
    const TLangMessages& lang_; // the session's
    TPlentor& map_;
    TFirmLists& lists_;
};
