// The business notebook over a small module: the day view, the theatre, event, holiday and
// name-day pages, the banners, the seminars, a language switch, and printing to PDF.
#include "CatalogFixture.h"
#include "FakeCatalogHost.h"

#include "catalog/FormAfisha.h"
#include "catalog/LangMessages.h"
#include "catalog/LanguageFile.h"
#include "catalog/NotebookData.h"
#include "catalog/NotebookPages.h"
#include "platform/ShellOpen.h"

#include <QBuffer>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextTable>
#include <QToolButton>

namespace {

using CatalogFixture::exec;

// Language files are found here: applyLanguage appends the code and ".ini", so the trailing slash
// must stay.
const QString kProgramDataA = QStringLiteral(QUELTO_PROGRAM_DIR "/DataA/");

// Builds a PNG of the given size in one solid colour. The banner test stores these as banner rows
// and tells the rows apart by width alone, since every height is 20.
QByteArray png(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Runs a program and returns its standard output decoded as UTF-8. A run that outlasts 30 seconds
// or exits non-zero gives an empty string, which the printing tests treat as a PDF that could not
// be read.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The table a page's document holds.
QTextTable* tableOf(QTextDocument& doc) {
    // Only the root frame's direct child frames are searched, and the first table among them is
    // returned. Without one the result is nullptr, which callers check before they dereference it.
    for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            return table;
        }
    }
    return nullptr;
}

