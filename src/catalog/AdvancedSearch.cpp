// The advanced search: showing and hiding the panel, region mode and the region capture, the
// search itself and the district filter.
#include "catalog/AdvancedSearch.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogHost.h"
#include "catalog/DataModule.h"
#include "catalog/DistrictFilter.h"
#include "catalog/FirmLists.h"
#include "catalog/LangMessages.h"
#include "catalog/ModuleSession.h"
#include "catalog/ResultHistory.h"
#include "map/Plentor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

TAdvancedSearch::TAdvancedSearch(QFrame& Panel, TPlentor& Map, TCatalogHost& Host,
                                 const TModuleSession& Session, TFirmLists& Lists,
                                 const std::vector<TRaion>& Districts)
    : Panel_MegaPoisk(Panel)
    , map_(Map)
    , host_(Host)
    , session_(Session)
    , lang_(Session.LangMessages)
    , lists_(Lists)
    , districts_(Districts) {
    // The controls are built before the panel is hidden, so the panel starts hidden; every
    // reference passed in must outlive this object.
    build();
    Panel_MegaPoisk.hide();
}

TAdvancedSearch::~TAdvancedSearch() = default;

bool TAdvancedSearch::regionMode() const {
    // Region mode is read from the address box's state, not the check box: entering region mode
    // and an accepted capture both disable it.
    return !ComboBox_MP_Adres->isEnabled();
}

// ---- The panel ----

bool TAdvancedSearch::Button_MPShowClick() {
    // Toggles the panel; true means it was just hidden, false that it was shown.
    if (Panel_MegaPoisk.isVisible()) {
        Panel_MegaPoisk.hide();
        return true;
    }
    Panel_MegaPoisk.show();
    Panel_MegaPoisk.raise();
    return false;
}

void TAdvancedSearch::Button_MPHideClick() {
    Panel_MegaPoisk.hide();
}

void TAdvancedSearch::Button2Click() {
    ComboBox1.clear();
    for (QComboBox* box : {ComboBox_MP_Firm, ComboBox_MP_Adres, DistrictBox}) {
        box->setEditText(QString());
    }
    for (QLineEdit* edit : {Edit_MP_Dom, Edit_MP_tel, Edit_MP_http, Edit_MP_mail, Edit_Dop, kindactedit}) {
        edit->clear();
    }
    Check_MP_http->setChecked(false);
    Check_MP_mail->setChecked(false);
    // Region mode ends either way: unchecking runs the handler, and when the box is already
    // unchecked the handler is called directly, so the address controls are enabled again.
    if (Check_MP_region->isChecked()) {
        Check_MP_region->setChecked(false); // runs its handler
    } else {
        Check_MP_regionClick();
    }
}

void TAdvancedSearch::hidePanelForMap() {
    Panel_MegaPoisk.hide();
    map_.setFocus();
}

void TAdvancedSearch::Check_MP_regionClick() {
    const bool region = Check_MP_region->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox_MP_Adres, DistrictBox, Edit_MP_Dom}) {
        w->setEnabled(!region);
    }
    if (!region) {
        return;
    }
    // The tool is stored only when it is not iRegion already, so checking twice never stores
    // iRegion as the tool to return to.
    if (map_.Instrument() != iRegion) {
        ToolBeforeRegion = map_.Instrument();
    }
    map_.SetInstrument(iRegion);
    // The panel goes and the map takes focus, so the user can draw the region at once.
    hidePanelForMap();
}

void TAdvancedSearch::Button_MP_SelectRegionClick() {
    // Already in the region tool: only the panel is hidden, and the stored tool is kept.
    if (map_.Instrument() == iRegion) {
        Panel_MegaPoisk.hide();
        return;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox_MP_Adres, DistrictBox, Edit_MP_Dom}) {
        w->setEnabled(false);
    }
    ToolBeforeRegion = map_.Instrument();
    map_.SetInstrument(iRegion);
    // Checked after the tool is switched: when the box's handler runs, it sees iRegion and leaves
    // ToolBeforeRegion as stored.
    Check_MP_region->setChecked(true);
    hidePanelForMap();
}

// ---- Region capture ----

