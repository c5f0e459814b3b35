// The load screen: the steps of a load, run one per turn of the event loop, and the way back to
// the module menu when one fails.
#include "app/FormLoad.h"

#include "app/AppSettings.h"
#include "app/FormMain.h"
#include "app/FormMenu.h"
#include "app/MainControls.h"
#include "catalog/DataModule.h"
#include "catalog/MorfSearch.h"
#include "catalog/RouteFinder.h"
#include "map/Plentor.h"
#include "map/QobIcon.h"
#include "mapui/RouteFinderPanel.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolders.h"

#include <QAction>
#include <QComboBox>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include <stdexcept>

namespace {

// A step that cannot go on; its text names what failed.
struct TStepError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void stepError(const QString& text) {
    throw TStepError(text.toStdString());
}

// Opens a query of the catalogue, or fails the step naming the query's error.
void openQuery(SqlQuery& q, const QString& sql) {
    q.setSql(sql);
    if (!q.open()) {
        stepError(q.errorString());
    }
}

} // namespace

void TFormLoad::addStep(int progress, const QString& what, std::function<void()> run) {
    steps_.push_back(TStep{progress, what, std::move(run)});
}

void TFormLoad::runNextStep() {
    if (failed_ || next_ >= steps_.size()) {
        return;
    }
    const TStep& step = steps_[next_];
    QElapsedTimer clock;
    clock.start();
    try {
        step.Run();
        StepTimes.push_back(TStepTime{step.What, clock.nsecsElapsed()});
    } catch (const std::exception& error) {
        failLoad(step.What, QString::fromUtf8(error.what()));
        return;
    }
    if (step.Progress >= 0) {
        ProgressBar->setValue(step.Progress);
    }
    ++next_;
    if (next_ < steps_.size()) {
        // The bar and the window repaint before the next step.
        QTimer::singleShot(0, this, &TFormLoad::runNextStep);
    } else {
        emit Finished(true);
    }
}

void TFormLoad::failLoad(const QString& what, const QString& detail) {
    failed_ = true;
    next_ = steps_.size();
    closeHalfOpenModule();
    QString text = FormMain->LangMessages.value(u"load_failed");
    text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + module_.Name + QStringLiteral("\n") + what;
    if (!detail.isEmpty()) {
        text += QStringLiteral(": ") + detail;
    }
    FormMain->ShowMessage(text);
    emit Finished(false);
}

void TFormLoad::closeHalfOpenModule() {
    TFormMain& main = *FormMain;
    main.OpenModule = TOpenModule();
    main.CurrentModuleName.clear();
    DataModule3->ADOConnection1.close();
    DataModule3->QueryZametkaMap.close();
    main.Map->ClearMap();
    main.TreeView1->clear();
    main.TreeView2->clear();
    main.QobIcon1->Clear();
    if (main.WordSearch) {
        main.WordSearch->ClearDocuments();
    }
    main.Districts.clear();
    main.DistrictCount = 0;
    main.FavouriteFirmIds.clear();
    if (FormMenu) {
        // No module to go back to.
        FormMenu->RzBmpButton4->hide();
    }
}

void TFormLoad::LoadCityData() {
    // The steps run from the event loop; see addSteps.
    QTimer::singleShot(0, this, &TFormLoad::runNextStep);
}