// Selects from the cell's first cursor position to its last. selectedText marks paragraph breaks
// with U+2029, so they are turned into '\n'; a two-paragraph cell then compares as "25.01.2027 -
// \n05.02.2027".
QString cellText(QTextTable& table, int row, int column) {
    const QTextTableCell cell = table.cellAt(row, column);
    QTextCursor c = cell.firstCursorPosition();
    c.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return c.selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

// The module defaults to Красноярск, the city for which the seminars page is shown.
class Notebook : public ::testing::Test {
protected:
    explicit Notebook(const QString& name = QStringLiteral("Красноярск"))
        : module(name) {}

    // The default locale is process-wide, so it is saved here and restored in TearDown. The
    // Russian language file is applied before the form exists, and the session is bound to the
    // module's data. TempDir ends in '/' because the banner test appends "temp/2b.chm" to it.
    void SetUp() override {
        previousLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        applyLanguage("rus");
        host.Session.OpenModule = TOpenModule::For(module.ProgramDir(), module.Name(), TModuleKind::City);
        host.Session.UseData(&module.Data);
        host.Session.TempDir = temp.path() + u'/';
        SqlConnection& c = module.Data.ADOConnection1;
        // Theatre 2 has no performances, so its page holds only the header row.
        exec(c, "INSERT INTO AfishaTheatres (ID, Name) VALUES (1, 'Театр кукол'), (2, 'Пустой театр'), "
                "(3, 'Оперный театр')");
        // On 1 February, Репка has a midnight time and so counts as untimed, while Колобок (11:30)
        // and Кармен (19:00) are timed. The stored forms differ: Кармен has a bare date and a time
        // with a date part, yet shows as 19:00. Аида falls on the next day and must not appear in
        // the 1 February view.
        exec(c, "INSERT INTO AfishaPredst (thid, name, note, date, time) VALUES "
                "(1, 'Колобок', 'Утренник', '2027-02-01 00:00:00', '11:30:00'), "
                "(1, 'Репка', 'Время уточняйте', '2027-02-01 00:00:00', '00:00:00'), "
                "(3, 'Кармен', '', '2027-02-01', '1899-12-30 19:00:00'), "
                "(3, 'Аида', 'Премьера', '2027-02-02 00:00:00', '19:00:00')");
        // The fair spans 25 January to 5 February, which lets the first test probe both ends of
        // its period. The marathon uses a bare date and lies outside every day viewed.
        exec(c, "INSERT INTO AfishaMerop (name, datein, dateout, place, about, contact) VALUES "
                "('Зимняя ярмарка', '2027-01-25 00:00:00', '2027-02-05 00:00:00', 'Площадь Мира', "
                "'Вход свободный', '223344'), "
                "('Лыжный марафон', '2027-02-10', '2027-02-10', 'Стадион', 'Старт в 10', '556677')");
        // One holiday is on the viewed day and one is a day later, to show that the day view
        // filters by date.
        exec(c, "INSERT INTO AfishaHolydays (date, name) VALUES ('2027-02-01 00:00:00', 'День города'), "
                "('2027-02-02 00:00:00', 'День сурка')");
        // Name days on 1 and 3 February. Анна must stay out of the 1 February view but appear on
        // the name-day page.
        exec(c, "INSERT INTO AfishaImen (date, imen) VALUES ('2027-02-01 00:00:00', 'Макар, Никита'), "
                "('2027-02-03 00:00:00', 'Анна')");
        // The single seminar has an About column. A later test replaces this table with one that
        // lacks About.
        exec(c, "INSERT INTO AfishaSeminars (name, place, About) VALUES ('Бухгалтерский учёт', "
                "'Бизнес-центр', 'Ведущий: Петров')");
        // The form is made after the rows are in, has no parent and is owned here. It is declared
        // last, so it is destroyed before the host and module it refers to.
        notebook = std::make_unique<TFormAfisha>(nullptr, host, host.Session);
    }

    // Restoring the locale keeps the process-wide default from leaking into later tests.
    void TearDown() override { QLocale::setDefault(previousLocale); }

    // Loads the language file into the session's messages and notebook words through the
    // references below. An ASSERT here returns only from this helper, not from the calling test.
    void applyLanguage(const char* code) {
        LanguageTargets t;
        t.messages = &lang;
        t.notebookWords = &words;
        ASSERT_TRUE(applyLanguageFile(kProgramDataA + QString::fromLatin1(code) + ".ini", t));
    }

    // Changes the schema; the data module's open tables would hold the database meanwhile.
    void alter(const char* sql) {
        // The connection is closed and reopened before the statement runs. The exec follows only
        // if the reopen succeeded, because the ASSERT returns from the helper.
        SqlConnection& c = module.Data.ADOConnection1;
        c.close();
        ASSERT_TRUE(c.open());
        exec(c, QString::fromUtf8(sql));
    }

    // Selecting a date is what rebuilds RichView2; the view's plain text is read back afterwards.
    QString dayView(const QDate& day) {
        notebook->PlannerCalendar1->setSelectedDate(day);
        return notebook->RichView2->toPlainText();
    }

    CatalogFixture::Module module;
    QTemporaryDir temp;
    TFakeCatalogHost host;
    // These refer into host.Session, so a language applied through them is what the form reads.
    TLangMessages& lang = host.Session.LangMessages;
    std::array<QString, 6>& words = host.Session.AfishaWords;
    QLocale previousLocale;
    std::unique_ptr<TFormAfisha> notebook;
};

// The day before the period and the day after it must lack the entry, while both end days and a
// day inside it must list it. The place and contact lines appear and disappear together with the
// entry.
TEST_F(Notebook, AnEventIsListedOnEveryDayOfItsPeriodBothEndsIncluded) {
    notebook->LoadAfisha();
    const QString entry = QStringLiteral("25.01.2027 - 05.02.2027 событие Зимняя ярмарка");
    const struct {
        QDate day;
        bool listed;
    } cases[] = {{QDate(2027, 1, 24), false},
                 {QDate(2027, 1, 25), true},
                 {QDate(2027, 2, 1), true},
                 {QDate(2027, 2, 5), true},
                 {QDate(2027, 2, 6), false}};
    for (const auto& c : cases) {
        const QString view = dayView(c.day);
        EXPECT_EQ(view.contains(entry), c.listed) << c.day.toString().toStdString();
        EXPECT_EQ(view.contains(QStringLiteral("Место проведения: Площадь Мира")), c.listed);
        EXPECT_EQ(view.contains(QStringLiteral("Контакты: 223344")), c.listed);
    }
}

// On 1 February, Репка is listed first: it is untimed, though stored after Колобок. Timed
// performances follow in time order, 11:30 then 19:00. Lines carry a trailing space, and blank
// lines are dropped before the comparison.
TEST_F(Notebook, TheDayViewListsThatDayOnlyWithUntimedPerformancesFirst) {
    notebook->LoadAfisha();
    const QString view = dayView(QDate(2027, 2, 1));
    const QStringList lines = view.split(u'\n');
    const QStringList expected = {
        "Праздники ", "День города ", "Афиша ",
        // "С" of the untimed one is Cyrillic.
        QStringLiteral("С -01.02.2027 - Репка "), "Театр кукол ", "Время уточняйте ", "11:30 - Колобок ",
        "Театр кукол ", "Утренник ", "19:00 - Кармен ", "Оперный театр ", " ", "Мероприятия ",
        "25.01.2027 - 05.02.2027 событие Зимняя ярмарка ", "Место проведения: Площадь Мира ",
        "Вход свободный ", "Контакты: 223344 ", "Именины ", "Макар, Никита "};
    QStringList texts;
    for (const QString& line : lines) {
        if (!line.isEmpty()) {
            texts << line;
        }
    }
    EXPECT_EQ(texts, expected);
    EXPECT_FALSE(view.contains(QStringLiteral("День сурка")));
    EXPECT_FALSE(view.contains(QStringLiteral("Анна")));
    EXPECT_FALSE(view.contains(QStringLiteral("Аида")));
}

// With the name-day table dropped, only the name-day part goes: the holidays still show, while the
// name-day page is both hidden and disabled.
TEST_F(Notebook, WithoutTheNameDayTableTheDayHasNoNameDaysAndThePageIsHidden) {
    alter("DROP TABLE AfishaImen");
    notebook->LoadAfisha();
    const QString view = dayView(QDate(2027, 2, 1));
    EXPECT_FALSE(view.contains(QStringLiteral("Именины")));
    EXPECT_FALSE(view.contains(QStringLiteral("Макар")));
    EXPECT_TRUE(view.contains(QStringLiteral("День города")));
    EXPECT_FALSE(notebook->RzPageControlMain->isTabVisible(TFormAfisha::PageNameDays));
    EXPECT_FALSE(notebook->RzPageControlMain->isTabEnabled(TFormAfisha::PageNameDays));
}

// Only the exact name AfishaImen is accepted; a lower-case name is not. The same data object
// answers true once the table is renamed back, so the check is made on each call rather than once
// when the object is built.
TEST_F(Notebook, OnlyTheExactNameOfTheNameDayTableCounts) {
    alter("ALTER TABLE AfishaImen RENAME TO Imen");
    alter("ALTER TABLE Imen RENAME TO afishaimen");
    TNotebookData data(module.Data.ADOConnection1);
    EXPECT_FALSE(data.hasNameDays());
    alter("ALTER TABLE afishaimen RENAME TO Imen");
    alter("ALTER TABLE Imen RENAME TO AfishaImen");
    EXPECT_TRUE(data.hasNameDays());
}

// The table holds a header row and one row per stored day, with dates written as dd.MM.yyyy.
TEST_F(Notebook, TheNameDayPageListsEveryDayUnderItsCaption) {
    notebook->LoadAfisha();
    EXPECT_TRUE(notebook->RzPageControlMain->isTabVisible(TFormAfisha::PageNameDays));
    EXPECT_EQ(notebook->RzPageControlMain->tabText(TFormAfisha::PageNameDays), QStringLiteral("Именины"));
    QTextTable* t = tableOf(*notebook->RichView3->document());
    ASSERT_TRUE(t);
    ASSERT_EQ(t->rows(), 3);
    EXPECT_EQ(cellText(*t, 0, 0), QStringLiteral("Дата"));
    EXPECT_EQ(cellText(*t, 0, 1), QStringLiteral("Именины"));
    EXPECT_EQ(cellText(*t, 1, 0), QStringLiteral("01.02.2027"));
    EXPECT_EQ(cellText(*t, 2, 1), QStringLiteral("Анна"));
}

// There is one tab per theatre in table order, and the first is current. Колобок and Репка share a
// day and keep their stored order. On this page the untimed performance has its date prefixed with
// a Latin "C" and its time cell left empty.
TEST_F(Notebook, TheatrePagesFollowTheTableWithUntimedPerformancesMarked) {
    notebook->LoadAfisha();
    const auto& pages = notebook->theatrePages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(notebook->RzPageControl2->tabText(0), QStringLiteral("Театр кукол"));
    EXPECT_EQ(notebook->RzPageControl2->tabText(1), QStringLiteral("Пустой театр"));
    EXPECT_EQ(notebook->RzPageControl2->currentIndex(), 0);

    QTextTable* puppets = tableOf(*pages[0].View->document());
    ASSERT_TRUE(puppets);
    ASSERT_EQ(puppets->rows(), 3);
    ASSERT_EQ(puppets->columns(), 4);
    const QStringList heads = {"Название", "Дата", "Время", "Примечание"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(cellText(*puppets, 0, k), heads[k]);
    }
    // Both on one day, in stored order; the untimed one has a Latin "C".
    EXPECT_EQ(cellText(*puppets, 1, 0), QStringLiteral("Колобок"));
    EXPECT_EQ(cellText(*puppets, 1, 1), QStringLiteral("01.02.2027"));
    EXPECT_EQ(cellText(*puppets, 1, 2), QStringLiteral("11:30"));
    EXPECT_EQ(cellText(*puppets, 2, 0), QStringLiteral("Репка"));
    EXPECT_EQ(cellText(*puppets, 2, 1), QStringLiteral("C 01.02.2027"));
    EXPECT_EQ(cellText(*puppets, 2, 2), QString());
    EXPECT_EQ(cellText(*puppets, 2, 3), QStringLiteral("Время уточняйте"));

    QTextTable* empty = tableOf(*pages[1].View->document());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->rows(), 1);

    QTextTable* opera = tableOf(*pages[2].View->document());
    ASSERT_TRUE(opera);
    ASSERT_EQ(opera->rows(), 3);
    EXPECT_EQ(cellText(*opera, 1, 0), QStringLiteral("Кармен"));
    EXPECT_EQ(cellText(*opera, 1, 2), QStringLiteral("19:00"));
    EXPECT_EQ(cellText(*opera, 2, 0), QStringLiteral("Аида"));

    // A second load replaces the pages instead of adding to them.
    notebook->LoadAfisha();
    EXPECT_EQ(notebook->RzPageControl2->count(), 3);
}

