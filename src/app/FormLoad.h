// The load screen: it opens a module step by step under a progress bar, one step per turn of the
// event loop, and shows "Поехали:-)" when the main window is ready.
#pragma once

#include "app/LoadHost.h"
#include "catalog/LoadedModule.h"
#include "catalog/PageHost.h"
#include "platform/SqlQuery.h"

#include <QDialog>
#include <QTimer>

#include <array>
#include <functional>
#include <future>
#include <stdexcept>
#include <vector>

// A statement that failed while a module loads: the user is told which step failed in the
// program's words; the database's own text, which this holds, goes to the log.
struct TLoadDatabaseError : std::runtime_error {
    explicit TLoadDatabaseError(const QString& Text)
        : std::runtime_error(Text.toStdString()) {}
};

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class TDataModule3;
class TLangMessages;
class TModuleSession;
class TPageWindow;
class TPlentor;

// Steps of the load that belong to the main window's features; each is called when set. The
// window wires them once to the features that take them (TFormMain::Connect...Steps).
struct TLoadHooks {
    std::function<void()> LoadAfisha;                         // the business notebook
    std::function<void()> BuildSeminarsPage;                  // seminars of the business notebook
    std::function<void()> FillNetworksList;                   // computer networks
    std::function<void()> FillNewBuildingsList;               // new buildings
    std::function<void()> PlaceNotes;                         // notes of the visible groups on the map
    std::function<bool(const QString& File)> ImportNotesFile; // a notes exchange file
    std::function<void()> StartBannerRotation;                // the rotating banner of the main window
    // Makes the private working folder when it is missing; why it cannot be made, else empty.
    std::function<QString()> MakeWorkFolder;
    // The map is read: a city with court districts puts them on their resting layer.
    std::function<void()> ResetCourtDistricts;
    // The clicked street and house are forgotten; the mini-map shows the new map.
    std::function<void()> LinkMiniMap;
    // A city is loaded: the catalogue list shows the firms the module starts with.
    std::function<void()> ShowTopBanners;
    // The main window is up: the mini-map window shows when its switch is on.
    std::function<void()> ShowMiniMap;
};

class TFormLoad : public QDialog, private TPageHost {
    Q_OBJECT
public:
    TFormLoad(TDataModule3& Data, TPlentor& Map, const TLangMessages& Lang, TLoadHost& Host,
              const TModuleSession& Session, QWidget* parent = nullptr);
    ~TFormLoad() override;

    // ---- Controls ----
    QLabel* Image1 = nullptr; // the background; a click presses "Поехали:-)" once it is shown
    QProgressBar* ProgressBar = nullptr;
    std::array<QLabel*, 4> Baner{}; // Baner1 to Baner4
    QLabel* Label_UpDate = nullptr; // "Выпуск от "
    QLabel* Label1 = nullptr;       // the data date
    QPushButton* Button_Next = nullptr;
    QListWidget* lst = nullptr; // the table names of the catalogue
    // The start banners' pages: a window of the load screen's own, so that it can be read and
    // closed while the screen is modal.
    TPageWindow* BannerPage = nullptr;
    QTimer Timer1; // starts the load once the screen is up

    TLoadHooks Hooks;

    // How long each step of the last load took, in order.
    struct TStepTime {
        QString What;
        qint64 Nanoseconds = 0;
    };
    std::vector<TStepTime> StepTimes;

    // ---- Handlers ----
    // Makes the working folder "temp/" of the run.
    void FormCreate();
    void FormShow();
    void Timer1Timer();
    void Button_NextClick();
    void Image1Click();
    void BanerClick(int slot); // slots 1 to 4

    // Opens the module modally; true once it is loaded.
    bool ShowModal(const QString& name, TModuleKind kind);
    // Starts loading `name` without a modal run; Finished reports the outcome.
    void StartLoad(const QString& name, TModuleKind kind);
    // What the last load gave, as far as it got.
    const TLoadedModule& Loaded() const { return loaded_; }

