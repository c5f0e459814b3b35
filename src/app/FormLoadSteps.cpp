// The load screen: the steps of a load, run one per turn of the event loop, and the way back to
// the module menu when one fails.
#include "app/FormLoad.h"

#include "app/AppSettings.h"
#include "catalog/DataModule.h"
#include "catalog/LangMessages.h"
#include "catalog/ModuleSession.h"
#include "catalog/MorfSearch.h"
#include "catalog/QuickSearchQueries.h"
#include "catalog/RouteFinder.h"
#include "map/Plentor.h"
#include "map/QobIcon.h"
#include "mapui/RouteFinderPanel.h"
#include "platform/IniFile.h"

#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>

#include <stdexcept>
#include <utility>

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
        throw TLoadDatabaseError(q.errorString());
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
    inStep_ = true;
    try {
        step.Run();
        StepTimes.push_back(TStepTime{step.What, clock.nsecsElapsed()});
    } catch (const TLoadDatabaseError& error) {
        inStep_ = false;
        qWarning().noquote() << "database:" << step.What << "-" << QString::fromStdString(error.what());
        failLoad(step.What, QStringLiteral("ошибка при обращении к базе данных"));
        return;
    } catch (const std::exception& error) {
        inStep_ = false;
        failLoad(step.What, QString::fromUtf8(error.what()));
        return;
    }
    inStep_ = false;
    if (std::exchange(cancelAsked_, false)) {
        cancelLoad();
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
    QString text = lang_.value(u"load_failed");
    text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + loaded_.Module.Name + QStringLiteral("\n") +
            what;
    if (!detail.isEmpty()) {
        text += QStringLiteral(": ") + detail;
    }
    host_.showMessage(text);
    emit Finished(false);
}

void TFormLoad::cancelLoad() {
    failed_ = true;
    next_ = steps_.size();
    closeHalfOpenModule();
    emit Finished(false);
}

void TFormLoad::reject() {
    Timer1.stop();
    if (Button_Next->isVisible()) {
        Button_NextClick();
        return;
    }
    if (Loading()) {
        if (inStep_) {
            // Whatever the step let through: the load stops once the step is done.
            cancelAsked_ = true;
            return;
        }
        cancelLoad();
    }
    if (isVisible()) {
        QDialog::reject();
    }
}

void TFormLoad::closeHalfOpenModule() {
    // A load stopped before its first step still saves what the module being left holds.
    stepSavePrevious();
    moduleOpen_ = false;
    data_.ADOConnection1.close();
    data_.QueryZametkaMap.close();
    map_.ClearMap();
    if (TQobIcon* icons = map_.QobMapIcon()) {
        icons->Clear();
    }
    dropWordIndexBuild();
    if (SearchEngine* index = session_.WordSearch.get()) {
        index->ClearDocuments();
    }
    host_.forgetModule();
    // No module to go back to.
    emit moduleOpenChanged(false);
}

void TFormLoad::addSteps() {
    const TOpenModule& module = loaded_.Module;
    const bool city = module.Kind == TModuleKind::City;
    // The module being left keeps its settings whatever happens to the new one.
    addStep(-1, QStringLiteral("Opt.ini, mapobr.qel"), [this] { stepSavePrevious(); });
    const QString workFolder = lang_.value(u"work_folder");
    addStep(-1, workFolder.isEmpty() ? QStringLiteral("Рабочая папка программы") : workFolder,
            [this] { stepWorkFolder(); });
    addStep(-1, QStringLiteral("DataA/") + module.Name + QStringLiteral(".dat, .udb"), [this] {
        InitLoadScreen();
        startWordIndex();
    });
    addStep(-1, QStringLiteral("baseDistrict"), [this] { stepDistrictBox(); });
    addStep(-1, QStringLiteral("baseSin"), [this] {
        stepTableNames();
        stepSynonyms();
    });
    if (city && module.Traits.Seminars) {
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
        host_.loadAppearance();
    });
    addStep(-1, QStringLiteral("scale limits"), [this] { stepScaleLimits(); });
    addStep(45, module.Name + QStringLiteral(".qem"), [this] { stepMap(); });
    if (city) {
        addStep(50, module.Name + QStringLiteral(".qth, .qtb"), [this] { stepTrees(); });
    }
    addStep(55, QStringLiteral("Opt.ini"), [this] { stepPanelFold(); });
    addStep(60, QStringLiteral("basePb"), [this] { stepBannerPanel(); });
    addStep(70, module.Name + QStringLiteral(".dmy"), [this] { stepFavourites(); });
    addStep(90, module.Name + QStringLiteral(".ini"), [this, city] {
        stepFeedbackAddresses();
        if (city && !data_.Table_FV.isActive() && !data_.Table_FV.open()) {
            throw TLoadDatabaseError(data_.Table_FV.errorString());
        }
    });
    addStep(-1, QStringLiteral("baseOpis"), [this] { stepOwnDescriptions(); });
    addStep(93, QStringLiteral("lists"), [this, city] { stepLists(city); });
    addStep(-1, QStringLiteral("Libzam.dll"), [this] { stepIconLibraries(); });
    addStep(95, QStringLiteral("map addresses"), [this] {
        loaded_.LayerSwitchScale = loaded_.Module.Traits.LayerSwitchScale;
        stepTownAsStreet();
    });
    addStep(-1, QStringLiteral("notes"), [this] {
        if (Hooks.PlaceNotes) {
            Hooks.PlaceNotes();
        }
    });
    addStep(98, QStringLiteral("baseFirm"), [this] {
        stepWordIndex();
        TQuickSearchQueries::prepareAddressKeys(data_.ADOConnection1);
    });
    addStep(-1, QStringLiteral("baseGif"), [this] { stepLoadPicture(); });
    addStep(-1, QStringLiteral("baseV, baseFv"), [this] { FinishCityLoad(); });
    addStep(100, QStringLiteral("Sport.zam"), [this] {
        stepSportNotes();
        stepDone();
    });
}

