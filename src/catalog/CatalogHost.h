// What the catalogue's features ask of the main window: messages, the waiting window, its pages and
// status line, and the appearance settings. Tests fake it.
#pragma once

#include "catalog/MainPage.h"
#include "map/MapColor.h"

#include <QDebug>
#include <QString>

#include <vector>

class TPageWindow;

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