    void InitLoadScreen();
    void FinishCityLoad();
    // Builds the two rubric trees from the catalogue's rubric table.
    void BuildVidTrees(QTreeWidget& Tree1, QTreeWidget& Tree2) { BuildVidTrees(data_, Tree1, Tree2); }
    // The same from any data module (the advanced search rebuilds the trees after a filter).
    static void BuildVidTrees(TDataModule3& Data, QTreeWidget& Tree1, QTreeWidget& Tree2);

    // The whole map in view at the map's present size.
    static void FitWholeMap(TPlentor& Map);
    // The slot after `previous` (0 before the first) in the visiting order `order`; 0 at the end.
    static int NextBannerSlot(int order, int previous);
    static void DeleteDirTree(const QString& Folder);

    // Where the page of a firm (or with `network`, of a computer network) of the open module is
    // kept; written from the catalogue the first time it is asked for. Empty when the firm has
    // no page.
    QString FirmPageFile(int idf, bool network = false) const;

    // A load is under way: started and neither finished nor failed.
    bool Loading() const { return !failed_ && next_ < steps_.size(); }

public slots:
    // Esc, the close button and the window manager: a load under way is cancelled and nothing of
    // it stays open; a finished one goes on as "Поехали:-)".
    void reject() override;

signals:
    void Finished(bool loaded);
    // A module is open (the menu offers the way back to it), or none is after a failed load.
    void moduleOpenChanged(bool open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TStep {
        int Progress; // the bar's position once the step is done; -1 leaves it
        QString What; // named in the message when the step fails
        std::function<void()> Run;
    };
    void addSteps();
    void addStep(int progress, const QString& what, std::function<void()> run);
    void runNextStep();
    void showMessage(const QString& Text) override { host_.showMessage(Text); }
    void failLoad(const QString& what, const QString& detail);
    void cancelLoad();
    void closeHalfOpenModule();

    // The steps of the load, in the order they run.
    void stepWorkFolder();
    void stepDistrictBox();
    void stepSavePrevious();
    void stepTableNames();
    void stepSynonyms();
    void stepDistricts();
    void stepScaleLimits();
    void stepMap();
    void stepTrees();
    void stepPanelFold();
    void stepBannerPanel();
    void stepFavourites();
    void stepFeedbackAddresses();
    void stepOwnDescriptions();
    void stepLists(bool city);
    void stepIconLibraries();
    void stepTownAsStreet();
    // The word index is built (or read back) on a thread of its own from the catalogue's
    // connection onwards, beside the map and the other steps; its step waits for it.
    void startWordIndex();
    void stepWordIndex();
    // Waits for a build under way and forgets it, whatever its outcome.
    void dropWordIndexBuild();
    void stepLoadPicture();
    void stepSportNotes();
    void stepDone();

    TDataModule3& data_;
    TPlentor& map_;
    const TLangMessages& lang_;
    TLoadHost& host_;
    const TModuleSession& session_;
    // What the steps read from the catalogue (and the marks they write back), on its connection.
    SqlQuery query_;
    // The module ShowModal loads once the screen is up.
    QString chosenName_;
    TModuleKind chosenKind_ = TModuleKind::None;
    // The folders of the load in progress or last made.
    TRunFolders folders_;
    TLoadedModule loaded_;
    std::vector<TStep> steps_;
    std::future<void> wordIndexBuild_;
    std::size_t next_ = 0;
    bool failed_ = false;
    // A step is running; a close asked for meanwhile waits for its end.
    bool inStep_ = false;
    bool cancelAsked_ = false;
    // A module is open; and one was when the load in progress began, so that its settings are
    // written before the next one is read.
    bool moduleOpen_ = false;
    bool previousModuleOpen_ = false;
    // The view "Поехали:-)" fitted to the whole map, kept while the window settles.
    struct TFittedView {
        double Scale = 0;
        double XWind = 0;
        double YWind = 0;
        bool operator==(const TFittedView&) const = default;
    };
    TFittedView fittedView_;
    void fitWholeMapShown();
};
