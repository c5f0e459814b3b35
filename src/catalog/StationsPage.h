// The extra page: the module's railway stations shown on the map, the button that lists the firms
// with an own description, and the name search for the objects of the nature reserve, in three
// folding groups.
#pragma once

#include "catalog/Stations.h"

#include <QObject>

#include <vector>

class QLineEdit;
class QPushButton;
class QToolBox;
class QTreeWidget;
class QWidget;
class TCatalogHost;
class TFoundOnMap;
class TLangMessages;
class TModuleSession;
class TNameDropDown;
class TPlentor;

class TStationsPage : public QObject {
    Q_OBJECT
public:
    // Builds the page into Page.
    TStationsPage(QWidget& Page, TPlentor& Map, TFoundOnMap& Found, TCatalogHost& Host,
                  const TModuleSession& Session, QObject* parent = nullptr);
    ~TStationsPage() override;

    QToolBox* GroupBar_Dop1 = nullptr;
    QWidget* RzGroup1 = nullptr;      // "Поиск Ж/Д станций"
    QWidget* RzGroup3 = nullptr;      // "Собственные описания"
    QWidget* RzGroup2 = nullptr;      // the reserve's objects
    QTreeWidget* ListView1 = nullptr; // the stations, each with its map object id
    QPushButton* Button_DopSt1 = nullptr;
    QPushButton* Button8 = nullptr; // "Все фирмы с описанием": the window wires it
    QLineEdit* Edit6 = nullptr;
    TNameDropDown* ComboBox4 = nullptr; // the names for Edit6, reopened by its timer Timer16
    QPushButton* Button_SFind = nullptr;

    // The map object id a station row keeps.
    static constexpr int kMapIdRole = 0x0100; // Qt::UserRole

    // A module was loaded: its stations, and an empty name box.
    void setStations(const std::vector<TStation>& Stations);

    void ListView1Change();
    void ListView1DblClick();
    void ListView1KeyPress(int Key);
    void Button_DopSt1Click();
    void Edit6Change();
    void Timer16Timer();
    void Button_SFindClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clickShowStation();
    // Centres the map on the object and makes it blink.
    void showObject(int Index);

    TPlentor& map_;
    TFoundOnMap& found_;
    TCatalogHost& host_;
    const TModuleSession& session_;
    const TLangMessages& lang_; // the session's
};