void TAdvancedSearch::MapAfterRegion(const std::vector<int>& SelectedObjects) {
    // The earlier capture is dropped first, so a refused capture leaves no addresses, and a region
    // search then gets "adr_no_in_distr".
    ComboBox1.clear();
    // The object limit is checked before any address lookup, and the region tool stays.
    if (int(SelectedObjects.size()) > kMaxRegionObjects) {
        // The tool stays, so the user can draw again.
        host_.showMessage(lang_.value(u"reg_overflow") + u'\n' + lang_.value(u"sel_again"));
        return;
    }
    const TQobMapList& objects = map_.Objects();
    TAdres address;
    for (const int i : SelectedObjects) {
        // Indices outside the map's object list are skipped.
        if (i < 0 || std::size_t(i) >= objects.size()) {
            continue;
        }
        map_.GetObjectAddress(objects[std::size_t(i)], address);
        if (!address.House.isEmpty()) {
            // Each object gives zero, one or two (street, house) pairs, one for each address that
            // has a house.
            ComboBox1.emplace_back(address.Street, address.House);
        }
        // A corner house has its second address.
        if (!address.House1.isEmpty()) {
            ComboBox1.emplace_back(address.Street1, address.House1);
        }
    }
    // The object limit does not bound this count, since a corner house gives two entries; too many
    // addresses clear the capture and keep the tool, as with too many objects.
    if (int(ComboBox1.size()) > kMaxRegionAddresses) {
        host_.showMessage(QStringLiteral("Слишком много адресов.\nВыберите еще раз."));
        ComboBox1.clear();
        return;
    }
    // The tool chosen before the region comes back only when a capture is accepted.
    map_.SetInstrument(ToolBeforeRegion);
    ComboBox_MP_Adres->setEnabled(false);
    Edit_MP_Dom->setEnabled(false);
    // The sort key is "street_house" compared as text regardless of case: ("Main","10") and
    // ("main","2") give "Main_10" before "main_2". The sort is stable, so duplicates stay in
    // capture order.
    const auto entry = [](const TRegionAddress& a) { return a.first + u'_' + a.second; };
    std::stable_sort(ComboBox1.begin(), ComboBox1.end(),
                     [&](const TRegionAddress& a, const TRegionAddress& b) {
                         return QString::compare(entry(a), entry(b), Qt::CaseInsensitive) < 0;
                     });
    Panel_MegaPoisk.show();
    Panel_MegaPoisk.raise();
}

// ---- The search ----

TAdvancedCriteria TAdvancedSearch::criteria() const {
    TAdvancedCriteria c;
    c.Firm = ComboBox_MP_Firm->currentText();
    c.Street = ComboBox_MP_Adres->currentText();
    c.House = Edit_MP_Dom->text();
    c.District = DistrictBox->currentText();
    c.Phone = Edit_MP_tel->text();
    c.Kind = kindactedit->text();
    c.DopInfo = Edit_Dop->text();
    c.Http = Edit_MP_http->text();
    c.Mail = Edit_MP_mail->text();
    c.HasHttp = Check_MP_http->isChecked();
    c.HasMail = Check_MP_mail->isChecked();
    c.Region = Check_MP_region->isChecked();
    return c;
}

// Enables the button again; the waiting indicator is hidden only when the caller says it is shown.
void TAdvancedSearch::finish(bool waitingShown) {
    if (waitingShown) {
        host_.showWaiting(false);
    }
    Button_MegaPoisk->setEnabled(true);
}

// The indicator is hidden before the message so the message is not under it, then finish(false)
// because it is already hidden.
void TAdvancedSearch::refuse(const QString& message, bool waitingShown) {
    if (waitingShown) {
        host_.showWaiting(false);
    }
    host_.showMessage(message);
    finish(false);
}

void TAdvancedSearch::Button_MegaPoiskClick() {
    // A click while the button is disabled, that is while a search is under way, does nothing.
    if (!Button_MegaPoisk->isEnabled()) {
        return;
    }
    lists_.LastListedObjectId = -1;
    Button_MegaPoisk->setEnabled(false);
    TDataModule3* data = session_.Data();
    if (data) {
        // The query's SQL is emptied before any check, so a refused search leaves no earlier
        // statement behind.
        query_.on(*data).setSql(QString());
    }

    const TAdvancedCriteria c = criteria();
    // Refusals come before the waiting indicator is shown, hence false.
    switch (checkAdvancedCriteria(c)) {
    case TAdvancedRefusal::Percent:
        return refuse(QStringLiteral("Поиск,включающий знак % невозможен."), false);
    case TAdvancedRefusal::OneCharacter:
        return refuse(lang_.value(u"more_2_sym"), false);
    case TAdvancedRefusal::NothingAsked:
        return refuse(lang_.value(u"no_cryt"), false);
    case TAdvancedRefusal::None:
        break;
    }

    const bool region = regionMode();
    if (region && ComboBox1.empty()) {
        return refuse(lang_.value(u"adr_no_in_distr"), false);
    }
    // With no data module the search ends without a message, but only after the checks of the
    // criteria.
    if (!data) {
        return finish(false);
    }
    SqlQuery& query = query_.on(*data);
    host_.showWaiting(true);
    const TCatalogData catalogData(data->ADOConnection1, nullptr);
    TAdvancedSearchQuery sql(catalogData, data->ADOConnection1);
    bool prepared = false;
    if (region) {
        prepared = sql.prepareRegion(query, c, ComboBox1);
    } else {
        std::optional<std::vector<int>> districtFirms;
        // The district filter is used only outside region mode, where the district box is enabled.
        if (!c.District.trimmed().isEmpty()) {
            const std::optional<QString> stored = sql.storedDistrictName(c.District);
            // An error is checked before the result, so a failed lookup is reported as a database
            // error, not as a district not found.
            if (!sql.errorString().isEmpty()) {
                host_.showWaiting(false);
                host_.reportDatabaseError(QStringLiteral("не удалось найти район"), sql.errorString());
                return finish(false);
            }
            if (!stored) {
                // A name unknown to the database and a district without a map object get the same
                // message; true because the indicator is up.
                return refuse(QStringLiteral("Район с таким названием не найден!"), true);
            }
            switch (getIDFfromRaion(*stored)) {
            case TDistrictResult::NotOnMap:
                return refuse(QStringLiteral("Район с таким названием не найден!"), true);
            case TDistrictResult::DatabaseError:
                host_.showWaiting(false);
                host_.reportDatabaseError(QStringLiteral("не удалось найти фирмы района"), districtError_);
                return finish(false);
            case TDistrictResult::Found:
                break;
            }
            // nullopt means no district filter; a district with no streets passes an empty set,
            // which is not the same as nullopt.
            districtFirms = districtFirms_;
        }
        prepared = sql.prepareCriteria(query, c, districtFirms);
    }
    if (!prepared || !query.open()) {
        host_.showWaiting(false);
        host_.reportDatabaseError(QStringLiteral("не удалось выполнить расширенный поиск"),
                                  prepared ? query.errorString() : sql.errorString());
        return finish(false);
    }
    host_.showWaiting(false);
    listResult();
    finish(false);
}