void TFormLoad::addSteps() {
    const bool city = module_.Kind == TModuleKind::City;
    addStep(-1, QStringLiteral("DataA/") + module_.Name + QStringLiteral(".dat, .udb"),
            [this] { InitLoadScreen(); });
    addStep(-1, QStringLiteral("baseDistrict"), [this] { stepDistrictBox(); });
    addStep(-1, QStringLiteral("Opt.ini, mapobr.qel"), [this] { stepSavePrevious(); });
    addStep(-1, QStringLiteral("baseSin"), [this] {
        stepTableNames();
        stepSynonyms();
    });
    if (city && module_.Traits.Seminars) {
        addStep(-1, QStringLiteral("AfishaSeminars"), [this] {
            if (Hooks.BuildSeminarsPage &&
                lst->findItems(QStringLiteral("AfishaSeminars"), Qt::MatchFixedString).size()) {
                Hooks.BuildSeminarsPage();
            }
        });
    }
    addStep(-1, QStringLiteral("baseDistrict"), [this] { stepDistricts(); });
    addStep(15, QStringLiteral("mapobr.qel"), [this, city] {
        if (city && Hooks.LoadAfisha) {
            Hooks.LoadAfisha();
        }
        FormMain->LoadMapObr();
    });
    addStep(-1, QStringLiteral("buttons"), [this] { stepButtonsByKind(); });
    addStep(45, module_.Name + QStringLiteral(".qem"), [this] { stepMap(); });
    if (city) {
        addStep(50, module_.Name + QStringLiteral(".qth, .qtb"), [this] { stepTrees(); });
    }
    addStep(55, QStringLiteral("Opt.ini"), [this] { stepCaption(); });
    addStep(60, QStringLiteral("basePb"), [this] { stepBannerPanel(); });
    addStep(70, module_.Name + QStringLiteral(".dmy"), [this] { stepFavourites(); });
    addStep(90, module_.Name + QStringLiteral(".ini"), [this, city] {
        stepFeedbackAddresses();
        if (city && !DataModule3->Table_FV.isActive() && !DataModule3->Table_FV.open()) {
            stepError(DataModule3->Table_FV.errorString());
        }
    });
    addStep(-1, QStringLiteral("baseOpis"), [this] { stepOwnDescriptions(); });
    addStep(93, QStringLiteral("lists"), [this, city] {
        if (Hooks.LinkMiniMap) {
            Hooks.LinkMiniMap();
        }
        if (city && module_.HasNetworks && Hooks.FillNetworksList) {
            Hooks.FillNetworksList();
        }
        if (module_.Traits.NewBuildings && Hooks.FillNewBuildingsList) {
            Hooks.FillNewBuildingsList();
        }
        if (Hooks.FillStreetLists) {
            Hooks.FillStreetLists();
        }
    });
    addStep(-1, QStringLiteral("Libzam.dll"), [this] { stepIconLibraries(); });
    addStep(95, QStringLiteral("map addresses"), [this] {
        FormMain->LayerSwitchScale = module_.Traits.LayerSwitchScale;
        stepTownAsStreet();
        stepTransportGroups();
    });
    addStep(-1, QStringLiteral("notes"), [this] {
        if (Hooks.PlaceNotes) {
            Hooks.PlaceNotes();
        }
    });
    addStep(98, QStringLiteral("baseFirm"), [this] { stepWordIndex(); });
    addStep(-1, QStringLiteral("baseGif"), [this] {
        stepLoadPicture();
        stepSearchBoxes();
    });
    addStep(-1, QStringLiteral("baseV, baseFv"), [this] { FinishCityLoad(); });
    addStep(100, QStringLiteral("Sport.zam"), [this] {
        if (Hooks.HideNetworks) {
            Hooks.HideNetworks();
        }
        stepSportNotes();
        stepDone();
    });
}

void TFormLoad::stepDistrictBox() {
    if (Hooks.ClearMapHighlights) {
        Hooks.ClearMapHighlights();
    }
    for (const char* pane : {"StatusPane2", "StatusPane3"}) {
        if (auto* label = MainControl<QLabel>(QString::fromLatin1(pane))) {
            label->clear();
        }
    }
    ShowMainControl(QStringLiteral("Image_info"), false);
    SqlQuery& q = DataModule3->Query1;
    openQuery(q, QStringLiteral("SELECT name FROM baseDistrict"));
    auto* box = MainControl<QComboBox>(QStringLiteral("DistrictBox"));
    if (box) {
        box->clear();
    }
    for (; !q.eof(); q.next()) {
        if (box) {
            box->addItem(q.fieldByName(u"name").asString());
        }
    }
    q.close();
    if (auto* item = MainControl<QAction>(QStringLiteral("N_PopMap_HideMarsh"))) {
        item->setEnabled(false);
    }
    FormMain->ClearTransport();
}

void TFormLoad::stepSavePrevious() {
    if (FormMenu && FormMenu->RzBmpButton4->isVisible()) {
        // The previous module's settings; a failure was already told to the user.
        FormMain->SaveMapObr();
        FormMain->SaveOptIni();
    }
}

void TFormLoad::stepTableNames() {
    TFormMain& main = *FormMain;
    lst->clear();
    lst->addItems(DataModule3->ADOConnection1.tableNames());
    main.CourtDistrictCity = module_.Traits.CourtDistricts;
    main.SynonymTableExists = DataModule3->ADOConnection1.hasTable(u"baseSin");
    main.CourtTableExists = DataModule3->ADOConnection1.hasTable(u"baseSud");
}

