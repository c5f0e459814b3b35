// The advanced search: a floating panel of combined criteria over the firm catalogue, the capture
// of the addresses inside a region drawn on the map, and the district filter that turns a district
// of the map into the firms on its streets. What it finds fills the catalogue list with a history
// record.
#pragma once

#include "catalog/AdvancedSearchQuery.h"
#include "catalog/FeatureQuery.h"
#include "catalog/Raion.h"
#include "map/MapObject.h"

#include <QObject>
#include <QString>

#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
class TCatalogHost;
class TFirmLists;
class TLangMessages;
class TModuleSession;
class TPlentor;

class TAdvancedSearch : public QObject {
    Q_OBJECT
public:
    // The controls go into Panel; Districts is the loader's table, read at each search.
    TAdvancedSearch(QFrame& Panel, TPlentor& Map, TCatalogHost& Host, const TModuleSession& Session,
                    TFirmLists& Lists, const std::vector<TRaion>& Districts);
    ~TAdvancedSearch() override;

    static constexpr int kMaxRegionObjects = 15000;
    static constexpr int kMaxRegionAddresses = 700;

    // ---- The panel ----
    QFrame& Panel_MegaPoisk;
    QLabel* Label5 = nullptr; // "Искать организацию по критериям:"
    QComboBox* ComboBox_MP_Firm = nullptr;
    QComboBox* ComboBox_MP_Adres = nullptr; // the map's streets, typed in upper case
    QLineEdit* Edit_MP_Dom = nullptr;
    QComboBox* DistrictBox = nullptr;
    QLineEdit* Edit_MP_tel = nullptr;
    QLineEdit* kindactedit = nullptr;
    QLineEdit* Edit_Dop = nullptr;
    QLineEdit* Edit_MP_http = nullptr;
    QLineEdit* Edit_MP_mail = nullptr;
    QCheckBox* Check_MP_http = nullptr;
    QCheckBox* Check_MP_mail = nullptr;
    QCheckBox* Check_MP_region = nullptr;
    QPushButton* Button_MP_SelectRegion = nullptr;
    QPushButton* Button_MegaPoisk = nullptr; // "Осуществить поиск"
    QPushButton* Button2 = nullptr;          // "Очистить поля"
    QToolButton* Button_MPHide = nullptr;
    // The own-description search of the panel goes here.
    QWidget* OwnDescriptionArea = nullptr;

    // ---- State ----
    // The addresses of the last captured region, sorted without regard to case once complete.
    std::vector<TRegionAddress> ComboBox1;
    TInstrument ToolBeforeRegion = iPick;
    // "-1" and "," with each firm id of the last district filter.
    QString DistrictFirmIds = QStringLiteral("-1");

    // ---- Handlers ----
    // Toggles the panel; true when it was hidden by this click.
    bool Button_MPShowClick();
    void Button_MPHideClick();
    void Button2Click();
    void Check_MP_regionClick();
    void Button_MP_SelectRegionClick();
    // The region capture of a finished region drawing.
    void MapAfterRegion(const std::vector<int>& SelectedObjects);
    void Button_MegaPoiskClick();
    // The district filter for the district of that name in the loader's table (exactly).
    enum class TDistrictResult { Found, NotOnMap, DatabaseError };
    TDistrictResult getIDFfromRaion(const QString& Name);
    // Enter in any field runs the search; Tab moves by the panel's own order.
    void FieldKeyPress(int Key);
    void FieldKeyUp(QWidget* Field, int Key, Qt::KeyboardModifiers Modifiers);

    // Region mode is on while the street box is disabled.
    bool regionMode() const;
    // The firms the last district filter found.
    const std::vector<int>& districtFirms() const { return districtFirms_; }
    // The loader's lists for the boxes, and empty fields for a new module.
    void setDistrictNames(const QStringList& Names);
    void setStreetNames(const QStringList& Names);
    void Clear();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void build();
    QWidget* next(QWidget* Field, bool Backwards) const;
    TAdvancedCriteria criteria() const;
    // Ends a search: the button works again and the waiting window goes.
    void finish(bool WaitingShown);
    void refuse(const QString& Message, bool WaitingShown);
    // The district criterion; nothing when it stopped the search (the user was told).
    bool resolveDistrict(std::optional<std::vector<int>>& Firms);
    void listResult();
    void hidePanelForMap();

    TPlentor& map_;
    TCatalogHost& host_;
    const TModuleSession& session_;
    const TLangMessages& lang_; // the session's
    TFirmLists& lists_;
    const std::vector<TRaion>& districts_;
    std::vector<int> districtFirms_;
    QString districtError_;
    // The firms found, which the catalogue list is built from.
    TFeatureQuery query_;
};