void TAdvancedSearch::listResult() {
    TFirmList& table = *lists_.CatalogTable;
    lists_.SpAdressOnMapCatalog.clear();
    lists_.StartList(table, lists_.RichView_Catalog);
    lists_.setFirmCount(0);
    // The list is started and finished even with no rows, so an empty result still replaces what
    // was shown.
    if (SqlQuery& query = query_.on(*session_.Data()); !query.isEmpty()) {
        // The last argument is true when a firm name was typed.
        lists_.CreateSPFirm(table, query, ComboBox_MP_Firm, !ComboBox_MP_Firm->currentText().isEmpty());
        query.close();
    }
    lists_.FinishList(table, lists_.RichView_Catalog);
    // An empty result is a record too.
    lists_.CatalogHistory.RecordCatalogHistory(TResultHistory::kPlainList, QStringLiteral("0"));
}

// ---- The district filter ----

TAdvancedSearch::TDistrictResult TAdvancedSearch::getIDFfromRaion(const QString& Name) {
    // Outputs are reset first, so every return leaves them matching this call; with no firms
    // DistrictFirmIds stays "-1".
    DistrictFirmIds = QStringLiteral("-1");
    districtFirms_.clear();
    districtError_.clear();
    const auto district =
        std::find_if(districts_.begin(), districts_.end(), [&](const TRaion& d) { return d.Name == Name; });
    // Without the district's own object there is no polygon to test against.
    const int index = district == districts_.end() ? -1 : map_.FindObjectById(district->MapId);
    if (index < 0 || index >= map_.ObjectCount()) {
        return TDistrictResult::NotOnMap;
    }
    const QStringList streets = DistrictFilter::StreetsIn(map_, map_.Objects()[std::size_t(index)].nodes());
    // A district whose polygon holds no streets is Found with no firms.
    if (streets.isEmpty()) {
        return TDistrictResult::Found;
    }
    // The data module is expected to exist, as Button_MegaPoiskClick checks before it calls this.
    TDataModule3* data = session_.Data();
    const TCatalogData catalogData(data->ADOConnection1, nullptr);
    TAdvancedSearchQuery sql(catalogData, data->ADOConnection1);
    if (!sql.firmsOnStreets(streets, districtFirms_)) {
        districtError_ = sql.errorString();
        // Cleared again so that a partial fill is never used.
        districtFirms_.clear();
        return TDistrictResult::DatabaseError;
    }
    for (const int id : districtFirms_) {
        // Firm ids 4 and 9 give "-1,4,9".
        DistrictFirmIds += u',' + QString::number(id);
    }
    return TDistrictResult::Found;
}

// ---- What the loader gives ----

void TAdvancedSearch::setDistrictNames(const QStringList& Names) {
    DistrictBox->clear();
    DistrictBox->addItems(Names);
    // The items are replaced and the edit text emptied, so no entry is shown as chosen.
    DistrictBox->setEditText(QString());
}

void TAdvancedSearch::setStreetNames(const QStringList& Names) {
    ComboBox_MP_Adres->clear();
    ComboBox_MP_Adres->addItems(Names);
    ComboBox_MP_Adres->setEditText(QString());
}

void TAdvancedSearch::Clear() {
    // The controls are reset first, then the district filter state, and the panel is hidden last.
    Button2Click();
    DistrictFirmIds = QStringLiteral("-1");
    districtFirms_.clear();
    Panel_MegaPoisk.hide();
}