// The events table has five columns. Its date cell splits the range into two paragraphs. Column
// widths are fixed at 150 for the name, variable for the fourth column and fixed at 70 for the
// last. Loading leaves the calendar page in front.
TEST_F(Notebook, TheEventAndHolidayPagesListEveryRowWithTheirColumns) {
    notebook->LoadAfisha();
    QTextTable* events = tableOf(*notebook->RichView_M->document());
    ASSERT_TRUE(events);
    ASSERT_EQ(events->rows(), 3);
    ASSERT_EQ(events->columns(), 5);
    EXPECT_EQ(cellText(*events, 0, 1), QStringLiteral("Время проведения"));
    EXPECT_EQ(cellText(*events, 1, 0), QStringLiteral("Зимняя ярмарка"));
    EXPECT_EQ(cellText(*events, 1, 1), QStringLiteral("25.01.2027 - \n05.02.2027"));
    EXPECT_EQ(cellText(*events, 1, 4), QStringLiteral("223344"));
    EXPECT_EQ(cellText(*events, 2, 0), QStringLiteral("Лыжный марафон"));
    const QList<QTextLength> widths = events->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 5);
    EXPECT_EQ(widths[0], QTextLength(QTextLength::FixedLength, 150));
    EXPECT_EQ(widths[3].type(), QTextLength::VariableLength);
    EXPECT_EQ(widths[4], QTextLength(QTextLength::FixedLength, 70));

    QTextTable* holidays = tableOf(*notebook->RichView_H->document());
    ASSERT_TRUE(holidays);
    ASSERT_EQ(holidays->rows(), 3);
    EXPECT_EQ(cellText(*holidays, 0, 1), QStringLiteral("Событие"));
    EXPECT_EQ(cellText(*holidays, 2, 0), QStringLiteral("02.02.2027"));
    EXPECT_EQ(cellText(*holidays, 2, 1), QStringLiteral("День сурка"));
    EXPECT_EQ(notebook->RzPageControlMain->currentIndex(), int(TFormAfisha::PageCalendar));
}

