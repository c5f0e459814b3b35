// A timetable page of a region module: intercity buses (by number, or by the settlements of
// departure and arrival and a day) or suburban trains (by stations and a day). The list opens a
// number into its runs and a run or train into its stops; a stop is shown and a run's route
// marked on the second map control.
#pragma once

#include "catalog/IntercityData.h"
#include "map/MapColor.h"
#include "mapui/IntercityList.h"

#include <QObject>

#include <functional>

class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;
class QWidget;
class TFirmList;
class TFirmListView;
class TIntercityBox;
class TLangMessages;
class TModuleSession;
class TMapUiHost;
class TSecondMap;
struct TTransportItem;

class TIntercityPage : public QObject {
    Q_OBJECT
public:
    // Builds the page into Page; the bus page's controls and timers are named as the bus page's,
    // the train page's as the train page's.
    TIntercityPage(TIntercityKind Kind, TSecondMap& Map2, TMapUiHost& Host, const TModuleSession& Session,
                   QWidget& Page, QObject* parent = nullptr);
    ~TIntercityPage() override;

    const TIntercityKind Kind;
    QGroupBox* SearchGroup = nullptr;
    QRadioButton* RzRadioButton2 = nullptr; // the bus page: "По номеру"
    QRadioButton* RzRadioButton3 = nullptr; // the bus page: "По населенным пунктам"
    QLabel* LabelNumber = nullptr;          // "Номер маршрута"
    TIntercityBox* NumberBox = nullptr;     // EditN, ComboBoxN, Timer9 (the bus page)
    TIntercityBox* FromBox = nullptr;       // Edit_Most1 / Edit_POst1
    TIntercityBox* ToBox = nullptr;         // Edit_Most2 / Edit_POst2
    QToolButton* PickFrom = nullptr;        // Button_Most1 / Button_Post1: the next click on Map2 picks
    QToolButton* PickTo = nullptr;          // Button_Most2 / Button_Post2
    QDateEdit* DateTimePicker = nullptr;    // DateTimePicker1 / DateTimePicker2
    QPushButton* Button_Find = nullptr;     // Button_FindMTransport / Button_FindPTransport
    TFirmListView* RichView = nullptr;      // RichView_MTrans / RichView_PTrans
    TFirmList* Table = nullptr;             // what RichView shows
    TIntercityList Rows;                    // the same rows with their hidden cells
    QTimer* ExpandTimer = nullptr;          // Timer10 / Timer15: opens LastRow after the click
    int LastRow = -1;
    // The current list colour 1 of the options, for the rows a search finds.
    std::function<TColor()> ListColour;

    void Button_FindClick();
    void RzRadioButton2Click();
    void RzRadioButton3Click();
    void RVMouseUp(int Row, Qt::MouseButton Button);
    void Jump(const TTransportItem& Link);
    void ExpandTimerTimer();
    // A settlement or station clicked on the second map: its name, put into the box whose pick
    // button is down; empty when it has none.
    QString PlacePicked(int Id);
    // A new module: the lists and the boxes belong to the one before.
    void Clear();

private:
    void buildSearch(QWidget& page);
    void placeControls(bool byNumber);
    void showRows();
    void toggleRun(int Row);
    IntercityData data() const;
    void reportError(const IntercityData& d, const char* what);

    TSecondMap& map2_;
    TMapUiHost& host_;
    const TModuleSession& session_;
    const TLangMessages& lang_;     // the session's
    QList<QWidget*> placeControls_; // the controls of the search by settlements
};
