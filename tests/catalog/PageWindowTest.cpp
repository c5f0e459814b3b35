// The page window: HTML pages and compiled help files shown and their links followed, pictures
// inside a help file, the messages of a page that cannot be shown, and the module's pages
// unpacked from the catalogue on first use.
#include "CatalogFixture.h"
#include "RecordingPages.h"

#include "catalog/ModulePages.h"
#include "catalog/PageBrowser.h"
#include "platform/ChmFixture.h"
#include "platform/Cp1251.h"
#include "platform/FullDisk.h"
#include "platform/ShellOpen.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// Writes the bytes under the temporary folder and first creates any missing parent folders, so
// names like "more/next.html" work. A failed open is only recorded as a test failure. The path is
// returned anyway, so the caller goes on with it.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// Encodes a real PNG of the given size in one colour. Tests can then prove a picture came through
// whole by decoding it and comparing sizes: pngOf(3, 2) decodes back to QSize(3, 2).
QByteArray pngOf(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Clicks the link whose text is `text`, as the user does.
void clickLink(QTextBrowser& browser, const QString& text) {
    // find returns a cursor selecting the first match, or a null cursor when the text is absent.
    // In that case the ASSERT fails the test and returns from this function before any click.
    const QTextCursor found = browser.document()->find(text);
    ASSERT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor middle(browser.document());
    // Aims at the middle of the match, not its start, so the click lands well inside the link. For
    // a selection from 10 to 14 the cursor goes to 12.
    middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    const QPoint at = browser.cursorRect(middle).center();
    // The click goes to the viewport because a QTextBrowser, as a scroll area, receives its mouse
    // events there.
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

class PageWindow : public ::testing::Test {
protected:
    // Swaps the desktop opener for one that records each URL in `opened`, so links handed outward
    // start no program. TearDown puts the previous handler back so later tests see the usual one.
    void SetUp() override {
        previousShell = SetShellOpenHandler([this](const QUrl& url) { opened << url; });
    }
    void TearDown() override { SetShellOpenHandler(previousShell); }
    // Plain text of whatever the window currently shows, used to tell which page is on screen.
    QString text() { return pages.window().TextBrowser_Page->toPlainText(); }

    QTemporaryDir dir;
    // Provides the window under test, the file it last showed and the messages it gave, which the
    // tests inspect.
    TRecordingPages pages;
    // URLs handed to the desktop opener, in the order the clicks produced them.
    QList<QUrl> opened;
    TShellOpenHandler previousShell;
};

TEST_F(PageWindow, ShowsAnHtmlPageAndFollowsItsLinks) {
    // The first page has one relative link into a subfolder and one web link. The pages test the
    // two paths a click can take.
    const QString first =
        writeFile(dir, "firm.html",
                  "<html><head><title>Фирма</title></head><body><p>Начало</p>"
                  "<p><a href=\"more/next.html\">дальше</a> <a href=\"http://site.example/\">сайт</a>"
                  "</p></body></html>");
    writeFile(dir, "more/next.html", "<html><body><p>Вторая страница</p></body></html>");
    TPageWindow& window = pages.window();
    window.resize(600, 400);
    // A module's pages: the folder it was unpacked into holds the page it links to.
    ASSERT_TRUE(window.ShowPage(first, dir.path()));
    // Clicks are placed from cursor rectangles, which only mean something once the window is laid
    // out on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(pages.shown(), first);
    EXPECT_TRUE(text().contains("Начало"));
    EXPECT_EQ(window.windowTitle(), "Фирма");

    clickLink(*window.TextBrowser_Page, "сайт");
    EXPECT_EQ(opened, QList<QUrl>{QUrl("http://site.example/")}); // the web goes to the browser
    // Handing the web link out leaves the current page in place.
    EXPECT_TRUE(text().contains("Начало"));
    clickLink(*window.TextBrowser_Page, "дальше");
    EXPECT_TRUE(text().contains("Вторая страница"));
    // The relative link resolved against the page's own folder, so the browser now holds the local
    // file URL of more/next.html.
    EXPECT_EQ(window.TextBrowser_Page->source(), QUrl::fromLocalFile(dir.filePath("more/next.html")));
    EXPECT_TRUE(pages.Messages.isEmpty());
}

// Records what the browser loads from the help file.
class TSpyBrowser : public TPageBrowser {
public:
    // Only resources the base browser actually returned are recorded, with their type. An invalid
    // result is left out, so the list shows what was really found.
    QList<QPair<int, QUrl>> Loaded;
    QVariant loadResource(int Type, const QUrl& Name) override {
        const QVariant v = TPageBrowser::loadResource(Type, Name);
        if (v.isValid()) {
            Loaded.append({Type, Name});
        }
        return v;
    }
};

TEST_F(PageWindow, ShowsACompiledHelpFileFollowingLinksInsideItWithItsPictures) {
    // Builds a help file in memory. Its #SYSTEM entry names the start page, which is encoded in
    // Windows-1251 and says so in a meta tag. A page in a subfolder holds a relative picture and a
    // link back up through "..".
    const QString chm = writeFile(
        dir, "firm.chm",
        ChmFixture::build({
            {"/#SYSTEM", ChmFixture::systemEntry("start.htm")},
            {"/start.htm",
             Cp1251::encode(u"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                            u"charset=windows-1251\"></head><body><p>Главная</p><a "
                            u"href=\"pics/more.htm\">подробнее</a></body></html>")},
            {"/pics/more.htm", "<html><body><p>More</p><img src=\"dot.png\"><a href=\"../start.htm\">back</a>"
                               "</body></html>"},
            {"/pics/dot.png", pngOf(3, 2)},
        }));
    TSpyBrowser browser;
    browser.resize(500, 300);
    browser.show();
    ASSERT_TRUE(browser.openChm(chm));
    // Opening the file shows the start page named by #SYSTEM, addressed under the chm: scheme.
    EXPECT_EQ(browser.source(), QUrl("chm:/start.htm"));
    EXPECT_TRUE(browser.toPlainText().contains("Главная")); // Windows-1251, as its meta tag says
    clickLink(browser, "подробнее");
    // "pics/more.htm" resolved against chm:/start.htm gives chm:/pics/more.htm.
    EXPECT_EQ(browser.source(), QUrl("chm:/pics/more.htm"));
    EXPECT_TRUE(browser.toPlainText().contains("More"));
    // The picture came out of the help file, and it is a picture.
    const QUrl dot("chm:/pics/dot.png");
    // "dot.png" on chm:/pics/more.htm resolves to chm:/pics/dot.png. The browser must have served
    // it as an image resource.
    EXPECT_TRUE(browser.Loaded.contains(qMakePair(int(QTextDocument::ImageResource), dot)));
    // Loads the picture again and decodes it, proving the bytes are the 3 by 2 PNG put into the
    // file.
    EXPECT_EQ(QImage::fromData(browser.loadResource(QTextDocument::ImageResource, dot).toByteArray()).size(),
              QSize(3, 2));
    clickLink(browser, "back");
    // "../start.htm" from chm:/pics/ climbs back to chm:/start.htm.
    EXPECT_EQ(browser.source(), QUrl("chm:/start.htm"));
    // No link inside the help file was handed to the desktop.
    EXPECT_TRUE(opened.isEmpty());

    // The window takes a compiled help file by its first bytes, whatever its name.
    QFile source(chm);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QString renamed = writeFile(dir, "page.html", source.readAll());
    // The copy is named .html and no pages folder is given, yet the help file's start page is
    // shown.
    ASSERT_TRUE(pages.window().ShowPage(renamed));
    EXPECT_TRUE(text().contains("Главная"));
}

// One page that ShowPage must refuse, together with the message prefix the user must see.
struct FailCase {
    const char* name;
    const char* file; // inside the test folder; empty: no file name at all
    QByteArray bytes; // written unless null
    // The full message expected is this prefix, a newline and the file's native path.
    const char* message;
};

class PageWindowFailure : public PageWindow, public ::testing::WithParamInterface<FailCase> {};

TEST_P(PageWindowFailure, TellsTheUserInTheProgramsWords) {
    const FailCase& c = GetParam();
    ASSERT_TRUE(QDir().mkpath(dir.filePath("sub"))); // a folder is no page
    // An empty name leaves the path empty. The NoName case then passes an empty path, and its
    // expected message ends with the newline.
    QString file = *c.file ? dir.filePath(c.file) : QString();
    // Only cases with bytes write a file. writeFile returns the same dir.filePath(c.file) path.
    if (!c.bytes.isNull()) {
        file = writeFile(dir, c.file, c.bytes);
    }
    EXPECT_FALSE(pages.window().ShowPage(file));
    // A refused page must not bring the window up.
    EXPECT_FALSE(pages.window().isVisible());
    ASSERT_EQ(pages.Messages.size(), 1);
    // The path is given in native separators, so on Windows it shows backslashes.
    EXPECT_EQ(pages.Messages[0], QString::fromUtf8(c.message) + '\n' + QDir::toNativeSeparators(file));
}

// Missing files, an empty name and a folder share the not-found message. The unreadable help file
// gets the damaged message. A help file holding only a stylesheet gets the could-not-open message.
// The last lambda turns each case's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageWindowFailure,
    ::testing::Values(FailCase{"Missing", "gone.html", QByteArray(), "Файл страницы не найден:"},
                      FailCase{"NoName", "", QByteArray(), "Файл страницы не найден:"},
                      FailCase{"Folder", "sub", QByteArray(), "Файл страницы не найден:"},
                      FailCase{"DamagedHelpFile", "bad.chm", QByteArray("ITSF\x03\0\0\0garbage", 15),
                               "Файл страницы поврежден:"},
                      FailCase{"HelpFileWithoutPages", "css.chm", ChmFixture::build({{"/a.css", "p {}"}}),
                               "Страницу не удалось открыть:"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PageWindow, TheMessageComesFromTheLanguageFileWhenItHasOne) {
    // An entry under page_no_file replaces the built-in wording. Only the prefix up to the newline
    // is checked, since the path follows it.
    pages.Lang.add("page_no_file", "Файл сторінки не знайдено:");
    EXPECT_FALSE(pages.window().ShowPage(dir.filePath("x.html")));
    ASSERT_EQ(pages.Messages.size(), 1);
    EXPECT_TRUE(pages.Messages[0].startsWith("Файл сторінки не знайдено:\n"));
}

struct DecodeCase {
    const char* name;
    QByteArray bytes;
    const char* text;
};

class PageDecoding : public ::testing::TestWithParam<DecodeCase> {};

// decodePage turns raw page bytes into text. The cases cover UTF-8 and Windows-1251, each with and
// without a charset meta tag. Only containment is checked, so surrounding markup does not matter.
TEST_P(PageDecoding, ReadsWhatThePageIsWrittenIn) {
    EXPECT_TRUE(TPageBrowser::decodePage(GetParam().bytes).contains(QString::fromUtf8(GetParam().text)));
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageDecoding,
    ::testing::Values(DecodeCase{"Utf8", "<p>Улица</p>", "Улица"},
                      DecodeCase{"Windows1251", Cp1251::encode(u"<p>Улица</p>"), "Улица"},
                      DecodeCase{"NamedUtf8", "<meta charset=\"utf-8\"><p>Дом</p>", "Дом"},
                      DecodeCase{"Named1251", Cp1251::encode(u"<meta charset=\"windows-1251\"><p>Дом</p>"),
                                 "Дом"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- A page stays inside its module ----

struct LinkCase {
    const char* name;
    const char* href;    // as the page writes it; %OUT% is a folder beside the pages folder
    const char* outcome; // "page": shown in the window; "shell": handed to the desktop; "refused"
};

class PageLinkPolicy : public PageWindow, public ::testing::WithParamInterface<LinkCase> {};

// The window is given "pages" as the module folder. A page in the "outside" folder beside it must
// never appear, whatever the link.
TEST_P(PageLinkPolicy, OnlyThePagesOwnFilesAreShownWebAndMailGoOutAndTheRestIsRefused) {
    const LinkCase& c = GetParam();
    const QString out = QDir(dir.filePath("outside")).absolutePath();
    writeFile(dir, "outside/secret.html", "<html><body><p>Секрет</p></body></html>");
    writeFile(dir, "pages/next.html", "<html><body><p>Вторая страница</p></body></html>");
    const QString href = QString::fromUtf8(c.href).replace("%OUT%", out);
    const QString page = writeFile(dir, "pages/101.html",
                                   "<html><body><p>Начало</p><p><a href=\"" + href.toUtf8() +
                                       "\">ссылка</a></p></body></html>");
    TPageWindow& window = pages.window();
    window.resize(600, 400);
    ASSERT_TRUE(window.ShowPage(page, dir.filePath("pages")));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    clickLink(*window.TextBrowser_Page, "ссылка");

    const QString outcome = QString::fromLatin1(c.outcome);
    // The second page appears only when the case expects "page". Every other outcome leaves it off
    // screen.
    EXPECT_EQ(text().contains("Вторая страница"), outcome == "page");
    EXPECT_FALSE(text().contains("Секрет"));
    // Web and mail links each hand exactly one URL out. Shown and refused links hand out none.
    EXPECT_EQ(opened.size(), outcome == "shell" ? 1 : 0);
    if (outcome == "refused") {
        ASSERT_EQ(pages.Messages.size(), 1);
        // A refused link gives exactly one message with this prefix.
        EXPECT_TRUE(
            pages.Messages[0].startsWith("Эта ссылка ведет за пределы справочника и не открывается:\n"));
        EXPECT_TRUE(text().contains("Начало")); // the page stays as it was
    } else {
        EXPECT_TRUE(pages.Messages.isEmpty());
    }
}

// Only a relative page beside the start page is shown. https and mailto go to the desktop. Paths
// leaving the folder, system files and the ftp, javascript and qrc schemes are refused.
INSTANTIATE_TEST_SUITE_P(Links, PageLinkPolicy,
                         ::testing::Values(LinkCase{"PageBeside", "next.html", "page"},
                                           LinkCase{"Web", "https://site.example/price", "shell"},
                                           LinkCase{"Mail", "mailto:office@site.example", "shell"},
                                           LinkCase{"RelativeOutside", "../outside/secret.html", "refused"},
                                           LinkCase{"AbsoluteOutside", "file://%OUT%/secret.html", "refused"},
                                           LinkCase{"SystemFile", "file:///etc/hostname", "refused"},
                                           LinkCase{"OtherScheme", "ftp://site.example/file", "refused"},
                                           LinkCase{"Script", "javascript:alert(1)", "refused"},
                                           LinkCase{"ProgramResource", "qrc:/icons/main.png", "refused"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three pictures: one beside the page, one reached through "..", and one by an absolute file URL
// outside the module. Only the first may load.
TEST_F(PageWindow, APageLoadsNoPictureFromOutsideItsModule) {
    const QByteArray picture = pngOf(4, 3);
    writeFile(dir, "outside/far.png", picture);
    writeFile(dir, "pages/near.png", picture);
    const QString out = QDir(dir.filePath("outside")).absolutePath();
    const QString page = writeFile(dir, "pages/101.html",
                                   "<html><body><img src=\"near.png\"><img src=\"../outside/far.png\">"
                                   "<img src=\"file://" + out.toUtf8() + "/far.png\"></body></html>");
    TPageWindow& window = pages.window();
    ASSERT_TRUE(window.ShowPage(page, dir.filePath("pages")));
    QTextDocument* doc = window.TextBrowser_Page->document();
    doc->adjustSize(); // lays the page out, which loads its pictures
    // What the document holds for a picture, as the picture or as its bytes.
    const auto loaded = [doc](const QUrl& url) {
        const QVariant v = doc->resource(QTextDocument::ImageResource, url);
        // The document may hold a picture as a pixmap, an image or raw bytes. Anything not loaded
        // decodes to an invalid size: empty bytes give QSize(), for which isEmpty is true.
        if (v.typeId() == QMetaType::QPixmap) {
            return v.value<QPixmap>().size();
        }
        return v.typeId() == QMetaType::QImage ? v.value<QImage>().size()
                                               : QImage::fromData(v.toByteArray()).size();
    };
    EXPECT_EQ(loaded(QUrl::fromLocalFile(dir.filePath("pages/near.png"))), QSize(4, 3));
    EXPECT_TRUE(loaded(QUrl::fromLocalFile(dir.filePath("outside/far.png"))).isEmpty());
    EXPECT_TRUE(loaded(QUrl("file://" + out + "/far.png")).isEmpty());
    // The browser answers for nothing outside, so the document does not fetch it either.
    TPageBrowser& browser = *window.TextBrowser_Page;
    EXPECT_FALSE(browser.isInside(QUrl::fromLocalFile(dir.filePath("outside/far.png"))));
    // A path that enters "pages" and then climbs out with ".." still counts as outside.
    EXPECT_FALSE(browser.isInside(QUrl::fromLocalFile(dir.filePath("pages/../outside/far.png"))));
    EXPECT_TRUE(browser.isInside(QUrl::fromLocalFile(dir.filePath("pages/near.png"))));
    // For an outside picture the browser answers with empty bytes, not an invalid variant, so the
    // document receives nothing to show.
    EXPECT_EQ(browser.loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(dir.filePath("outside/far.png"))),
              QVariant(QByteArray()));
}

// Without a pages folder, only the page itself is inside, with or without a fragment. A picture in
// the same folder is outside.
TEST_F(PageWindow, AnHtmlPageWithoutAPagesFolderMayShowOnlyItself) {
    writeFile(dir, "near.png", pngOf(2, 2));
    const QString page =
        writeFile(dir, "quelto_help.html", "<html><body><p id=\"a\">Справка</p></body></html>");
    ASSERT_TRUE(pages.window().ShowPage(page));
    TPageBrowser& browser = *pages.window().TextBrowser_Page;
    EXPECT_TRUE(browser.isInside(QUrl::fromLocalFile(page)));
    QUrl anchor = QUrl::fromLocalFile(page);
    anchor.setFragment("a");
    EXPECT_TRUE(browser.isInside(anchor));
    EXPECT_FALSE(browser.isInside(QUrl::fromLocalFile(dir.filePath("near.png"))));
}

TEST_F(PageWindow, ADamagedHelpFileIsNamedAndTheWindowKeepsItsPage) {
    const QString good = writeFile(dir, "firm.html", "<html><body><p>Начало</p></body></html>");
    // A good page is shown first, so each failure can be checked to leave it on screen.
    ASSERT_TRUE(pages.window().ShowPage(good));
    for (const char* name :
         {"chm-enumerate-hang.chm", "chm-enumerate-oom.chm", "chm-resolve-hugealloc.chm"}) {
        QFile damaged(QStringLiteral(QUELTO_SOURCE_DIR "/tests/data/") + QLatin1String(name));
        ASSERT_TRUE(damaged.open(QIODevice::ReadOnly));
        const QString help = writeFile(dir, "quelto_help.chm", damaged.readAll());
        pages.Messages.clear();
        EXPECT_FALSE(pages.window().ShowPage(help)) << name;
        ASSERT_EQ(pages.Messages.size(), 1);
        EXPECT_EQ(pages.Messages[0], "Файл страницы поврежден:\n" + QDir::toNativeSeparators(help));
        EXPECT_EQ(pages.shown(), good);
        EXPECT_TRUE(text().contains("Начало"));
    }
}

TEST(PageLinks, WindowsSpellingsOfAHelpPageBecomePagesOfTheOpenFile) {
    // chmPageUrl keeps only the part after "::" of ms-its: and mk:@MSITStore: links, as a chm:
    // path. Any other URL comes back unchanged, relative ones included.
    EXPECT_EQ(TPageBrowser::chmPageUrl(QUrl("ms-its:firm.chm::/price.htm")), QUrl("chm:/price.htm"));
    EXPECT_EQ(TPageBrowser::chmPageUrl(QUrl("mk:@MSITStore:C:\\temp\\101.chm::/a/b.htm")),
              QUrl("chm:/a/b.htm"));
    EXPECT_EQ(TPageBrowser::chmPageUrl(QUrl("http://site.example/")), QUrl("http://site.example/"));
    EXPECT_EQ(TPageBrowser::chmPageUrl(QUrl("next.htm")), QUrl("next.htm"));
}

// ---- The module's pages ----

class ModulePages : public ::testing::Test {
protected:
    // temp ends with '/', so paths are built by appending, as in temp + "temp/pages/".
    ModulePages() { temp = work.path() + '/'; }
    // The table and key column names go into the SQL text through arg. The page bytes and the id
    // are passed as the :p and :id parameters.
    void setPage(const char* table, const char* key, int id, const QByteArray& page) {
        CatalogFixture::exec(module.Data.ADOConnection1,
                             QStringLiteral("UPDATE %1 SET Page = :p WHERE %2 = :id").arg(table, key),
                             {page, id});
    }
    // A missing file reads as empty bytes, so a comparison fails instead of the test stopping.
    static QByteArray read(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    CatalogFixture::Module module;
    QTemporaryDir work;
    QString temp;
    TRecordingPages pages;
};

TEST_F(ModulePages, AreUnpackedOnFirstUseNamedAfterWhatTheyHold) {
    const QByteArray chm = ChmFixture::build({{"/index.html", "<html><body>Цены</body></html>"}});
    setPage("baseFirm", "IDF", CatalogFixture::kBank, chm);
    CatalogFixture::exec(module.Data.ADOConnection1,
                         "INSERT INTO baseFSeti (IDF, Name, Page) VALUES (7, 'Сеть', :p)",
                         {QByteArray("<p>Сеть</p>")});
    CatalogFixture::exec(module.Data.ADOConnection1, "INSERT INTO baseMb (ID, Page) VALUES (3, :p)",
                         {QByteArray("<p>Баннер</p>")});
    const QString name = module.Name();
    // Nothing is unpacked before the first request.
    EXPECT_FALSE(QDir(temp + "temp").exists());

    const TModulePage html = ModulePageFile(module.Data, temp, name, TPageKind::Firm, CatalogFixture::kMoika);
    // The row holding the bytes "CHM" still gets an .html file. The real compiled file below gets
    // .chm.
    EXPECT_TRUE(html.File.endsWith("/101.html"));
    EXPECT_EQ(read(html.File), "CHM");
    const TModulePage compiled =
        ModulePageFile(module.Data, temp, name, TPageKind::Firm, CatalogFixture::kBank);
    EXPECT_TRUE(compiled.File.endsWith("/102.chm"));
    EXPECT_EQ(read(compiled.File), chm);
    // Network pages are named with "s" before the id, and banners with "a" after it.
    EXPECT_TRUE(ModulePageFile(module.Data, temp, name, TPageKind::Network, 7).File.endsWith("/s7.html"));
    EXPECT_TRUE(ModulePageFile(module.Data, temp, name, TPageKind::Banner, 3).File.endsWith("/3a.html"));
    for (const TModulePage& p : {html, compiled}) {
        EXPECT_FALSE(p.Failed);
        EXPECT_TRUE(p.File.startsWith(temp + "temp/pages/"));
    }
    // No page: no file, and nothing to tell.
    EXPECT_TRUE(
        ModulePageFile(module.Data, temp, name, TPageKind::Firm, CatalogFixture::kCafe).File.isEmpty());
    EXPECT_EQ(ShowModulePage(pages.window(), module.Data, temp, name, TPageKind::Firm, CatalogFixture::kCafe),
              TPageShown::NoPage);
    EXPECT_TRUE(pages.Messages.isEmpty());

    // Written once a run; another module's firm of the same id has a file of its own.
    setPage("baseFirm", "IDF", CatalogFixture::kMoika, "changed");
    EXPECT_EQ(read(ModulePageFile(module.Data, temp, name, TPageKind::Firm, CatalogFixture::kMoika).File),
              "CHM");
    const QString other =
        ModulePageFile(module.Data, temp, "Другой", TPageKind::Firm, CatalogFixture::kMoika).File;
    // The module name keeps the two modules' files apart, so the other one is written fresh with
    // the changed bytes.
    EXPECT_NE(other, html.File);
    EXPECT_EQ(read(other), "changed");

    // ShowModulePage unpacks the compiled page and shows it in the window.
    EXPECT_EQ(ShowModulePage(pages.window(), module.Data, temp, name, TPageKind::Firm, CatalogFixture::kBank),
              TPageShown::Shown);
    EXPECT_EQ(pages.shown(), compiled.File);
    EXPECT_TRUE(pages.window().TextBrowser_Page->toPlainText().contains("Цены"));
}

TEST_F(ModulePages, APageCutShortByAFullDiskIsNeverShownLater) {
    // 5000 bytes, more than the disk below leaves room for, so the write is cut short.
    setPage("baseFirm", "IDF", CatalogFixture::kBank, QByteArray(5000, 'p'));
    TModulePage page;
    {
        const TFullDisk disk(100);
        ASSERT_TRUE(disk.active());
        page = ModulePageFile(module.Data, temp, module.Name(), TPageKind::Firm, CatalogFixture::kBank);
    }
    // The cut-short write is reported as Failed, and the partial file is removed rather than kept.
    EXPECT_TRUE(page.Failed);
    EXPECT_FALSE(QFileInfo::exists(page.File));
    // Once there is room the whole page is written.
    const TModulePage again =
        ModulePageFile(module.Data, temp, module.Name(), TPageKind::Firm, CatalogFixture::kBank);
    EXPECT_FALSE(again.Failed);
    EXPECT_EQ(read(again.File), QByteArray(5000, 'p'));
}

TEST_F(ModulePages, APageThatCannotBeWrittenIsToldToTheUser) {
    // The working folder's "temp" is a file: nothing can be written below it.
    QFile blocker(temp + "temp");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const TModulePage page =
        ModulePageFile(module.Data, temp, module.Name(), TPageKind::Firm, CatalogFixture::kMoika);
    EXPECT_TRUE(page.Failed);
    // ShowModulePage turns the write failure into Failed and a single message, and the window
    // stays hidden.
    EXPECT_EQ(ShowModulePage(pages.window(), module.Data, temp, module.Name(), TPageKind::Firm,
                             CatalogFixture::kMoika),
              TPageShown::Failed);
    ASSERT_EQ(pages.Messages.size(), 1);
    EXPECT_TRUE(pages.Messages[0].startsWith("Страницу не удалось открыть:\n"));
    EXPECT_FALSE(pages.window().isVisible());
}

} // namespace