// Three banner rows, 30, 40 and 50 pixels wide. Each icon size equals the image size, which shows
// that rows 1 and 2 went to the two banners and row 3 was not used.
TEST_F(Notebook, TheFirstTwoBannerRowsAreShown) {
    SqlConnection& c = module.Data.ADOConnection1;
    for (const auto& [id, width] : {std::pair{1, 30}, {2, 40}, {3, 50}}) {
        exec(c, "INSERT INTO baseBNGif (ID, Gif) VALUES (:a, :b)", {id, png(width, 20)});
    }
    notebook->LoadAfishaBanners();
    EXPECT_FALSE(notebook->Baner1->isHidden());
    EXPECT_FALSE(notebook->Baner2->isHidden());
    EXPECT_EQ(notebook->Baner1->iconSize(), QSize(30, 20));
    EXPECT_EQ(notebook->Baner2->iconSize(), QSize(40, 20));
}

// The shell-open handler is swapped for one that records URLs. The first click comes before the
// page file exists and opens nothing. After the file is made, Baner1 opens it and Baner2 adds
// nothing, giving one URL in all. The old handler is put back before any ASSERT can leave the
// test.
TEST_F(Notebook, ABannerIsOpenedOnlyWhenItsPageExists) {
    QList<QUrl> opened;
    const TShellOpenHandler previous = SetShellOpenHandler([&](const QUrl& url) { opened << url; });
    notebook->Baner1Click();
    EXPECT_TRUE(opened.isEmpty());
    QDir().mkpath(host.Session.TempDir + "temp");
    QFile page(host.Session.TempDir + "temp/2b.chm");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    notebook->Baner1Click();
    notebook->Baner2Click();
    SetShellOpenHandler(previous);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(host.Session.TempDir + "temp/2b.chm"));
}

