// Filling the business notebook's pages from the open catalogue: the day view, the theatre
// pages, the events, holidays, name days and seminars, and the banners.
#include "catalog/FormAfisha.h"

#include "catalog/CatalogHost.h"
#include "catalog/DataModule.h"
#include "catalog/LangMessages.h"
#include "catalog/ModuleSession.h"
#include "catalog/NotebookPages.h"
#include "catalog/OpenModule.h"

#include <QCalendarWidget>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// The description given to the host with each failed read of the notebook in this file.
const QString kWhat = QStringLiteral("не удалось прочитать бизнес блокнот");

// A picture that is missing, or that QPixmap cannot decode, clears the button's icon and hides the
// button, so an empty banner slot takes no room. Otherwise the picture becomes the icon at its own
// size and the button is shown.
void setBanner(QToolButton& button, const QByteArray* picture) {
    QPixmap pixmap;
    if (!picture || !pixmap.loadFromData(*picture)) {
        button.setIcon(QIcon());
        button.hide();
        return;
    }
    button.setIcon(QIcon(pixmap));
    button.setIconSize(pixmap.size());
    button.show();
}

} // namespace

// Each call makes a fresh reader over the session module's connection. It returns null when the
// session has no module or the connection is closed, and callers take null as nothing to read
// rather than as an error.
std::unique_ptr<TNotebookData> TFormAfisha::data() const {
    TDataModule3* module = session_.Data();
    if (!module || !module->ADOConnection1.isOpen()) {
        return nullptr;
    }
    return std::make_unique<TNotebookData>(module->ADOConnection1);
}

// Without a catalogue the day stays default-built and is still rendered, so the view never keeps
// the previously selected day. A failed read is reported, and the day as read so far is still
// shown. The name-day part is asked for only when the catalogue has name days.
void TFormAfisha::InsertDay() {
    const std::unique_ptr<TNotebookData> notebook = data();
    TNotebookDay day;
    if (notebook && !notebook->readDay(PlannerCalendar1->selectedDate(), day)) {
        host_.reportDatabaseError(kWhat, notebook->error());
    }
    NotebookPages::Fill(*RichView2->document(),
                        NotebookPages::DayView(day, lang_, words_[1], notebook && notebook->hasNameDays()));
}

// Each page is taken out of the theatre tabs and deleted together with its view, so the stored
// pointers go before the list is cleared.
void TFormAfisha::clearTheatrePages() {
    for (const TTheatrePage& p : theatrePages_) {
        RzPageControl2->removeTab(RzPageControl2->indexOf(p.Page));
        delete p.Page;
    }
    theatrePages_.clear();
}

// Adds one tab per theatre in the given order, named after the theatre, with the view filling the
// page edge to edge. Pages are appended, so clearTheatrePages has to run before a rebuild. When
// any tab exists afterwards, the first one is made current.
void TFormAfisha::buildTheatrePages(const std::vector<TNotebookTheatre>& Theatres) {
    for (const TNotebookTheatre& t : Theatres) {
        auto* page = new QWidget;
        auto* view = newView(page, "RichView_Theatre");
        view->setFrameShape(QFrame::NoFrame);
        auto* fill = new QVBoxLayout(page);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(view);
        NotebookPages::Fill(*view->document(), NotebookPages::TheatreTable(t, lang_));
        RzPageControl2->addTab(page, t.Name);
        theatrePages_.push_back({page, view});
    }
    if (!theatrePages_.empty()) {
        RzPageControl2->setCurrentIndex(0);
    }
}

void TFormAfisha::BuildWaitingPages() {
    // Each flag is read and cleared in one step, so each waiting build runs at most once per
    // request.
    if (std::exchange(pagesWaiting_, false)) {
        LoadAfisha();
    }
    if (std::exchange(seminarsWaiting_, false)) {
        BuildSeminarsPage();
    }
}

