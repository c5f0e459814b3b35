// The business notebook's window: its pages and controls, showing, the banners' clicks and
// printing.
#include "catalog/FormAfisha.h"

#include "catalog/CatalogHost.h"
#include "catalog/ModuleSession.h"
#include "catalog/NotebookPrint.h"
#include "catalog/OpenModule.h"
#include "platform/ShellOpen.h"

#include <QCalendarWidget>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The page is made without a parent; addTab later makes it the tab widget's child.
QWidget* namedPage(const char* name) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    return page;
}

void fillPage(QWidget* page, QWidget* content) {
    auto* fill = new QVBoxLayout(page);
    fill->setContentsMargins(4, 4, 4, 4);
    fill->addWidget(content);
}

// The banner starts hidden and shows a hand cursor over itself.
QToolButton* banner(QWidget* parent, const char* name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->hide();
    return b;
}

// The hourglass while a page is laid out for printing.
class TWaitCursor {
public:
    // The override cursor is restored when the object goes out of scope, even on an early return;
    // copying is deleted so that one set is never restored twice.
    TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

bool showPrintDialog(QWidget* parent, QPrinter& printer, int pageCount) {
    QPrintDialog dialog(&printer, parent);
    // The range stays 1 to at least 1 even when the layout gave no pages.
    dialog.setMinMax(1, std::max(1, pageCount));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

// The printer is made once per window, so its settings carry over between prints while the window
// lives.
TFormAfisha::TFormAfisha(QWidget* owner, TCatalogHost& host, const TModuleSession& session)
    : host_(host)
    , session_(session)
    , lang_(session.LangMessages)
    , words_(session.AfishaWords)
    , owner_(owner)
    , printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("TFormAfisha"));
    setWindowTitle(QStringLiteral("Бизнес блокнот"));
    setModal(true);
    resize(920, 640);

    RzPageControlMain = new QTabWidget(this);
    RzPageControlMain->setObjectName(QStringLiteral("RzPageControlMain"));
    RzPageControlMain->setTabPosition(QTabWidget::West);
    RzPageControlMain->setDocumentMode(false);

    // The calendar page must be built before the connects below, which use PlannerCalendar1,
    // Baner1 and Baner2.
    TabSheetCalendar = buildCalendarPage();
    TabSheetEvents = namedPage("TabSheet2");
    RichView_M = newView(TabSheetEvents, "RichView_M");
    TabSheetTheatres = namedPage("TabSheet1");
    RzPageControl2 = new QTabWidget(TabSheetTheatres);
    RzPageControl2->setObjectName(QStringLiteral("RzPageControl2"));
    RzPageControl2->setUsesScrollButtons(true);
    TabSheetHolidays = namedPage("TabSheet3");
    RichView_H = newView(TabSheetHolidays, "RichView_H");
    TabSheetSeminars = namedPage("TabSheetSeminars");
    RichView1 = newView(TabSheetSeminars, "RichView1");
    TabSheetNameDays = namedPage("TabSheet4");
    RichView3 = newView(TabSheetNameDays, "RichView3");
    TabSheetSpare = namedPage("TabSheetSpare");
    fillPage(TabSheetEvents, RichView_M);
    fillPage(TabSheetTheatres, RzPageControl2);
    fillPage(TabSheetHolidays, RichView_H);
    fillPage(TabSheetSeminars, RichView1);
    fillPage(TabSheetNameDays, RichView3);
    // Tabs are added in the order of the TPage values, because showPage and activeView use those
    // values as tab indices.
    RzPageControlMain->addTab(TabSheetCalendar, QStringLiteral("Календарь"));
    RzPageControlMain->addTab(TabSheetEvents, QStringLiteral("Мероприятия"));
    RzPageControlMain->addTab(TabSheetTheatres, QStringLiteral("Афиша"));
    RzPageControlMain->addTab(TabSheetHolidays, QStringLiteral("Праздничные даты"));
    RzPageControlMain->addTab(TabSheetSeminars, QStringLiteral("Семинары"));
    RzPageControlMain->addTab(TabSheetNameDays, QStringLiteral("Именины"));
    // The spare tab has no title and is hidden at once.
    RzPageControlMain->addTab(TabSheetSpare, QString());
    showPage(PageSpare, false);
    showPage(PageNameDays, false);
    showPage(PageSeminars, false);

