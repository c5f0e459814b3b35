// The main window: the city map with the catalogue beside it. Its handlers are spread over
// several files by feature; each group below names the file that holds it.
#pragma once

#include "app/AppearanceRecord.h"
#include "app/CityList.h"
#include "app/DatabaseSettings.h"
#include "app/LangMessages.h"
#include "app/ModuleFiles.h"
#include "app/OpenModule.h"
#include "app/OptIni.h"

#include <QDateTime>
#include <QMainWindow>
#include <QStringList>
#include <QTimer>

#include <array>
#include <functional>
#include <vector>

class TPlentor;
class QPushButton;
class QTreeWidget;

class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // ---- Controls ----
    TPlentor* Map = nullptr;  // the city map
    TPlentor* Map2 = nullptr; // the second map control, kept hidden

    // Shows a message to the user; tests replace it.
    std::function<void(const QString&)> ShowMessage;

    // ---- Interface language (FormMainLanguage.cpp) ----
    TLangMessages LangMessages;
    QStringList Memo3;                  // display names of the map kinds, line i naming kind i
    std::array<QString, 6> AfishaWords; // the six words of the business notebook
    // Applies a language file; false (after telling the user) when it cannot be read.
    bool TranslateQuelto(const QString& path);
    void N22Click(); // Russian
    void N24Click(); // Ukrainian
    void TranslateToRusClick();
    void TranslateToUkrClick();
    bool WriteTranslatedMap(const QString& path);
    // Where the notebook rebuilds its headings after a language switch.
    std::function<void()> OnLanguageChanged;

    // ---- Database password (FormMainSettings.cpp) ----
    // Each character code c of the (at most 255 first) characters becomes
    // ((c xor mask) + addend) mod 256 in Windows-1251.
    static QString DescrambleString(const QString& Scrambled,
                                    TScrambler Scrambler = DatabaseSettings::kScrambler);

    // ---- Settings files (FormMainSettings.cpp) ----
    // The folders of the run; each ends in '/'.
    QString ProgramDir;
    QString UserDataDir;
    // The module that is open, set by the loader; the shutdown writes its favourites.
    TOpenModule OpenModule;
    // "set.ini": the module menu's "Запомнить", the interface language (applied with
    // TranslateQuelto), the internet dialog and the traffic-arrows switch.
    bool RememberModule = false;
    QString Language = QStringLiteral("none");
    bool ShowInetDialog = true;
    bool ShowNaprav = false;
    // The appearance settings as the options window stores them, and the record as last read:
    // the fields no control edits are written back from it.
    TAppearance Appearance;
    TAppearance AppearanceAsRead;
    // Working copies that lists and the map painting use.
    TColor ListColor1 = TAppearance().ListColor1;
    TColor ListColor2 = TAppearance().ListColor2;
    TColor ClickedObjectColor = TAppearance().ClickedColor;
    // Ends the blinking of found objects; its interval is the blink time.
    QTimer* TimerBlink = nullptr;
    // What the controls kept in "Opt.ini" show.
    TOptIni OptIni;

    void LoadSetIni();
    bool SaveAutoload();
    void LoadInetDlgOption();
    bool SaveInetDlgOption();
    bool SaveShowNaprav();
    void LoadOptIni();
    bool SaveOptIni();
    void LoadMapObr();
    bool SaveMapObr();
    QString SetIniFile() const { return ProgramDir + QStringLiteral("set.ini"); }
    QString OptIniFile() const { return ProgramDir + QStringLiteral("Opt.ini"); }
    QString MapObrFile() const { return UserDataDir + QStringLiteral("mapobr.qel"); }

    // ---- Shutdown (FormMainClose.cpp) ----
    // Firm ids of the favourites list, in its order.
    std::vector<qint32> FavouriteFirmIds;

    // Writes the open module's favourites: 32-bit little-endian firm ids, none for a region.
    bool SaveFavourites();
    // Every write of the shutdown, each on its own; the names of what could not be saved.
    QStringList SaveOnClose();
    void FormClose();
    void N_CloseClick();

    // ---- Start-up (FormMainCreate.cpp) ----
    // The private working folder of this run, set before FormCreate; it ends in '/'.
    QString TempDir;
    bool HalfScreen = false; // "monitors": the window takes the left half of its monitor
    bool FirstShowDone = false;
    QStringList FeedbackAddresses;
    double LayerSwitchScale = 4.0;
    QString PhoneChangeNotice;
    // Set once the program has been told to end; the start-up flow then shows nothing more.
    bool Terminated = false;
    // Replaces how the program ends (tests record it instead).
    std::function<void()> TerminateHandler;

    void FormCreate();
    // Every show of the window.
    void FormShow();
    // The first show: the module menu runs modally, then the window appears.
    void ShowFirstTime();
    // Ends the message loop once the running handler returns.
    void TerminateApplication();

    // ---- Module list (FormMainModules.cpp) ----
    std::vector<TCity> CityModules;
    // Today for the module states; tests set their own clock.
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };
    QWidget* Panel_Right = nullptr;
    QPushButton* Button_UpDate = nullptr;
    QTimer SCTimer;

    void LoadCityFile();
    void SaveCityFile();
    void Button_LoadkraiClick();
    void SCTimerTimer();

    // ---- Enciphered module files (FormMainDecrypt.cpp) ----
    QTreeWidget* TreeView1 = nullptr; // the rubric tree
    QTreeWidget* TreeView2 = nullptr; // rubric names with their ids, kept hidden
    int HighlightedRubric = 0;        // index of the highlighted rubric
    // Hands the deciphered map file to the map control; false when the map cannot read it.
    std::function<bool(const QByteArray& MapFile)> ReadMapStream;

    TModuleFileResult DecryptMap(const QString& FileName);
    TModuleFileResult DecryptSuperTree1(const QString& FileName);
    TModuleFileResult DecryptSuperTree2(const QString& FileName);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void switchLanguage(const QString& code, bool remember);
    void applyHalfScreen(bool setState);
    TModuleFileResult decryptTree(QTreeWidget& view, const QString& FileName);
    void applyAppearance();
    void applyOptIni();
    QString lastSaveError_;
};

// The single main window of the program.
extern TFormMain* FormMain;