void TFormLoad::stepWorkFolder() {
    const QString reason = Hooks.MakeWorkFolder ? Hooks.MakeWorkFolder() : QString();
    folders_ = host_.runFolders();
    // Without its own folder the load would empty one that is not the program's.
    if (folders_.Temp.isEmpty() || !QDir::isAbsolutePath(folders_.Temp)) {
        stepError(reason.isEmpty() ? QStringLiteral("её не удалось создать") : reason);
    }
}

void TFormLoad::stepDistrictBox() {
    SqlQuery& q = query_;
    openQuery(q, QStringLiteral("SELECT name FROM baseDistrict"));
    loaded_.DistrictBoxNames.clear();
    for (; !q.eof(); q.next()) {
        loaded_.DistrictBoxNames << q.fieldByName(u"name").asString();
    }
    q.close();
}

void TFormLoad::stepSavePrevious() {
    // Once per load, before anything of the module being left is closed; the host tells the
    // user what could not be written.
    if (std::exchange(previousModuleOpen_, false)) {
        host_.saveModuleSettings();
    }
}

void TFormLoad::stepTableNames() {
    lst->clear();
    lst->addItems(data_.ADOConnection1.tableNames());
    loaded_.CourtDistrictCity = loaded_.Module.Traits.CourtDistricts;
    loaded_.SynonymTableExists = data_.ADOConnection1.hasTable(u"baseSin");
    loaded_.CourtTableExists = data_.ADOConnection1.hasTable(u"baseSud");
}

void TFormLoad::stepSynonyms() {
    loaded_.SynonymNames.clear();
    loaded_.SynonymFirmIds.clear();
    if (!loaded_.SynonymTableExists) {
        return;
    }
    SqlQuery& q = query_;
    openQuery(q, QStringLiteral("SELECT Name, IDF FROM baseSin"));
    for (; !q.eof(); q.next()) {
        loaded_.SynonymNames += q.fieldByName(u"Name").asString() + QLatin1Char(',');
        loaded_.SynonymFirmIds.push_back(q.fieldByName(u"IDF").asInteger());
    }
    q.close();
}

void TFormLoad::stepDistricts() {
    Label1->setText(lang_.dateText(loaded_.Module.DataDate));
    SqlQuery& q = query_;
    openQuery(q, QStringLiteral("SELECT id, name FROM baseDistrict"));
    std::vector<TRaion>& districts = loaded_.Districts;
    districts.clear();
    // An empty table still gives one entry: the district lists rely on it.
    do {
        districts.push_back(TRaion{q.eof() ? QString() : q.fieldByName(u"name").asString(),
                                   q.eof() ? 0 : q.fieldByName(u"id").asInteger()});
        q.next();
    } while (!q.eof());
    q.close();
}

void TFormLoad::stepScaleLimits() {
    const bool city = loaded_.IsCity();
    map_.Options().SetMinScaleIcon(city ? 1.0 : 0.05);
    loaded_.MinMapScale = city ? 0.5f : 0.005f;
}

