// What the catalogue's features ask of the main window: messages, the waiting window, its pages and
// status line, and what the loader and the settings hold for the open module. Tests fake it.
#pragma once

#include "catalog/MainPage.h"
#include "map/MapColor.h"

#include <QDebug>
#include <QString>

#include <vector>

class SearchEngine;
class TDataModule3;
class TPageWindow;
struct TOpenModule;

class TCatalogHost {
public:
    virtual ~TCatalogHost() = default;

    // ---- What the window does for the catalogue ----
    virtual void showMessage(const QString& Text) = 0;
    // The waiting window of a long query: shown (and given the time to appear) with true, closed
    // with false.
    virtual void showWaiting(bool Visible) = 0;
    // The right panel shows a page, as its page button shows it.
    virtual void showMainPage(TMainPage Page) = 0;
    // The caption of the rubric panel.
    virtual void showRubricTitle(const QString& Text) = 0;
    // The status line's count of the catalogue list.
    virtual void showFirmCount(const QString& Text) = 0;
    // Whether the rubric panel covers the left of the map.
    virtual bool catalogPanelVisible() const = 0;
    // The page the right panel shows.
    virtual TMainPage activePage() const = 0;
    virtual void enableHistoryButtons(bool Back, bool Forward) = 0;
    // The window that shows firm pages.
    virtual TPageWindow& pageWindow() = 0;

    // ---- The open module, as the loader left it ----
    virtual const TOpenModule& openModule() const = 0;
    // Null while the program has no data module.
    virtual TDataModule3* dataModule() const = 0;
    // The private working folder of the run, ending in '/' (empty before start-up set it); the
    // firms' pages are unpacked below its "temp/".
    virtual QString tempDir() const = 0;
    virtual bool synonymTableExists() const = 0;
    virtual const QString& synonymNames() const = 0;            // every synonym followed by ","
    virtual const std::vector<int>& synonymFirmIds() const = 0; // their firm ids, in that order
    virtual bool courtDistrictCity() const = 0;
    virtual bool courtTableExists() const = 0;
    virtual QString phoneChangeNotice() const = 0;
    // The word index of the catalogue; null when there is none.
    virtual SearchEngine* wordSearch() const = 0;
    // How many objects the map held right after it was loaded.
    virtual int loadedObjectCount() const = 0;

    // ---- The appearance settings ----
    virtual TColor listColor1() const = 0;
    virtual TColor listColor2() const = 0;
    // Opening a card closes the one opened before.
    virtual bool oneCard() const = 0;
    // Seconds found objects blink; CatalogSettings::kNoBlinkTime and kEndlessBlinkTime are special.
    virtual int blinkTime() const = 0;

    // Every failed query of the catalogue is told the same way: the user reads what failed, in
    // the program's words, and the database's own text goes to the log.
    void reportDatabaseError(const QString& What, const QString& Error) {
        qWarning().noquote() << "database:" << What << "-" << Error;
        showMessage(QStringLiteral("Ошибка при обращении к базе данных: ") + What + QLatin1Char('.'));
    }
};