void TFormLoad::stepSynonyms() {
    TFormMain& main = *FormMain;
    main.SynonymNames.clear();
    main.SynonymFirmIds.clear();
    if (!main.SynonymTableExists) {
        return;
    }
    SqlQuery& q = DataModule3->Query1;
    openQuery(q, QStringLiteral("SELECT Name, IDF FROM baseSin"));
    for (; !q.eof(); q.next()) {
        main.SynonymNames += q.fieldByName(u"Name").asString() + QLatin1Char(',');
        main.SynonymFirmIds.push_back(q.fieldByName(u"IDF").asInteger());
    }
    q.close();
}

void TFormLoad::stepDistricts() {
    TFormMain& main = *FormMain;
    Label1->setText(QLocale::system().toString(module_.DataDate, QLocale::ShortFormat));
    if (auto* label = MainControl<QLabel>(QStringLiteral("StatusPane1"))) {
        label->clear();
    }
    SqlQuery& q = DataModule3->Query1;
    openQuery(q, QStringLiteral("SELECT id, name FROM baseDistrict"));
    main.Districts.clear();
    // An empty table still gives one entry: the district lists rely on it.
    do {
        main.Districts.push_back(TRaion{q.eof() ? QString() : q.fieldByName(u"name").asString(),
                                        q.eof() ? 0 : q.fieldByName(u"id").asInteger()});
        q.next();
    } while (!q.eof());
    q.close();
    main.DistrictCount = int(main.Districts.size());
}

void TFormLoad::stepButtonsByKind() {
    TFormMain& main = *FormMain;
    const bool city = module_.Kind == TModuleKind::City;
    ShowMainControl(QStringLiteral("Button_Naprav"), city && module_.Traits.TrafficDirections);
    for (const char* name :
         {"Button_Rotate1", "Button_Rotate2", "Button_3D", "Button_MPShow", "Edit_poisk_dom", "Label_dom",
          "Button_Catal", "Button_Poisk", "Button_Izbran", "Panel_Bottom1", "Button_Biz"}) {
        ShowMainControl(QString::fromLatin1(name), city);
    }
    ShowMainControl(QStringLiteral("Button_LAN"), city && module_.HasNetworks);
    ShowMainControl(QStringLiteral("Button_Transport"), city && module_.HasTransport);
    ShowMainControl(QStringLiteral("Button_megafon"), !city);
    ShowMainControl(QStringLiteral("Button_MFind"), !city);
    if (!city) {
        if (QWidget* w = MainControl(QStringLiteral("Button_megafon"))) {
            w->move(70, 0);
        }
        if (QWidget* w = MainControl(QStringLiteral("Button_MFind"))) {
            w->move(10, 0);
        }
        ShowMainControl(QStringLiteral("Panel_catalog"), false);
        ShowMainControl(QStringLiteral("Panel_MegaPoisk"), false);
    }
    ShowMainControl(QStringLiteral("ButtonSpecFirm"), false);
    ShowMainControl(QStringLiteral("Novostroy_button"), false);
    if (QWidget* w = MainControl(QStringLiteral("Button_sglag"))) {
        w->move(w->x(), city ? 410 : 308);
    }
    if (QWidget* w = MainControl(QStringLiteral("RzBmpZametkaMap"))) {
        w->move(city ? 107 : 40, w->y());
    }
    main.Map->Options().SetMinScaleIcon(city ? 1.0 : 0.05);
    main.MinMapScale = city ? 0.5f : 0.005f;
}

void TFormLoad::stepMap() {
    TFormMain& main = *FormMain;
    if (main.DecryptMap(module_.Path + QStringLiteral(".qem")) != TModuleFileResult::Loaded) {
        stepError(QString());
    }
    const bool court = main.CourtDistrictCity && main.CourtTableExists;
    if (court && Hooks.ShowCourtDistricts) {
        Hooks.ShowCourtDistricts();
    }
    if (auto* item = MainControl<QAction>(QStringLiteral("N27"))) {
        item->setVisible(court);
        item->setEnabled(false);
    }
}

void TFormLoad::stepTrees() {
    TFormMain& main = *FormMain;
    if (main.DecryptSuperTree1(module_.Path + QStringLiteral(".qth")) != TModuleFileResult::Loaded ||
        main.DecryptSuperTree2(module_.Path + QStringLiteral(".qtb")) != TModuleFileResult::Loaded) {
        stepError(QString());
    }
    main.TreeView1->collapseAll();
}

