// A window for the map's features to ask without the main window, with the catalogue's found
// objects and list: it answers from plain fields and records the messages, pages and found objects
// it is asked for.
#pragma once

#include "RecordingPages.h"
#include "catalog/FoundObjects.h"
#include "catalog/MapListing.h"
#include "catalog/ModuleSession.h"
#include "mapui/MapUiHost.h"
#include "mapui/PrintArea.h"

#include <QStringList>

#include <vector>

// One object stands for the window, the found objects, the map listing and the print area at once,
// so a test passes it wherever a feature asks for any of them. Each override either stores into or
// reads from the public fields below, so a test sets a field before a call and inspects it
// afterwards.
class FakeMapUiHost : public TMapUiHost, public TFoundObjects, public TMapListing, public TPrintArea {
public:
    // The open module, handed to the features as the window hands its own.
    TModuleSession Session;
    // mapSettings returns a copy of this on every call, so a change made between calls is seen by
    // the next one, as the scale test does with InvertWheel and ScrollStep for each case.
    TMapUiSettings Settings;

    // Holds, in call order, the text of every showMessage and the What part of every
    // showDatabaseError.
    QStringList Messages;
    QStringList DatabaseErrors; // the database texts behind the messages
    // One entry per showWaiting call, so a show followed by a hide leaves {true, false}.
    std::vector<bool> Waiting;
    TMainPage Page = PageCatalogPoisk;
    // Only openPage appends here; setCurrentPage moves Page without recording it.
    std::vector<TMainPage> OpenedPages;
    // Each blinkFoundObjects call adds its whole list as one entry.
    std::vector<std::vector<int>> Blinked;
    bool Blinking = false;
    // -1 with an empty ClickedHouse means no clicked address; forgetFoundOnMap returns both to
    // that state.
    int ClickedStreet = -1;
    QString ClickedHouse;
    int LastListed = -1;
    TRecordingPages Pages;

    void showMessage(const QString& Text) override { Messages << Text; }
    void showWaiting(bool Visible) override { Waiting.push_back(Visible); }
    TMainPage currentPage() const override { return Page; }
    void setCurrentPage(TMainPage P) override { Page = P; }
    void openPage(TMainPage P) override {
        Page = P;
        OpenedPages.push_back(P);
    }
    // Calls with nothing for a test to check do nothing, and the queries about panels and print
    // mode always answer false.
    void unfoldRightPanel() override {}
    bool catalogPanelVisible() const override { return false; }
    TPageWindow& pageWindow() override { return Pages.window(); }
    bool printAreaMode() const override { return false; }
    void printAreaSelected(const QString&) override {}
    void printAreaCancelled() override {}

    TMapUiSettings mapSettings() const override { return Settings; }

    void recordCatalogHistory(std::uint8_t, const QString&) override {}
    void clearCatalogFlags() override {}
    void startCatalogList() override {}
    void appendCatalogFirms(SqlDataSet&) override {}
    void finishCatalogList() override {}
    void openCatalogRow(int) override {}
    // The two texts go to separate lists, so Messages keeps one entry per message whether it came
    // from here or from showMessage.
    void showDatabaseError(const QString& What, const QString& Error) override {
        Messages << What;
        DatabaseErrors << Error;
    }

    bool foundBlinking() const override { return Blinking; }
    // Blinking stays true until stopFoundBlinking, however many lists are blinked.
    void blinkFoundObjects(const std::vector<int>& Objects) override {
        Blinking = true;
        Blinked.push_back(Objects);
    }
    void stopFoundBlinking() override { Blinking = false; }
    void keepStreetPiece(int, int) override {}
    void restoreStreetPieces() override {}
    int clickedStreetId() const override { return ClickedStreet; }
    const QString& clickedHouse() const override { return ClickedHouse; }
    void setClickedAddress(int StreetId, const QString& House) override {
        ClickedStreet = StreetId;
        ClickedHouse = House;
    }
    int lastListedObjectId() const override { return LastListed; }
    void setLastListedObjectId(int Id) override { LastListed = Id; }
    void setLoadedObjectCount(int) override {}
    // Puts the street, house and last listed id back to the values they start with.
    void forgetFoundOnMap() override {
        ClickedStreet = -1;
        ClickedHouse.clear();
        LastListed = -1;
    }
};