void TFormAfisha::LoadAfisha() {
    // Cleared here too, so a direct load also cancels a build still waiting for the first showing.
    pagesWaiting_ = false;
    {
        // Today's day view once, not once more for the calendar's own signal.
        const QSignalBlocker quiet(PlannerCalendar1);
        PlannerCalendar1->setSelectedDate(QDate::currentDate());
    }
    InsertDay();
    // The old theatre tabs and the other pages are emptied before anything is read, so a catalogue
    // that is gone or unreadable leaves them blank rather than stale.
    clearTheatrePages();
    for (QTextBrowser* view : {RichView_M, RichView_H, RichView3}) {
        NotebookPages::Clear(*view->document());
    }
    // Hidden until the catalogue proves it has name days. The tab's text is reset in the current
    // language on every load.
    showPage(PageNameDays, false);
    RzPageControlMain->setTabText(PageNameDays, lang_.value(u"a6"));
    const std::unique_ptr<TNotebookData> notebook = data();
    if (notebook) {
        // Each page that can be read is built; the first failure is told.
        bool told = false;
        // Shared by every read below: a load with several failing reads shows one report, and the
        // reads that succeed still fill their pages.
        const auto failed = [&] {
            if (!told) {
                host_.reportDatabaseError(kWhat, notebook->error());
            }
            told = true;
        };
        std::vector<TNotebookTheatre> theatres;
        if (notebook->readTheatres(theatres)) {
            buildTheatrePages(theatres);
        } else {
            failed();
        }
        std::vector<TNotebookEvent> events;
        if (notebook->readEvents(events)) {
            NotebookPages::Fill(*RichView_M->document(), NotebookPages::EventsTable(events, lang_));
        } else {
            failed();
        }
        std::vector<TNotebookDated> holidays;
        if (notebook->readHolidays(holidays)) {
            NotebookPages::Fill(*RichView_H->document(), NotebookPages::HolidaysTable(holidays, lang_));
        } else {
            failed();
        }
        if (notebook->hasNameDays()) {
            showPage(PageNameDays, true);
            std::vector<TNotebookDated> names;
            if (!notebook->readNameDays(names)) {
                failed();
            } else if (!names.empty()) {
                NotebookPages::Fill(*RichView3->document(), NotebookPages::NameDaysTable(names, lang_));
            }
        }
    }
    // Whatever was built, the notebook opens on the calendar page.
    RzPageControlMain->setCurrentIndex(PageCalendar);
}

void TFormAfisha::BuildSeminarsPage() {
    seminarsWaiting_ = false;
    // Cleared first, so with no catalogue or a failed read the page stays empty.
    NotebookPages::Clear(*RichView1->document());
    const std::unique_ptr<TNotebookData> notebook = data();
    std::vector<TNotebookSeminar> seminars;
    if (!notebook) {
        return;
    }
    if (!notebook->readSeminars(seminars)) {
        host_.reportDatabaseError(kWhat, notebook->error());
        return;
    }
    NotebookPages::Fill(*RichView1->document(), NotebookPages::SeminarsTable(seminars, lang_));
}

void TFormAfisha::Retranslate() {
    // Only a city shows the notebook; the next city loaded builds it anew.
    if (!session_.OpenModule.IsCity()) {
        return;
    }
    LoadAfisha();
    // The seminars' headings are words of the language too.
    TDataModule3* module = session_.Data();
    // Rebuilt only when the module has seminars and the table exists, so a module without them
    // does not raise a read error.
    if (session_.OpenModule.Traits.Seminars && module && module->ADOConnection1.isOpen() &&
        module->ADOConnection1.hasTable(u"AfishaSeminars")) {
        BuildSeminarsPage();
    }
}

void TFormAfisha::LoadAfishaBanners() {
    const std::unique_ptr<TNotebookData> notebook = data();
    std::vector<QByteArray> pictures;
    // A banner that cannot be read is left out without a word.
    if (notebook) {
        // The result of readBanners is not checked.
        notebook->readBanners(pictures);
    }
    // The first two pictures go to Baner1 and Baner2 in order, and any picture after them is
    // unused. With one picture Baner2 is hidden, and with none both are hidden.
    setBanner(*Baner1, pictures.size() > 0 ? &pictures[0] : nullptr);
    setBanner(*Baner2, pictures.size() > 1 ? &pictures[1] : nullptr);
}