void TFormLoad::stepCaption() {
    TFormMain& main = *FormMain;
    main.setWindowTitle(
        main.LangMessages.value(u"iss") + QLatin1Char(' ') + module_.Name + QStringLiteral(" (") +
        QLocale::system().toString(module_.DataDate, QLocale::ShortFormat) + QLatin1Char(')'));
    const int bhp = IniFile(main.OptIniFile()).readInteger(u"Opt", u"BHP", 1);
    if (QWidget* w = MainControl(QStringLiteral("Button_HidePanel"))) {
        w->setProperty("Tag", bhp != 0 ? 0 : 1);
    }
}

void TFormLoad::stepBannerPanel() {
    SqlTable& table = DataModule3->Table_PB;
    table.close();
    if (!table.open()) {
        stepError(table.errorString());
    }
    const QByteArray gif = table.isEmpty() ? QByteArray() : table.fieldByName(u"Gif").asBytes();
    if (gif.isEmpty()) {
        return;
    }
    QPixmap picture;
    auto* panel = MainControl<QLabel>(QStringLiteral("Baner_Panel"));
    if (!picture.loadFromData(gif)) {
        // The load goes on without the banner.
        FormMain->ShowMessage(QStringLiteral("Неверный формат изображения!"));
        return;
    }
    if (panel) {
        panel->setPixmap(picture);
        panel->show();
    }
}

void TFormLoad::stepFavourites() {
    TFormMain& main = *FormMain;
    main.FavouriteFirmIds.clear();
    if (module_.Kind != TModuleKind::City) {
        return;
    }
    QFile file(module_.FavouritesFile());
    // No file: no favourites yet.
    if (file.open(QIODevice::ReadOnly)) {
        QDataStream in(&file);
        in.setByteOrder(QDataStream::LittleEndian);
        // A trailing partial id is left out.
        for (qint64 n = file.size() / 4; n > 0; --n) {
            qint32 id = 0;
            in >> id;
            main.FavouriteFirmIds.push_back(id);
        }
    }
    if (Hooks.LoadFavourites) {
        Hooks.LoadFavourites();
    }
}

void TFormLoad::stepFeedbackAddresses() {
    TFormMain& main = *FormMain;
    const IniFile ini(module_.Path + QStringLiteral(".ini"));
    main.FeedbackAddresses.clear();
    for (const char* key : {"map_error", "db_error", "app_error", "wishes"}) {
        const QString k = QString::fromLatin1(key);
        main.FeedbackAddresses << k + QLatin1Char('=') +
                                      ini.readString(u"e_mail", k, AppSettings::kFeedbackAddress);
    }
    main.routeFinderPanel().TransferStops = RouteFinder::TransferStopsOf(ini, module_.Name);
}

void TFormLoad::stepOwnDescriptions() {
    SqlQuery& user = DataModule3->QueryZametkaMap;
    user.setSql(QStringLiteral("SELECT IDF FROM baseOpis"));
    if (!user.open()) {
        stepError(user.errorString());
    }
    QStringList ids{QStringLiteral("-1")};
    for (; !user.eof(); user.next()) {
        ids << QString::number(user.fieldByName(u"IDF").asLargeInt());
    }
    user.close();
    if (ids.size() == 1) {
        return;
    }
    SqlQuery& q = DataModule3->Query1;
    q.setSql(QStringLiteral("UPDATE baseFirm SET MyOpis='boo' WHERE IDF IN (") + ids.join(QLatin1Char(',')) +
             QLatin1Char(')'));
    if (!q.execSql()) {
        stepError(q.errorString());
    }
}

void TFormLoad::stepIconLibraries() {
    TFormMain& main = *FormMain;
    main.QobIcon1->Clear();
    // A module without icon libraries draws its notes with the built-in icon.
    main.QobIcon1->LoadLibrary(module_.Path + QStringLiteral(".dll"));
    main.QobIcon1->LoadLibrary(main.ProgramDir + QStringLiteral("Libzam.dll"));
}

void TFormLoad::stepTownAsStreet() {
    if (!module_.Traits.TownAsStreet) {
        return;
    }
    TPlentor& map = *FormMain->Map;
    for (int i = 0; i < map.ObjectCount(); ++i) {
        map.EditObject(i);
        if (!map.CurrentAddress.Town.isEmpty()) {
            map.CurrentAddress.Street = map.CurrentAddress.Town;
            map.PostObject();
        }
    }
}