    Button1 = new QPushButton(QStringLiteral("Печать"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setToolTip(QStringLiteral("Печать"));
    SpeedButton1 = new QPushButton(QStringLiteral("Закрыть"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(SpeedButton1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(RzPageControlMain, 1);
    layout->addLayout(buttons);

    connect(PlannerCalendar1, &QCalendarWidget::selectionChanged, this,
            &TFormAfisha::PlannerCalendar1DaySelect);
    connect(Button1, &QPushButton::clicked, this, &TFormAfisha::Button1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormAfisha::SpeedButton1Click);
    connect(Baner1, &QToolButton::clicked, this, &TFormAfisha::Baner1Click);
    connect(Baner2, &QToolButton::clicked, this, &TFormAfisha::Baner2Click);
    // Button1Click goes only through this member, so assigning another function here replaces the
    // dialog.
    PrintDialog = [this](QPrinter& printer, int pageCount) {
        return showPrintDialog(this, printer, pageCount);
    };
}

TFormAfisha::~TFormAfisha() = default;

QWidget* TFormAfisha::buildCalendarPage() {
    QWidget* page = namedPage("TabSheetCalendar");
    PlannerCalendar1 = new QCalendarWidget(page);
    PlannerCalendar1->setObjectName(QStringLiteral("PlannerCalendar1"));
    PlannerCalendar1->setGridVisible(true);
    PlannerCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    PlannerCalendar1->setFixedWidth(260);
    Baner1 = banner(page, "Baner1");
    Baner2 = banner(page, "Baner2");
    RichView2 = newView(page, "RichView2");
    auto* left = new QVBoxLayout;
    left->setSpacing(8);
    left->addWidget(PlannerCalendar1);
    left->addWidget(Baner1, 0, Qt::AlignHCenter);
    left->addWidget(Baner2, 0, Qt::AlignHCenter);
    left->addStretch(1);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(4, 4, 4, 4);
    row->addLayout(left);
    row->addWidget(RichView2, 1);
    return page;
}

QTextBrowser* TFormAfisha::newView(QWidget* parent, const char* name) {
    auto* view = new QTextBrowser(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setOpenLinks(false);
    view->setOpenExternalLinks(false);
    return view;
}

// The tab is both hidden and disabled, so it cannot be reached through the tab bar.
void TFormAfisha::showPage(TPage Page, bool Shown) {
    RzPageControlMain->setTabVisible(Page, Shown);
    RzPageControlMain->setTabEnabled(Page, Shown);
}

// exec() blocks until the window closes.
void TFormAfisha::ShowModal() {
    exec();
}

// Shows that come from the window system, such as restoring after minimising, are spontaneous and
// do not refill the pages.
void TFormAfisha::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
    }
}

// pagesWaiting_ is read before BuildWaitingPages runs; when pages were waiting, InsertDay is
// skipped.
void TFormAfisha::FormShow() {
    // Pages built now begin with today's day view.
    const bool waiting = pagesWaiting_;
    BuildWaitingPages();
    if (!waiting) {
        InsertDay();
    }
    LoadAfishaBanners();
    showPage(PageSeminars, session_.OpenModule.Traits.Seminars);
    fitToScreen();
}

// The owner's screen is used when there is one, and nothing changes if no screen is found.
void TFormAfisha::fitToScreen() {
    QScreen* screen = owner_ && owner_->screen() ? owner_->screen() : this->screen();
    if (!screen) {
        return;
    }
    const QRect area = screen->availableGeometry();
    // Only a window whose frame runs below the available area is moved and shrunk. With that area
    // at top 0, 1040 high, and a 30-pixel frame, it moves to y 25 and becomes 1040 − 50 − 30 = 960
    // high, ending 25 pixels above the bottom.
    if (frameGeometry().bottom() > area.bottom()) {
        move(x(), area.top() + 25);
        resize(width(), area.height() - 50 - (frameGeometry().height() - height()));
    }
}

void TFormAfisha::PlannerCalendar1DaySelect() {
    InsertDay();
}

void TFormAfisha::SpeedButton1Click() {
    close();
}

void TFormAfisha::Baner1Click() {
    banerClick(1);
}

void TFormAfisha::Baner2Click() {
    banerClick(2);
}

// Number 2 looks for "temp/2b.chm" under TempDir.
void TFormAfisha::banerClick(int Number) {
    // Nothing writes these pages at present; a banner without one does nothing.
    const QString file = session_.TempDir + QStringLiteral("temp/%1b.chm").arg(Number);
    if (QFile::exists(file)) {
        ShellOpen(QUrl::fromLocalFile(file));
    }
}

// On the theatres page, the inner tab index selects from theatrePages_; an index of −1 or one past
// the list gives no view.
QTextBrowser* TFormAfisha::activeView() const {
    switch (RzPageControlMain->currentIndex()) {
    case PageCalendar:
        return RichView2;
    case PageEvents:
        return RichView_M;
    case PageTheatres: {
        const int k = RzPageControl2->currentIndex();
        return k >= 0 && k < int(theatrePages_.size()) ? theatrePages_[std::size_t(k)].View : nullptr;
    }
    case PageHolidays:
        return RichView_H;
    case PageSeminars:
        return RichView1;
    case PageNameDays:
        return RichView3;
    default:
        return nullptr;
    }
}

// Returns null when no page has a view; the wait cursor lasts until the layout is returned. Pages
// other than the calendar and the theatres get an empty heading.
std::unique_ptr<QTextDocument> TFormAfisha::FormatActivePage(QPrinter& Printer) const {
    QTextBrowser* view = activeView();
    if (!view) {
        return nullptr;
    }
    const TWaitCursor wait;
    // The page says what it is: the day view its date, a theatre's page the theatre.
    QString heading;
    if (RzPageControlMain->currentIndex() == PageCalendar) {
        heading = PlannerCalendar1->selectedDate().toString(QStringLiteral("dd.MM.yyyy"));
    } else if (RzPageControlMain->currentIndex() == PageTheatres) {
        heading = RzPageControl2->tabText(RzPageControl2->currentIndex());
    }
    return NotebookPrint::Format(*view->document(), Printer, heading);
}

// False when there is no active view or when printing fails.
bool TFormAfisha::PrintActivePage(QPrinter& Printer) {
    const std::unique_ptr<QTextDocument> doc = FormatActivePage(Printer);
    return doc && NotebookPrint::Print(*doc, Printer);
}

// The page is laid out twice: once here to count pages for the dialog's range, and again after the
// dialog is accepted.
void TFormAfisha::Button1Click() {
    // The range offered is that of the page in front, laid out before the dialog opens.
    const std::unique_ptr<QTextDocument> doc = FormatActivePage(*printer_);
    if (!doc) {
        return;
    }
    // A printer that cannot say its paper (none installed) lays out no whole page.
    const int pages = std::max(1, doc->pageCount());
    // The range is reset to every page before each dialog, so a range chosen last time is not
    // offered again.
    printer_->setFromTo(1, pages);
    printer_->setPrintRange(QPrinter::AllPages);
    // An unset dialog function counts as cancelled.
    if (!PrintDialog || !PrintDialog(*printer_, pages)) {
        return;
    }
    // The dialog may have chosen another printer or paper: the page is laid out again for it.
    PrintActivePage(*printer_);
}
