// A main window as the catalogue's features see it: what they read is a field the test sets, and
// what they ask the window to do is recorded.
#pragma once

#include "RecordingPages.h"
#include "catalog/CatalogHost.h"
#include "catalog/ModuleSession.h"
#include "catalog/MorfSearch.h"

#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class TFakeCatalogHost : public TCatalogHost {
public:
    // ---- What the features read ----
    // The open module, handed to the features as the window hands its own.
    TModuleSession Session;
    TColor ListColor1 = 0xF4F4F4;
    TColor ListColor2 = clWhite;
    bool OneCard = false;
    int BlinkTime = 6;
    bool CatalogPanelVisible = false;
    TMainPage ActivePage = PageCatalogPoisk;

    // ---- What they asked for ----
    QStringList Messages;
    std::vector<bool> Waiting;
    std::vector<TMainPage> Pages;
    QStringList RubricTitles;
    QStringList FirmCounts;
    std::vector<std::pair<bool, bool>> HistoryButtons; // Back, Forward
    TRecordingPages PageWindow;                        // the page window, with its own messages

    void showMessage(const QString& Text) override { Messages << Text; }
    void showWaiting(bool Visible) override { Waiting.push_back(Visible); }
    void showMainPage(TMainPage Page) override { Pages.push_back(Page); }
    void showRubricTitle(const QString& Text) override { RubricTitles << Text; }
    void showFirmCount(const QString& Text) override { FirmCounts << Text; }
    bool catalogPanelVisible() const override { return CatalogPanelVisible; }
    TMainPage activePage() const override { return ActivePage; }
    void enableHistoryButtons(bool Back, bool Forward) override {
        HistoryButtons.emplace_back(Back, Forward);
    }
    TPageWindow& pageWindow() override { return PageWindow.window(); }

    TColor listColor1() const override { return ListColor1; }
    TColor listColor2() const override { return ListColor2; }
    bool oneCard() const override { return OneCard; }
    int blinkTime() const override { return BlinkTime; }
};
