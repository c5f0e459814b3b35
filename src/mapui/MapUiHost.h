// What the map handlers, the click information and the transport page ask of the main window:
// messages and pages, the data module and the options, and the catalogue's list and found objects.
#pragma once

#include "catalog/MainPage.h"
#include "mapui/MapUiSettings.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class TDataModule3;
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
    // The new-buildings page lists these firms; with any, it is opened and its button pressed.
    virtual void showNewBuildings(const std::vector<int>& FirmIds) = 0;
    // The window that shows firm pages.
    virtual TPageWindow& pageWindow() = 0;
    // Set while a map fragment for printing is being selected; the release ends it.
    virtual bool printAreaMode() const = 0;
    virtual void printAreaSelected() = 0;
    // Esc or a right click left the selection without a fragment.
    virtual void printAreaCancelled() = 0;

    // ---- The run ----
    // The data module of the run; nullptr while the window has none.
    virtual TDataModule3* dataModule() const = 0;
    // The display names of the map kinds, line i naming kind i, in the interface language.
    virtual const QStringList& kindNames() const = 0;
    virtual TMapUiSettings mapSettings() const = 0;

    // ---- The catalogue list ----
    // Empties the catalogue list and its firm count.
    virtual void startCatalogList() = 0;
    // Appends a row per record of the firm query from its current record on.
    virtual void appendCatalogFromQuery() = 0;
    virtual void finishCatalogList() = 0;
    // As a left click on the row: a firm's card opens.
    virtual void openCatalogRow(int Row) = 0;
    virtual void recordCatalogHistory(std::uint8_t Kind, const QString& Param) = 0;
    // The flags of the catalogue list's addresses belong to the list before.
    virtual void clearCatalogFlags() = 0;
    // `What` failed, in the program's words, for the user; `Error` is the database's text, for the log.
    virtual void showDatabaseError(const QString& What, const QString& Error) = 0;
    // The caption of the search page's street box, as the language file names it.
    virtual QString streetCaption() const = 0;

    // ---- What the catalogue found or the user clicked on the map ----
    virtual bool foundBlinking() const = 0;
    // The objects blink for the blink time of the options.
    virtual void blinkFoundObjects(const std::vector<int>& Objects) = 0;
    virtual void stopFoundBlinking() = 0;
    // A piece of a street lifted above the houses, with the layer it goes back to.
    virtual void keepStreetPiece(int Index, int Layer) = 0;
    virtual void restoreStreetPieces() = 0;
    // The street (-1 none) and house (empty: the whole street) drawn as clicked.
    virtual int clickedStreetId() const = 0;
    virtual const QString& clickedHouse() const = 0;
    virtual void setClickedAddress(int StreetId, const QString& House) = 0;
    // The map object whose firms were listed last; -1 lists them again on the next click.
    virtual int lastListedObjectId() const = 0;
    virtual void setLastListedObjectId(int Id) = 0;
    // A new map: what was lifted, clicked or listed names objects of the map before.
    virtual void forgetFoundOnMap() = 0;
};
