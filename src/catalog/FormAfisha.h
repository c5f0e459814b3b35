// The business notebook ("Бизнес блокнот"): a month calendar with the day's holidays,
// performances, running events and name days, a page per theatre, the events, the holidays,
// the name days and the seminars, two banners by the calendar, and printing of every page.
#pragma once

#include "catalog/NotebookData.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCalendarWidget;
class QPrinter;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QTextDocument;
class QToolButton;
class TCatalogHost;
class TLangMessages;
class TModuleSession;

class TFormAfisha : public QDialog {
    Q_OBJECT
public:
    // The pages of RzPageControlMain, in order.
    enum TPage : int {
        PageCalendar,
        PageEvents,
        PageTheatres,
        PageHolidays,
        PageSeminars,
        PageNameDays,
        PageSpare
    };

    // A window of its own, shown over `owner`; the notebook words are the session's.
    TFormAfisha(QWidget* owner, TCatalogHost& host, const TModuleSession& session);
    ~TFormAfisha() override;

    QTabWidget* RzPageControlMain = nullptr;
    QWidget* TabSheetCalendar = nullptr;
    QWidget* TabSheetEvents = nullptr;   // "TabSheet2"
    QWidget* TabSheetTheatres = nullptr; // "TabSheet1"
    QWidget* TabSheetHolidays = nullptr; // "TabSheet3"
    QWidget* TabSheetSeminars = nullptr;
    QWidget* TabSheetNameDays = nullptr; // "TabSheet4"
    QWidget* TabSheetSpare = nullptr;    // kept hidden
    QCalendarWidget* PlannerCalendar1 = nullptr;
    QToolButton* Baner1 = nullptr;
    QToolButton* Baner2 = nullptr;
    QTextBrowser* RichView2 = nullptr;  // the day view
    QTextBrowser* RichView_M = nullptr; // events
    QTabWidget* RzPageControl2 = nullptr;
    QTextBrowser* RichView_H = nullptr;  // holidays
    QTextBrowser* RichView1 = nullptr;   // seminars
    QTextBrowser* RichView3 = nullptr;   // name days
    QPushButton* Button1 = nullptr;      // "Печать"
    QPushButton* SpeedButton1 = nullptr; // "Закрыть"

    // The theatre pages of the last LoadAfisha, in the theatres' order; the pages of a module
    // loaded since are built first.
    struct TTheatrePage {
        QWidget* Page = nullptr;
        QTextBrowser* View = nullptr;
    };
    const std::vector<TTheatrePage>& theatrePages() {
        BuildWaitingPages();
        return theatrePages_;
    }

    // The print dialog, preset to pages 1 .. PageCount; true when the user asked to print. Tests
    // replace it.
    std::function<bool(QPrinter& Printer, int PageCount)> PrintDialog;
    QPrinter& printer() const { return *printer_; }

    // Shows the window modally over its owner.
    void ShowModal();
    void LoadAfisha();
    void InsertDay();
    // The seminars of the module, as the loader builds them.
    void BuildSeminarsPage();
    // A module was loaded: its pages (and with `Seminars` its seminars) are built when the
    // notebook is first shown, since most users never open it.
    void LoadAfishaWhenShown() { pagesWaiting_ = true; }
    void BuildSeminarsPageWhenShown() { seminarsWaiting_ = true; }
    // Builds what waits for the first showing.
    void BuildWaitingPages();
    // After a language switch: every page again in the new words.
    void Retranslate();
    void LoadAfishaBanners();

    void FormShow();
    void PlannerCalendar1DaySelect();
    void Button1Click();
    void SpeedButton1Click();
    void Baner1Click();
    void Baner2Click();
    // Qt's text views repaint what a scroll uncovers by themselves: nothing to do here.
    void RichViewVScrolled() {}

    // The view the active page prints; null when the page has none (no theatre).
    QTextBrowser* activeView() const;
    // The active page's view laid out on the printer's pages.
    std::unique_ptr<QTextDocument> FormatActivePage(QPrinter& Printer) const;
    // Lays out and prints the active page as the printer asks; false when nothing was printed.
    bool PrintActivePage(QPrinter& Printer);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildCalendarPage();
    QTextBrowser* newView(QWidget* parent, const char* name);
    void clearTheatrePages();
    void buildTheatrePages(const std::vector<TNotebookTheatre>& Theatres);
    void showPage(TPage Page, bool Shown);
    void fitToScreen();
    void banerClick(int Number);
    // Null when no catalogue is open.
    std::unique_ptr<TNotebookData> data() const;

    TCatalogHost& host_;
    const TModuleSession& session_;
    const TLangMessages& lang_;           // the session's
    const std::array<QString, 6>& words_; // the session's
    QWidget* owner_;
    std::vector<TTheatrePage> theatrePages_;
    bool pagesWaiting_ = false;
    bool seminarsWaiting_ = false;
    std::unique_ptr<QPrinter> printer_;
};