void TFormLoad::stepMap() {
    const auto progress = [this](int position) { ProgressBar->setValue(position); };
    if (host_.readModuleMap(loaded_.Module.Path + QStringLiteral(".qem"), progress) !=
        TModuleFileResult::Loaded) {
        stepError(QString());
    }
    if (loaded_.CourtDistrictCity && loaded_.CourtTableExists && Hooks.ResetCourtDistricts) {
        Hooks.ResetCourtDistricts();
    }
}

void TFormLoad::stepTrees() {
    const TModuleFileResult result = host_.readRubricTrees(loaded_.Module.Path);
    if (result == TModuleFileResult::FormatError) {
        stepError(QStringLiteral("файл повреждён: в нём не дерево рубрик"));
    }
    if (result != TModuleFileResult::Loaded) {
        stepError(QString());
    }
}

void TFormLoad::stepPanelFold() {
    const int bhp = IniFile(host_.settingsFile(QStringLiteral("Opt.ini"))).readInteger(u"Opt", u"BHP", 1);
    loaded_.HidePanelTag = bhp != 0 ? 0 : 1;
}

void TFormLoad::stepBannerPanel() {
    SqlTable& table = data_.Table_PB;
    table.close();
    if (!table.open()) {
        throw TLoadDatabaseError(table.errorString());
    }
    loaded_.BannerPanelPicture.clear();
    const QByteArray gif = table.isEmpty() ? QByteArray() : table.fieldByName(u"Gif").asBytes();
    if (gif.isEmpty()) {
        return;
    }
    QPixmap picture;
    if (!picture.loadFromData(gif)) {
        // The load goes on without the banner.
        host_.showMessage(QStringLiteral("Неверный формат изображения!"));
        return;
    }
    loaded_.BannerPanelPicture = gif;
}

void TFormLoad::stepFavourites() {
    std::vector<qint32>& ids = loaded_.FavouriteFirmIds;
    ids.clear();
    if (!loaded_.IsCity()) {
        return;
    }
    QFile file(host_.settingsFile(QStringLiteral("DataA/") + loaded_.Module.Name + QStringLiteral(".dmy")));
    // No file: no favourites yet.
    if (file.open(QIODevice::ReadOnly)) {
        QDataStream in(&file);
        in.setByteOrder(QDataStream::LittleEndian);
        // A trailing partial id is left out.
        for (qint64 n = file.size() / 4; n > 0; --n) {
            qint32 id = 0;
            in >> id;
            ids.push_back(id);
        }
    }
}

void TFormLoad::stepFeedbackAddresses() {
    const IniFile ini(loaded_.Module.Path + QStringLiteral(".ini"));
    loaded_.FeedbackAddresses.clear();
    for (const char* key : {"map_error", "db_error", "app_error", "wishes"}) {
        const QString k = QString::fromLatin1(key);
        loaded_.FeedbackAddresses << k + QLatin1Char('=') +
                                         ini.readString(u"e_mail", k, AppSettings::sites().Feedback);
    }
    loaded_.TransferStops = RouteFinder::TransferStopsOf(ini, loaded_.Module.Name);
    loaded_.Stations = StationsOf(ini, loaded_.Module.Name);
}

void TFormLoad::stepOwnDescriptions() {
    SqlQuery& user = data_.QueryZametkaMap;
    user.setSql(QStringLiteral("SELECT IDF FROM baseOpis"));
    if (!user.open()) {
        throw TLoadDatabaseError(user.errorString());
    }
    QStringList ids{QStringLiteral("-1")};
    QSet<int> marks;
    for (; !user.eof(); user.next()) {
        const qint64 id = user.fieldByName(u"IDF").asLargeInt();
        ids << QString::number(id);
        marks.insert(int(id));
    }
    user.close();
    if (ids.size() == 1) {
        return;
    }
    QString why = QStringLiteral("файл только для чтения");
    if (!data_.ADOConnection1.isReadOnly()) {
        SqlQuery& q = query_;
        q.setSql(QStringLiteral("UPDATE baseFirm SET MyOpis='boo' WHERE IDF IN (") +
                 ids.join(QLatin1Char(',')) + QLatin1Char(')'));
        if (q.execSql()) {
            return;
        }
        why = q.errorString();
    }
    // The marks are worked out again at every load: a catalogue that cannot take them keeps the
    // module open, the lists read them from memory, and the exit says they were not stored.
    data_.SessionOwnMarks = marks;
    loaded_.SessionOnly << data_.ADOConnection1.dataSource() +
                               QStringLiteral(": отметки своих описаний фирм (только до конца работы; ") +
                               why + QLatin1Char(')');
}

