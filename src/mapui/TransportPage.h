// The transport page of the right panel: the stop and route search with their drop-down boxes, the
// transport list with the rows it opens under a clicked row, a stop shown and a route drawn on the map.
#pragma once

#include "mapui/RouteHighlight.h"
#include "mapui/TransportList.h"

#include <QObject>

class TFoundObjects;
class QCompleter;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QVBoxLayout;
class QWidget;
class TFirmList;
class TFirmListView;
class TLangMessages;
class TModuleSession;
class TMapPopup;
class TMapUiHost;
class TPlentor;
class TransportData;
struct TTransportTexts;

class TTransportPage : public QObject {
    Q_OBJECT
public:
    // Builds the page into Page; the popup's item takes a drawn route away.
    TTransportPage(TPlentor& Map, TMapUiHost& Host, TFoundObjects& Found, const TModuleSession& Session,
                   TMapPopup& Popup, QWidget& Page, QObject* parent = nullptr);

    QGroupBox* GroupBox_transportPoik = nullptr;
    QRadioButton* RadioB_Tr_Ost = nullptr;
    QRadioButton* RadioB_Tr_Marsh = nullptr;
    QLineEdit* Edit2 = nullptr;                    // a stop name
    QCompleter* ComboBox_poisk_ostan = nullptr;    // its drop-down of names
    QTimer* Timer3 = nullptr;                      // opens that drop-down
    QLineEdit* Edit7 = nullptr;                    // a route number
    QCompleter* ComboBox_poisk_marshrut = nullptr; // its drop-down of numbers
    QTimer* TimerM = nullptr;
    QPushButton* Button_FindTransport = nullptr;
    TFirmListView* RichView_Trans = nullptr;
    TFirmList* TransTable = nullptr;  // what RichView_Trans shows
    TTransportList TransportRowsList; // the same rows with their keys and links
    QTimer* Timer4 = nullptr;         // expands LastTransportRow
    QTimer* Timer5 = nullptr;         // shows the house information of LastTransportRow
    bool TransportListShowsStops = true;
    int LastTransportRow = -1;
    TRouteHighlight HighlightedRoute;
    // Whether the user chose the stop name or route number from the drop-down (exact search).
    bool StopChosenFromList = false;
    bool RouteChosenFromList = false;

    void Button_FindTransportClick();
    void RadioB_Tr_OstClick();
    void RadioB_Tr_MarshClick();
    void RichView_TransRVMouseUp(int Row, Qt::MouseButton Button);
    void RichView_TransJump(const TTransportItem& Link);
    void Timer4Timer();
    void Timer5Timer();
    void ExpandTransportRow(int Row, bool IsStop);
    void ShowDomInfo(int Row);
    // Draws both directions of route direction RouteId on the map.
    void DrawRoute(int RouteId);
    void RestoreRouteHighlight();
    void ScaleRouteHighlight(double Scale);
    void N_PopMap_HideMarshClick();
    // A stop clicked on the map: the list shows its row with its routes, on the transport page.
    void ListStopInTransport(int StopId, const QString& Name);
    // A new module: the list, the drawn route and the search boxes with their drop-downs belong
    // to the one before.
    void ClearTransport();
    void Edit2Change();
    void Edit7Change();
    void Timer3Timer();
    void TimerMTimer();

    // A panel of its own under the search boxes of the search group (the route finder's).
    void addSearchPanel(QWidget* Panel);
    // A new list: rows are appended to TransportRowsList, then shown.
    void startTransportList();
    void showTransportList();
    // A list that found nothing says so in one row, in the interface language (text of Key).
    void noteEmptyList(QStringView Key);
    // The transport of the open module, on the data module's catalogue connection.
    TransportData transportData() const;

signals:
    // The overview picture no longer shows the map as it is.
    void previewOutdated();

private:
    void buildTransportSearch(QWidget* group);
    void connectTransportInput();
    void clearSearchBoxes();
    void showStopOnMap(int StopId);
    TTransportTexts transportTexts() const;

    TPlentor& map_;
    TMapUiHost& host_;
    TFoundObjects& found_;
    const TModuleSession& session_;
    const TLangMessages& lang_; // the session's
    TMapPopup& popup_;
    QVBoxLayout* searchLayout_ = nullptr;
};