// After the switch to Ukrainian, Retranslate moves the calendar back to today and rewrites the day
// view, the theatre, event, holiday and seminar headings, and the name-day tab in the new
// language. No Russian holiday heading is left.
TEST_F(Notebook, ALanguageSwitchWritesEveryHeadingAgainAndGoesBackToToday) {
    notebook->LoadAfisha();
    notebook->BuildSeminarsPage();
    notebook->PlannerCalendar1->setSelectedDate(QDate(2027, 2, 1));
    applyLanguage("ukr");
    notebook->Retranslate();
    EXPECT_EQ(notebook->PlannerCalendar1->selectedDate(), QDate::currentDate());
    const QString view = notebook->RichView2->toPlainText();
    for (const char* heading : {"Свята", "Афіша", "Заходи", "Іменини"}) {
        EXPECT_TRUE(view.contains(QString::fromUtf8(heading))) << heading;
    }
    EXPECT_FALSE(view.contains(QStringLiteral("Праздники")));
    EXPECT_EQ(cellText(*tableOf(*notebook->theatrePages()[0].View->document()), 0, 0),
              QStringLiteral("Назва"));
    EXPECT_EQ(cellText(*tableOf(*notebook->RichView_M->document()), 0, 1), QStringLiteral("Час проведення"));
    EXPECT_EQ(cellText(*tableOf(*notebook->RichView_H->document()), 0, 1), QStringLiteral("Подія"));
    EXPECT_EQ(cellText(*tableOf(*notebook->RichView1->document()), 0, 2), QStringLiteral("Інформація"));
    EXPECT_EQ(notebook->RzPageControlMain->tabText(TFormAfisha::PageNameDays), QStringLiteral("Іменини"));
}