void TFormLoad::stepLists(bool city) {
    if (Hooks.LinkMiniMap) {
        Hooks.LinkMiniMap();
    }
    if (city && loaded_.Module.HasNetworks && Hooks.FillNetworksList) {
        Hooks.FillNetworksList();
    }
    if (loaded_.Module.Traits.NewBuildings && Hooks.FillNewBuildingsList) {
        Hooks.FillNewBuildingsList();
    }
}

void TFormLoad::stepIconLibraries() {
    TQobIcon* icons = map_.QobMapIcon();
    if (!icons) {
        return;
    }
    icons->Clear();
    // Without its icon libraries a module draws its notes and flags from the built-in set; the
    // user hears of it once, with the files named.
    QStringList unread;
    for (const QString& file :
         {loaded_.Module.Path + QStringLiteral(".dll"), folders_.Program + QStringLiteral("Libzam.dll")}) {
        if (!icons->LoadLibrary(file)) {
            unread << QDir::toNativeSeparators(file) + QStringLiteral(" (") +
                          icons->ErrorString().section(QStringLiteral(": "), -1) + u')';
        }
    }
    if (!unread.isEmpty()) {
        host_.showMessage(QStringLiteral("Не удалось прочитать библиотеку значков: ") +
                          unread.join(QStringLiteral(", ")) +
                          QStringLiteral(". Заметки и флажки на карте показаны значками по умолчанию."));
    }
}

void TFormLoad::stepTownAsStreet() {
    if (!loaded_.Module.Traits.TownAsStreet) {
        return;
    }
    for (int i = 0; i < map_.ObjectCount(); ++i) {
        map_.EditObject(i);
        if (!map_.CurrentAddress.Town.isEmpty()) {
            map_.CurrentAddress.Street = map_.CurrentAddress.Town;
            map_.PostObject();
        }
    }
}

void TFormLoad::stepLoadPicture() {
    // The rotation starts from a random banner, shown at once; a picture that cannot be had
    // leaves the picture box empty.
    loaded_.LoadPicture.clear();
    SqlTable& banners = data_.Table_gif;
    if (!banners.isActive() && !banners.open()) {
        return;
    }
    const int count = banners.recordCount();
    if (count <= 0) {
        return;
    }
    banners.setRecNo(int(QRandomGenerator::global()->bounded(count)) + 1);
    loaded_.LoadPicture = banners.fieldByName(u"Gif").asBytes();
}

void TFormLoad::stepSportNotes() {
    const TOpenModule& module = loaded_.Module;
    if (!module.Traits.SportNotes || !Hooks.ImportNotesFile) {
        return;
    }
    const QString file = folders_.Program + QStringLiteral("DataA/Sport.zam");
    const QFileInfo info(file);
    if (!info.exists()) {
        return;
    }
    // The program folder may be read-only, so the file may stay: each outcome is recorded beside
    // the module's user database, the installation's own, and the same file is not tried again.
    // Only an import refused by a read-only user database is tried once that database can be
    // written.
    IniFile marks(host_.settingsFile(QStringLiteral("DataA/imports.ini")));
    const QString stamp = QString::number(info.size()) + QLatin1Char('/') +
                          QString::number(info.lastModified().toSecsSinceEpoch());
    const bool readOnly = data_.QueryZametkaMap.connection()->isReadOnly();
    const QString kept = marks.readString(u"notes", module.Name, QString());
    if (kept == stamp + QStringLiteral(";done") || kept == stamp + QStringLiteral(";failed") ||
        (readOnly && kept == stamp + QStringLiteral(";readonly"))) {
        return;
    }
    const bool imported = Hooks.ImportNotesFile(file);
    if (imported) {
        // The shipped group of every start stands hidden until the user shows it; a failure here
        // leaves it shown and the module loads on.
        SqlQuery& user = data_.QueryZametkaMap;
        user.setSql(QStringLiteral("UPDATE Group_zametka SET Filter = 1 WHERE Name = :name"));
        user.setParam(QStringLiteral("name"), QStringLiteral("Стартуют ВСЕ"));
        user.execSql();
        user.close();
        if (Hooks.PlaceNotes) {
            Hooks.PlaceNotes();
        }
    }
    const QString outcome = imported   ? QStringLiteral(";done")
                            : readOnly ? QStringLiteral(";readonly")
                                       : QStringLiteral(";failed");
    marks.writeString(u"notes", module.Name, stamp + outcome);
    // A mark that cannot be written lets the next load try again; the importer skips the notes
    // already there.
    marks.updateFile();
    if (imported) {
        QFile::remove(file);
    }
}

void TFormLoad::stepDone() {
    moduleOpen_ = true;
    emit moduleOpenChanged(true);
    Button_Next->show();
    Button_Next->setFocus();
}