void TFormLoad::stepTransportGroups() {
    const bool routes = module_.Traits.RouteFinder || !FormMain->routeFinderPanel().TransferStops.empty();
    if (QWidget* w = MainControl(QStringLiteral("Novostroy_button"))) {
        w->setVisible(module_.Traits.NewBuildings);
        w->setEnabled(module_.Traits.NewBuildings);
    }
    ShowMainControl(QStringLiteral("GroupBox1"), routes);
    if (QWidget* w = MainControl(QStringLiteral("GroupBox_transportPoik"))) {
        w->setFixedHeight(routes ? 165 : 80);
    }
}

void TFormLoad::stepWordIndex() {
    SearchEngine* index = FormMain->WordSearch.get();
    if (!index) {
        return;
    }
    SqlQuery& q = DataModule3->Query1;
    // Only the columns the index reads: the firms' pictures stay in the database.
    q.setSql(QStringLiteral("SELECT IDF, keywords, DopInfo FROM baseFirm"));
    q.setForwardOnly(true);
    const bool opened = q.open();
    q.setForwardOnly(false);
    if (!opened) {
        stepError(q.errorString());
    }
    index->ClearDocuments();
    for (int n = 0; !q.eof(); q.next(), ++n) {
        QString text = q.fieldByName(u"keywords").asString();
        const QString extra = q.fieldByName(u"DopInfo").asString();
        if (!extra.isEmpty()) {
            text += QLatin1Char(' ') + extra;
        }
        index->AddDocument(text, n, q.fieldByName(u"IDF").asInteger());
    }
    q.close();
}

void TFormLoad::stepLoadPicture() {
    // A picture that cannot be had leaves the picture box empty.
    loadPicture_.clear();
    SqlQuery& q = DataModule3->Query1;
    q.setSql(QStringLiteral("SELECT Gif FROM baseGif ORDER BY random() LIMIT 1"));
    if (q.open() && !q.eof()) {
        loadPicture_ = q.fieldByName(u"Gif").asBytes();
    }
    q.close();
}

void TFormLoad::stepSearchBoxes() {
    if (Hooks.ClearSearchBoxes) {
        Hooks.ClearSearchBoxes();
    }
    for (const char* name : {"Edit_ost1", "Edit_ost2"}) {
        if (auto* box = MainControl<QLineEdit>(QString::fromLatin1(name))) {
            box->setText(QStringLiteral("<- нажмите и выберите остановку"));
            box->home(false); // the box is narrower than its text: show where it begins
            box->setProperty("Tag", 0);
        }
    }
    for (const char* name : {"Button_ost1", "Button_ost2"}) {
        if (auto* b = MainControl<QPushButton>(QString::fromLatin1(name))) {
            b->setChecked(false);
        }
    }
}

void TFormLoad::stepSportNotes() {
    if (!module_.Traits.SportNotes || !Hooks.ImportNotesFile) {
        return;
    }
    const QString file = FormMain->ProgramDir + QStringLiteral("DataA/Sport.zam");
    const QFileInfo info(file);
    if (!info.exists()) {
        return;
    }
    // The program folder may be read-only: the import is recorded, so that it happens once.
    IniFile done(FormMain->UserDataDir + QStringLiteral("imports.ini"));
    const QString stamp = QString::number(info.size()) + QLatin1Char('/') +
                          QString::number(info.lastModified().toSecsSinceEpoch());
    if (done.readString(u"notes", module_.Name, QString()) == stamp) {
        return;
    }
    if (Hooks.ImportNotesFile(file)) {
        ProgramFolders::makeFolder(FormMain->UserDataDir);
        done.writeString(u"notes", module_.Name, stamp);
        done.updateFile();
        QFile::remove(file);
    }
}

void TFormLoad::stepDone() {
    TFormMain& main = *FormMain;
    main.OpenModule = module_;
    if (auto* view = MainControl<QLabel>(QStringLiteral("ImageView"))) {
        QPixmap picture;
        if (picture.loadFromData(loadPicture_)) {
            view->setPixmap(picture);
        }
    }
    if (module_.Kind == TModuleKind::Region) {
        if (auto* b = MainControl<QPushButton>(QStringLiteral("Button_MFind"))) {
            b->click();
        }
    }
    if (FormMenu) {
        FormMenu->RzBmpButton4->show();
    }
    Button_Next->show();
    Button_Next->setFocus();
}
