// The load screen: it opens a module step by step under a progress bar, one step per turn of the
// event loop, and shows "Поехали:-)" when the main window is ready.
#pragma once

#include "catalog/OpenModule.h"

#include <QDialog>
#include <QTimer>

#include <array>
#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

// Steps of the load whose subjects live elsewhere; each is called when set.
struct TLoadHooks {
    std::function<void()> ClearMapHighlights; // district, street pieces, shown route
    std::function<void()> LoadAfisha;         // the business notebook
    std::function<void()> BuildSeminarsPage;  // seminars of the business notebook
    std::function<void()> ShowCourtDistricts; // court districts to their resting layer
    std::function<void()> LoadFavourites;     // lists FormMain->FavouriteFirmIds
    std::function<void()> LinkMiniMap;        // forget the clicked house; link the overview
    std::function<void()> FillNetworksList;   // computer networks
    std::function<void()> FillNewBuildingsList;
    std::function<void()> FillStreetLists; // street and route drop-downs
    std::function<void()> PlaceNotes;      // notes of the visible groups on the map
    std::function<void()> ClearSearchBoxes;
    std::function<void()> HideNetworks;                       // networks highlight off
    std::function<bool(const QString& File)> ImportNotesFile; // a notes exchange file
    std::function<void()> ShowStartFirms;
    std::function<void()> StartBannerRotation;
    std::function<void()> ShowMiniMap;
};

class TFormLoad : public QDialog {
    Q_OBJECT
public:
    explicit TFormLoad(QWidget* parent = nullptr);
    ~TFormLoad() override;

    // ---- Controls ----
    QLabel* Image1 = nullptr; // the background; a click presses "Поехали:-)" once it is shown
    QProgressBar* ProgressBar = nullptr;
    std::array<QLabel*, 4> Baner{}; // Baner1 to Baner4
    QLabel* Label_UpDate = nullptr; // "Выпуск от "
    QLabel* Label1 = nullptr;       // the data date
    QPushButton* Button_Next = nullptr;
    QListWidget* lst = nullptr; // the table names of the catalogue
    QTimer Timer1;              // starts the load once the screen is up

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
    void FormClose() {}

    // Opens the module of the menu's selected node modally; true once it is loaded.
    bool ShowModal();
    // Starts loading `name` without a modal run; Finished reports the outcome.
    void StartLoad(const QString& name, TModuleKind kind);
    bool Loading() const { return next_ < steps_.size(); }
    const TOpenModule& Module() const { return module_; }

    void InitLoadScreen();
    void LoadCityData();
    void FinishCityLoad();
    void FitWholeMap(); // the whole map in view at the map's present size
    void BuildVidTrees();

    // The slot after `previous` (0 before the first) in the visiting order `order`; 0 at the end.
    static int NextBannerSlot(int order, int previous);
    static bool CanOpenExclusive(const QString& FileName);
    static void DeleteDirTree(const QString& Folder);

    // Where the page of a firm (or with `network`, of a computer network) of the open module is
    // kept; written from the catalogue the first time it is asked for. Empty when the firm has
    // no page.
    QString FirmPageFile(int idf, bool network = false) const;

signals:
    void Finished(bool loaded);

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
    void failLoad(const QString& what, const QString& detail);
    void closeHalfOpenModule();

    // The steps of the load, in LoadCityData order.
    void stepDistrictBox();
    void stepSavePrevious();
    void stepTableNames();
    void stepSynonyms();
    void stepDistricts();
    void stepButtonsByKind();
    void stepMap();
    void stepTrees();
    void stepCaption();
    void stepBannerPanel();
    void stepFavourites();
    void stepFeedbackAddresses();
    void stepOwnDescriptions();
    void stepIconLibraries();
    void stepTownAsStreet();
    void stepTransportGroups();
    void stepWordIndex();
    void stepLoadPicture();
    void stepSearchBoxes();
    void stepSportNotes();
    void stepDone();

    TOpenModule module_;
    std::vector<TStep> steps_;
    std::size_t next_ = 0;
    bool failed_ = false;
    QByteArray loadPicture_;
};

// The single load screen of the program.
extern TFormLoad* FormLoad;