// The seminar table has a header row and one seminar. The tab is shown for Красноярск. After the
// session's module is switched to Абакан and the form is shown again, the tab is hidden and
// disabled, so visibility is decided when the form is shown.
TEST_F(Notebook, TheSeminarsPageHoldsTheSeminarsAndShowsForItsCity) {
    notebook->LoadAfisha();
    notebook->BuildSeminarsPage();
    QTextTable* t = tableOf(*notebook->RichView1->document());
    ASSERT_TRUE(t);
    ASSERT_EQ(t->rows(), 2);
    EXPECT_EQ(cellText(*t, 0, 1), QStringLiteral("Дата и место проведения"));
    EXPECT_EQ(cellText(*t, 1, 0), QStringLiteral("Бухгалтерский учёт"));
    EXPECT_EQ(cellText(*t, 1, 2), QStringLiteral("Ведущий: Петров"));
    notebook->show();
    EXPECT_TRUE(notebook->RzPageControlMain->isTabVisible(TFormAfisha::PageSeminars));
    notebook->hide();
    host.Session.OpenModule =
        TOpenModule::For(module.ProgramDir(), QStringLiteral("Абакан"), TModuleKind::City);
    notebook->show();
    EXPECT_FALSE(notebook->RzPageControlMain->isTabVisible(TFormAfisha::PageSeminars));
    EXPECT_FALSE(notebook->RzPageControlMain->isTabEnabled(TFormAfisha::PageSeminars));
}

// The table is rebuilt without About. The third cell then joins desc and contacts as two
// paragraphs. BuildSeminarsPage runs here without LoadAfisha.
TEST_F(Notebook, SeminarsWithoutAnAboutColumnShowTheirDescriptionAndContacts) {
    alter("DROP TABLE AfishaSeminars");
    SqlConnection& c = module.Data.ADOConnection1;
    exec(c, "CREATE TABLE AfishaSeminars (name TEXT, place TEXT, \"desc\" TEXT, contacts TEXT)");
    exec(c, "INSERT INTO AfishaSeminars VALUES ('Налоги', 'Зал 1', 'Для бухгалтеров', 'тел. 112233')");
    notebook->BuildSeminarsPage();
    QTextTable* t = tableOf(*notebook->RichView1->document());
    ASSERT_TRUE(t);
    EXPECT_EQ(cellText(*t, 1, 2), QStringLiteral("Для бухгалтеров\nтел. 112233"));
}

// Midnight, an empty string and an hour of 25 all give no time, while seconds are kept. Checking
// has_value as well as the value rules out an optional that holds an invalid QTime.
TEST(NotebookTimes, AStoredTimeOfMidnightOrNoneMeansNoSetTime) {
    const struct {
        const char* stored;
        QTime time;
    } cases[] = {{"19:00:00", QTime(19, 0)},
                 {"00:00:00", QTime()},
                 {"", QTime()},
                 {"25:00:00", QTime()},
                 {"09:05:30", QTime(9, 5, 30)}};
    for (const auto& c : cases) {
        const auto t = TNotebookData::timeOfDay(QString::fromLatin1(c.stored));
        EXPECT_EQ(t.value_or(QTime()), c.time) << c.stored;
        EXPECT_EQ(t.has_value(), c.time.isValid()) << c.stored;
    }
}

