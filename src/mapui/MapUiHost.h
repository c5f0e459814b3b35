// What the map handlers, the click information and the transport page ask of the main window:
// messages and pages, the options, and the catalogue's list.
#pragma once

#include "catalog/MainPage.h"
#include "mapui/MapUiSettings.h"

#include <QString>

#include <vector>

class TPageWindow;

class TMapUiHost {
public:
    virtual ~TMapUiHost() = default;

    // ---- The window ----
    virtual void showMessage(const QString& Text) = 0;
    // The waiting window of a long search: shown with true (it appears before the call returns),
    // closed with false.
    virtual void showWaiting(bool Visible) = 0;
    virtual TMainPage currentPage() const = 0;
    // Only the page of the right panel changes.
    virtual void setCurrentPage(TMainPage Page) = 0;
    // As the page's button on the right panel's toolbar opens it.
    virtual void openPage(TMainPage Page) = 0;
    virtual void unfoldRightPanel() = 0;
    virtual bool catalogPanelVisible() const = 0;
    // The window that shows firm pages.
    virtual TPageWindow& pageWindow() = 0;

    // ---- The run ----
    virtual TMapUiSettings mapSettings() const = 0;

    // ---- The catalogue list ----
    // `What` failed, in the program's words, for the user; `Error` is the database's text, for the log.
    virtual void showDatabaseError(const QString& What, const QString& Error) = 0;
};