// Printing goes through the print path without the dialog: each page prints its own view.
class NotebookPrinting : public Notebook {
protected:
    // Makes the page current and prints it to a PDF in out_, bypassing the dialog. It expects the
    // document name "Test" and 20 mm left and top margins. pdftotext -layout then writes the text
    // to standard output ("-"), and an empty result means the PDF could not be read.
    QString printPage(TFormAfisha::TPage page, const char* file) {
        notebook->RzPageControlMain->setCurrentIndex(page);
        const QString pdf = out_.filePath(QString::fromLatin1(file) + ".pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        EXPECT_TRUE(notebook->PrintActivePage(printer));
        EXPECT_EQ(printer.docName(), QStringLiteral("Test"));
        const QMarginsF m = printer.pageLayout().margins(QPageLayout::Millimeter);
        EXPECT_NEAR(m.left(), 20, 0.1);
        EXPECT_NEAR(m.top(), 20, 0.1);
        return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    }

    // Enough events for several printed pages.
    void addEvents(int count) {
        // Names are padded to three digits, so k = 7 gives "Выставка 007". The March dates keep
        // these events out of the 1 February day view.
        for (int k = 0; k < count; ++k) {
            exec(module.Data.ADOConnection1,
                 "INSERT INTO AfishaMerop (name, datein, dateout, place, about, contact) VALUES "
                 "(:a, '2027-03-01', '2027-03-02', 'Зал', 'Описание', '1')",
                 {QStringLiteral("Выставка %1").arg(k, 3, 10, QLatin1Char('0'))});
        }
    }

    // Every page is built and 1 February is selected, so the printed day view holds Колобок.
    void SetUp() override {
        Notebook::SetUp();
        notebook->LoadAfisha();
        notebook->BuildSeminarsPage();
        notebook->PlannerCalendar1->setSelectedDate(QDate(2027, 2, 1));
    }

    QTemporaryDir out_; // the printed files
};

TEST_F(NotebookPrinting, EveryPagePrintsItsOwnView) {
    // The day view carries its date and a theatre's page the theatre's name.
    const struct {
        TFormAfisha::TPage page;
        const char* file;
        const char* shown;
        const char* notShown;
        const char* heading;
    } cases[] = {
        {TFormAfisha::PageCalendar, "notebook-day", "Колобок", "Бухгалтерский", "01.02.2027"},
        {TFormAfisha::PageEvents, "notebook-events", "Лыжный марафон", "Колобок", ""},
        {TFormAfisha::PageTheatres, "notebook-theatre", "Репка", "Лыжный марафон", "Театр кукол"},
        {TFormAfisha::PageHolidays, "notebook-holidays", "День сурка", "Лыжный марафон", ""},
        {TFormAfisha::PageSeminars, "notebook-seminars", "Бухгалтерский", "Лыжный марафон", ""},
        {TFormAfisha::PageNameDays, "notebook-namedays", "Анна", "Бухгалтерский", ""},
    };
    // Each page must show its own text and must not show the text of another page chosen in the
    // case.
    for (const auto& c : cases) {
        const QString text = printPage(c.page, c.file);
        ASSERT_FALSE(text.isEmpty()) << c.file << ": pdftotext could not read it";
        EXPECT_TRUE(text.trimmed().startsWith(QString::fromUtf8(c.heading))) << c.file << "\n"
                                                                             << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.shown))) << c.file;
        EXPECT_FALSE(text.contains(QString::fromUtf8(c.notShown))) << c.file;
    }
}

// The dialog callback gets the page count with the range preset from 1 to that count, and
// returning false cancels printing. 150 events push the events page past one page, while the day
// view stays at one.
TEST_F(NotebookPrinting, TheDialogOffersThePagesOfThePageInFront) {
    // Several pages of events against a one-page day view.
    addEvents(150);
    // A reload is needed because the events were added after SetUp's load.
    notebook->LoadAfisha();
    notebook->printer().setOutputFormat(QPrinter::PdfFormat);
    std::vector<int> offered;
    notebook->PrintDialog = [&](QPrinter& printer, int pages) {
        offered.push_back(pages);
        EXPECT_EQ(printer.fromPage(), 1);
        EXPECT_EQ(printer.toPage(), pages);
        return false; // cancelled: nothing printed
    };
    notebook->RzPageControlMain->setCurrentIndex(TFormAfisha::PageEvents);
    notebook->Button1Click();
    notebook->RzPageControlMain->setCurrentIndex(TFormAfisha::PageCalendar);
    notebook->Button1Click();
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_GT(offered[0], 1);
    EXPECT_EQ(offered[1], 1);
}

// The callback narrows printing to page 2 alone. pdftotext ends each page with a form feed, so one
// '\f' means one page. The fair, which sorts onto page 1, must be absent.
TEST_F(NotebookPrinting, APageRangePrintsThosePagesOnly) {
    addEvents(150);
    notebook->LoadAfisha();
    notebook->RzPageControlMain->setCurrentIndex(TFormAfisha::PageEvents);
    const QString pdf = out_.filePath(QStringLiteral("notebook-range.pdf"));
    notebook->printer().setOutputFormat(QPrinter::PdfFormat);
    notebook->printer().setOutputFileName(pdf);
    notebook->PrintDialog = [](QPrinter& printer, int pages) {
        EXPECT_GE(pages, 2);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 2);
        return true;
    };
    notebook->Button1Click();
    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_FALSE(text.isEmpty());
    EXPECT_EQ(text.count(u'\f'), 1);
    EXPECT_FALSE(text.contains(QStringLiteral("Зимняя ярмарка"))); // on page 1
    EXPECT_TRUE(text.contains(QStringLiteral("Выставка")));
}

} // namespace
