// Saving and printing map pictures: the print scale and the page layout as tables, fragments and
// the view printed to PDF with the dialog replaced, the guards of a failing print, and the saved
// picture with its stamps.
#include "MapWindowFixture.h"

#include "app/AppSettings.h"
#include "app/MainMenu.h"

#include "map/BmpWriter.h"
#include "mapui/MapPrintPage.h"
#include "mapui/MapPrinting.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QToolButton>

#include <cmath>

namespace {

struct ScaleCase {
    int N;
    float Scale;  // the single-precision result
    double Shown; // as one decimal
};

class PrintScale : public ::testing::TestWithParam<ScaleCase> {};

// Checks both the raw single-precision value and the value rounded to one decimal. For N = 200,
// 159.6964 × 10 rounds to 1597, which gives 159.7. Between N = 99 (160) and N = 200 the scale
// drops by 0.3036 over 101 units, about 0.003 per unit.
TEST_P(PrintScale, FallsBy0_003PerUnitInSinglePrecision) {
    const float s = MapPrintPage::printScale(GetParam().N);
    EXPECT_NEAR(s, GetParam().Scale, 0.001);
    EXPECT_NEAR(std::round(double(s) * 10) / 10, GetParam().Shown, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Table, PrintScale,
                         ::testing::Values(ScaleCase{99, 160.0f, 160.0}, ScaleCase{200, 159.6964f, 159.7},
                                           ScaleCase{1000, 157.2916f, 157.3},
                                           ScaleCase{10000, 130.2378f, 130.2}));

// One row of the layout table. Area is the page in pixels, Picture is the source picture's size,
// and Expected is the exact rectangle pictureRect must return.
struct LayoutCase {
    QSize Area;
    QSizeF Picture;
    QRect Expected;
};

class PageLayout : public ::testing::TestWithParam<LayoutCase> {};

// Besides the exact rectangle, the picture must start no higher than kPictureTop and must stay
// inside the page's height and width.
TEST_P(PageLayout, ThePictureKeepsItsProportionsUnderTheHeaderInsideThePage) {
    const LayoutCase& t = GetParam();
    const QRect r = MapPrintPage::pictureRect(t.Area, t.Picture);
    EXPECT_EQ(r, t.Expected);
    EXPECT_GE(r.top(), MapPrintPage::kPictureTop);
    EXPECT_LE(r.top() + r.height(), t.Area.height());
    EXPECT_LE(r.width(), t.Area.width());
}

// Worked rows, all with the top at 310. A picture of 1000×500 on width 4000 is scaled by 4, giving
// 4000×2000. A picture of 500×2000 gets 6000 − 310 = 5690 of height, so its width is 500 × 5690 /
// 2000 = 1422.5, rounded to 1423. On the landscape page the room is 4000 − 310 = 3690, so a square
// picture becomes 3690×3690.
INSTANTIATE_TEST_SUITE_P(Table, PageLayout,
                         ::testing::Values(
                             // Wide: the full width, its height in proportion.
                             LayoutCase{{4000, 6000}, {1000, 500}, {0, 310, 4000, 2000}},
                             // Small pictures are enlarged to the width.
                             LayoutCase{{4000, 6000}, {100, 100}, {0, 310, 4000, 4000}},
                             // Tall: as high as the room under the header, narrower.
                             LayoutCase{{4000, 6000}, {500, 2000}, {0, 310, 1423, 5690}},
                             // Landscape page.
                             LayoutCase{{6000, 4000}, {1000, 1000}, {0, 310, 3690, 3690}}));

// The logo factors expected are 72/96 → 1, 600/96 = 6.25 → 6 and 1200/96 = 12.5 → 12. A fragment's
// pixel width is its units times the scale over 100. So 2000 units at scale 150 make 3000 pixels,
// which fits the 4000-pixel width and keeps scale 150.
TEST(PrintPageRules, TheLogoFactorIsAtLeastOneAndOversizedFragmentsAreRenderedSmaller) {
    EXPECT_EQ(MapPrintPage::logoFactor(72, 96), 1);
    EXPECT_EQ(MapPrintPage::logoFactor(600, 96), 6);
    EXPECT_EQ(MapPrintPage::logoFactor(1200, 96), 12);
    // 6000 units at 150 would be 9000 pixels on a 4000-pixel wide page.
    EXPECT_NEAR(MapPrintPage::fragmentScale(150, {6000, 3000}, {4000, 6000}), 4000.0 * 100 / 6000, 1e-9);
    // A scale that reached zero is replaced by the one that fills the width.
    EXPECT_NEAR(MapPrintPage::fragmentScale(-2, {60000, 10000}, {4000, 6000}), 4000.0 * 100 / 60000, 1e-9);
    // One that fits stays.
    EXPECT_FLOAT_EQ(float(MapPrintPage::fragmentScale(150, {2000, 1000}, {4000, 6000})), 150);
}

// The page is 1000×1400 and the picture 200×100, so the picture is drawn at the full width as
// 1000×500, from y = 310 down to 810.
TEST(PrintPageRules, ThePagePaintsTheHeaderThePictureAndItsFrame) {
    QImage page(1000, 1400, QImage::Format_RGB32);
    page.fill(Qt::white);
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QImage logo(20, 20, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    {
        QPainter p(&page);
        MapPrintPage::paint(p, page.size(), picture,
                            {logo, QStringLiteral("Заголовок"), QStringLiteral("Автор"),
                             QStringLiteral("https://quelto.example")},
                            2, 2, 96);
    }
    // The logo twice its factor, the picture 1000 x 500 from y = 310, the frame round it.
    EXPECT_EQ(page.pixelColor(70, 70), QColor(Qt::blue));
    // This white pixel is just past the corner of the enlarged blue logo, so it bounds the logo's
    // size.
    EXPECT_EQ(page.pixelColor(81, 81), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(500, 560), QColor(Qt::red));
    // The red pixel at y = 808 lies inside the picture's bottom edge. The white pixel at y = 815
    // is below the picture and its frame.
    EXPECT_EQ(page.pixelColor(500, 808), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(500, 815), QColor(Qt::white));
    // The black pixels at x = 0, x = 997 and y = 310 are the frame's left, right and top edges
    // around the picture.
    EXPECT_EQ(page.pixelColor(0, 600), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(997, 600), QColor(Qt::black));
    EXPECT_EQ(page.pixelColor(500, 310), QColor(Qt::black));
    // Searches the header band (x from 150 to 599, y below 80) for any non-white pixel. This
    // proves the title text was drawn without depending on how the font renders.
    bool headerText = false;
    for (int x = 150; x < 600 && !headerText; ++x) {
        for (int y = 0; y < 80 && !headerText; ++y) {
            headerText = page.pixelColor(x, y) != QColor(Qt::white);
        }
    }
    EXPECT_TRUE(headerText);
}

// Runs an external tool and waits up to 60 s. It returns an empty array if the tool times out,
// cannot finish or exits non-zero, so callers treat empty output as a failed run.
QByteArray runBytes(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        return QByteArray();
    }
    return p.readAllStandardOutput();
}
QString run(const QString& program, const QStringList& args) {
    return QString::fromUtf8(runBytes(program, args));
}

// The fragment or view printed, as the renders and the dialog saw it.
struct Fragment {
    // World is the map rectangle asked for, Picture is the size of the image produced, and Smooth
    // and NumberSize are the map's options while that render ran.
    QRectF World;
    double Scale = 0;
    QSize Picture;
    bool Smooth = false;
    int NumberSize = 0;
};

// Sends the printer to a PDF in a temporary folder and replaces the installed-printer check and
// the print dialog. It wraps the fragment renderer and hooks the waiting window, so each test can
// inspect what a print did.
class MapPrint : public MapWindow {
protected:
    // The maker's site of the page header is a setting; this one prints it.
    void SetUp() override {
        TSiteSettings sites;
        sites.Site = QStringLiteral("https://maker.test");
        // Keeps the previous site settings so that TearDown can put them back.
        previousSites = AppSettings::replaceSites(sites);
        MapWindow::SetUp();
        TMapPrinting& p = form->mapPrinting();
        pdf = pdfFolder.filePath(QStringLiteral("page.pdf"));
        // Records the map's options before any print, so tests can check that printing restores
        // them.
        smooth = form->Map->Options().UseGDIPlus();
        numberSize = form->Map->Options().mpNumberDomSizeFont();
        p.printer().setOutputFormat(QPrinter::PdfFormat);
        p.printer().setOutputFileName(pdf);
        p.PrinterInstalled = [] { return false; };
        // Counts every dialog shown and answers with accept, so a test can cancel by setting
        // accept to false.
        p.PrintDialog_Map = [this](QPrinter&) {
            ++dialogs;
            return accept;
        };
        // Captures the original renderer by value and calls it unchanged. It then records the
        // arguments, the resulting picture size and the options in effect during that render.
        p.RenderFragment = [this, render = p.RenderFragment](TPlentor& map, const QRectF& world, double scale,
                                                             QImage& picture) {
            TMapSaveResult r = render(map, world, scale, picture);
            fragments.push_back({world, scale, picture.size(), map.Options().UseGDIPlus(),
                                 map.Options().mpNumberDomSizeFont()});
            return r;
        };
        // Logs each show (true) and hide (false) of the waiting window in order, so {true, false}
        // means shown once and then closed.
        form->ShowWaiting = [this](bool shown) { waiting << shown; };
    }
    // Sets the drag corners on the handlers and runs the whole fragment print for "map1" at once.
    void select(TQobMapPoint a, TQobMapPoint b) {
        form->mapHandlers().PrintAreaStart = a;
        form->mapHandlers().PrintAreaEnd = b;
        form->PrintSelect(QStringLiteral("map1"));
    }
    // The "-" argument makes pdftotext write the text to standard output. The result is empty if
    // the tool is absent or fails.
    QString pdfText() const { return run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}); }

    void TearDown() override {
        // The base fixture is torn down before the saved site settings are restored.
        MapWindow::TearDown();
        AppSettings::replaceSites(previousSites);
    }

    TSiteSettings previousSites;
    QTemporaryDir pdfFolder;
    QString pdf;
    bool smooth = false;
    int numberSize = 0;
    bool accept = true;
    int dialogs = 0;
    std::vector<Fragment> fragments;
    QList<bool> waiting;
};

TEST_F(MapPrint, AFragmentUnder200UnitsIsRefusedAnd200Prints) {
    // Size is measured along the diagonal: 120 by 90 gives a diagonal of 150. In the second call,
    // 120 by 160 gives exactly 200.
    select({100, 100}, {220, 190}); // 150 units
    EXPECT_EQ(messages, QStringList{QStringLiteral("Выделенный фрагмент карты слишком мал.")});
    EXPECT_EQ(dialogs, 0);
    messages.clear();
    select({100, 100}, {220, 260}); // 200 units
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_EQ(fragments.size(), 1u);
    EXPECT_EQ(fragments[0].World, QRectF(QPointF(100, 100), QPointF(220, 260)));
    EXPECT_FLOAT_EQ(float(fragments[0].Scale), MapPrintPage::printScale(200));
    // At printScale(200) ≈ 159.70, 120 units become 191.6 pixels (shown as 192) and 160 units
    // become 255.5 pixels (shown as 256).
    EXPECT_EQ(fragments[0].Picture, QSize(192, 256));
    // Drawn smoothed with large house numbers; both go back afterwards.
    EXPECT_TRUE(fragments[0].Smooth);
    // The render ran with house numbers at size 14 and smoothing on. The next two checks show that
    // both options were restored afterwards.
    EXPECT_EQ(fragments[0].NumberSize, 14);
    EXPECT_EQ(form->Map->Options().UseGDIPlus(), smooth);
    EXPECT_EQ(form->Map->Options().mpNumberDomSizeFont(), numberSize);
    EXPECT_EQ(waiting, QList<bool>({true, false}));
    EXPECT_TRUE(form->mapTools().Button_Pick->isChecked());
    const QString text = pdfText();
    ASSERT_FALSE(text.isEmpty()) << "pdftotext could not read the page";
    EXPECT_TRUE(text.contains(QStringLiteral("Интерактивная справочная система Quelto")));
    EXPECT_TRUE(text.contains(QStringLiteral("ГИС-систем.")));
    EXPECT_EQ(text.count(QStringLiteral("https://maker.test")), 2);
    // pdftotext ends every page with a form feed, so one form feed means exactly one page.
    EXPECT_EQ(text.count(u'\f'), 1);
    // The page as a picture beside the test, to look at.
    const QString dir = QCoreApplication::applicationDirPath();
    // Renders the PDF at 60 dpi into one PNG next to the test binary. Only the file's existence is
    // checked.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-singlefile"),
         pdf, dir + QStringLiteral("/map-print-page")});
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("/map-print-page.png")));
}

// On a turned map the fragment printed is the one dragged over the map as it shows.
TEST_F(MapPrint, AFragmentDraggedOnATurnedMapPrintsTheDraggedArea) {
    TPlentor& map = *form->Map;
    map.SetScale(50);
    form->mapTools().Button_Rotate1->click();
    // Enters the fragment-print mode. The mouse drag that follows then starts the print, and
    // processEvents lets it finish.
    form->N_PrintMapClick();
    const QPoint a(100, 80), b(330, 260);
    QTest::mousePress(&map, Qt::LeftButton, {}, a);
    QTest::mouseMove(&map, b);
    QTest::mouseRelease(&map, Qt::LeftButton, {}, b);
    QCoreApplication::processEvents();
    ASSERT_EQ(fragments.size(), 1u);
    float ax = float(a.x()), ay = float(a.y()), bx = float(b.x()), by = float(b.y());
    // ScreenToMap converts the floats in place, turning the two screen corners into map
    // coordinates.
    map.ScreenToMap(ax, ay);
    map.ScreenToMap(bx, by);
    const QRectF dragged(QPointF(ax, ay), QPointF(bx, by));
    EXPECT_NEAR(fragments[0].World.left(), dragged.left(), 0.01);
    EXPECT_NEAR(fragments[0].World.top(), dragged.top(), 0.01);
    EXPECT_NEAR(fragments[0].World.right(), dragged.right(), 0.01);
    EXPECT_NEAR(fragments[0].World.bottom(), dragged.bottom(), 0.01);
    // What is printed is what the screen shows there: the same picture at the view's scale.
    QImage printedPicture;
    ASSERT_TRUE(map.RenderPicture(TPixelFormat::pf32bit, float(dragged.left()), float(dragged.top()),
                                  float(dragged.right()), float(dragged.bottom()), map.Scale(),
                                  printedPicture));
    // A QRect built from two points includes the bottom-right point, so b − (1,1) makes the cut
    // exactly b − a, that is 230×180 pixels.
    const QImage shown =
        map.RenderedBuffer().copy(QRect(a, b - QPoint(1, 1))).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(printedPicture.size(), shown.size());
    int same = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            same += printedPicture.pixel(x, y) == shown.pixel(x, y);
        }
    }
    // More than nine pixels in ten must match exactly, which leaves room for small rendering
    // differences.
    EXPECT_GT(same, shown.width() * shown.height() * 9 / 10);
    form->mapTools().Button_Rotate2->click();
}

// Swapping the drag corners must give the same world rectangle, scale and picture size, and a
// byte-identical raster at 20 dpi. The non-empty check stops two failed runs from comparing equal.
TEST_F(MapPrint, AReversedDragPrintsTheSamePage) {
    select({100, 100}, {500, 400});
    const QByteArray first =
        runBytes(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("20"), pdf});
    select({500, 400}, {100, 100});
    const QByteArray second =
        runBytes(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("20"), pdf});
    ASSERT_EQ(fragments.size(), 2u);
    EXPECT_EQ(fragments[0].World, fragments[1].World);
    EXPECT_EQ(fragments[0].Scale, fragments[1].Scale);
    EXPECT_EQ(fragments[0].Picture, fragments[1].Picture);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(first, second);
}

TEST_F(MapPrint, AnOversizedFragmentPrintsAtTheScaleThatFitsThePage) {
    // The loop checks two kinds of oversized fragment. For 60000×10000 the diagonal is about 60800
    // units, where the print scale has fallen to zero or below, so the width-filling scale
    // replaces it.
    const QSize area = MapPrintPage::pageArea(form->mapPrinting().printer());
    // At its print scale the first would be about 19,900 pixels wide; the second has none above 0.
    for (const TQobMapPoint far : {TQobMapPoint{20000, 3000}, TQobMapPoint{60000, 10000}}) {
        fragments.clear();
        select({0, 0}, far);
        ASSERT_EQ(fragments.size(), 1u);
        EXPECT_TRUE(messages.isEmpty());
        EXPECT_NEAR(fragments[0].Scale, area.width() * 100.0 / far.X, 1e-6);
        EXPECT_LE(fragments[0].Picture.width(), area.width());
        // The picture's width may fall short of the page width by one pixel through rounding, but
        // it may not exceed it.
        EXPECT_GE(fragments[0].Picture.width(), area.width() - 1);
        EXPECT_EQ(pdfText().count(u'\f'), 1);
    }
}

TEST_F(MapPrint, AFailingPictureClosesTheWaitingWindowRestoresTheOptionsAndSaysSo) {
    // Options are set to values unlike the print ones (14 and smoothed), so the checks below show
    // that both are restored after the failure.
    form->Map->Options().SetmpNumberDomSizeFont(9);
    form->Map->Options().SetUseGDIPlus(false);
    // Way 0 makes the renderer throw, and way 1 makes it return a failed result. Both must give
    // one error message, a waiting window shown and closed, and the options back.
    for (int way = 0; way < 2; ++way) {
        form->mapPrinting().RenderFragment = [way](TPlentor&, const QRectF&, double,
                                                   QImage&) -> TMapSaveResult {
            if (way == 0) {
                throw std::runtime_error("no memory");
            }
            return {false, QStringLiteral("too large")};
        };
        messages.clear();
        waiting.clear();
        select({100, 100}, {500, 400});
        EXPECT_EQ(messages, QStringList{QStringLiteral("Ошибка печати.")}) << way;
        EXPECT_EQ(waiting, QList<bool>({true, false})) << way;
        EXPECT_EQ(form->Map->Options().mpNumberDomSizeFont(), 9);
        EXPECT_FALSE(form->Map->Options().UseGDIPlus());
    }
}

TEST_F(MapPrint, ACancelledDialogPrintsNothingAndNoPrintTouchesTheCurrentFolder) {
    QTemporaryDir folder;
    const QString home = QDir::currentPath();
    QDir::setCurrent(folder.path());
    QFile own(QStringLiteral("temp.tmp"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("the user's own");
    own.close();
    accept = false;
    // With the dialog refused, both the fragment print and the current-map print stop at their
    // dialogs: two dialogs in all, with no render, no PDF and no waiting window.
    select({100, 100}, {500, 400});
    form->mapPrinting().PrintCurrentMap();
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(fragments.empty());
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(waiting.isEmpty());
    accept = true;
    select({100, 100}, {500, 400});
    form->mapPrinting().PrintCurrentMap();
    EXPECT_TRUE(QFile::exists(pdf));
    // After a real print the current folder holds only the user's file, with its content
    // unchanged, and the session's temp folder is empty.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("temp.tmp")});
    QFile back(QStringLiteral("temp.tmp"));
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), QByteArray("the user's own"));
    EXPECT_TRUE(QDir(form->Session.TempDir).entryList(QDir::Files).isEmpty());
    QDir::setCurrent(home);
}

TEST_F(MapPrint, TheViewPrintsAsShownWithoutTheWaitingWindow) {
    // Printing the current view opens one dialog and produces one page. It involves neither the
    // waiting window nor any fragment render. The popup item N25 then opens the dialog again.
    form->mainMenu().N26->trigger();
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(waiting.isEmpty());
    EXPECT_TRUE(fragments.empty());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(pdfText().count(u'\f'), 1);
    form->mapPopup().N25->trigger();
    EXPECT_EQ(dialogs, 2);
}

// ---- The saved picture ----

class SavedPicture : public MapWindow {
protected:
    // Points the save dialog at a fixed file and removes any earlier copy, so a stale file cannot
    // pass. It then triggers the menu item and loads the result, which is a null image if nothing
    // was written.
    QImage save() {
        const QString file = temp.filePath(QStringLiteral("view.bmp"));
        QFile::remove(file);
        form->mapPrinting().SavePictureDialog1 = [file] { return file; };
        form->mainMenu().N_SavePic->trigger();
        return QImage(file);
    }
};

TEST_F(SavedPicture, TheViewIsSavedWithTheLogoAndCaptionAndTheScreenKeepsNoStamp) {
    const QImage before = form->Map->RenderedBuffer().copy();
    const QImage saved = save();
    ASSERT_EQ(saved.size(), before.size());
    const TMapPrinting& p = form->mapPrinting();
    const QImage logo = p.Image_LogoPrintSave.convertToFormat(QImage::Format_RGB32);
    const QImage caption = p.Image2.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(logo.size(), QSize(20, 20));
    ASSERT_EQ(caption.size(), QSize(344, 20));
    // The 20×20 logo must be copied exactly to the top-left. Over the 344×20 caption at (340,
    // 570), white caption pixels keep the view's pixel and all others replace it.
    int stamped = 0, kept = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            EXPECT_EQ(saved.pixel(x, y), logo.pixel(x, y));
        }
        // Stops at the saved image's right edge, so a narrow view only compares the part of the
        // caption that fits.
        for (int x = 0; x < 344 && 340 + x < saved.width(); ++x) {
            const QRgb c = caption.pixel(x, y);
            const bool white = (c & 0xFFFFFF) == 0xFFFFFF;
            EXPECT_EQ(saved.pixel(340 + x, 570 + y), white ? before.pixel(340 + x, 570 + y) : c);
            (white ? kept : stamped) += 1;
        }
    }
    // Both counts above 100 show that the caption really exercised both the stamping and the
    // keeping rule.
    EXPECT_GT(stamped, 100);
    EXPECT_GT(kept, 100);
    // The on-screen buffer must be identical to before, so the stamps went only into the saved
    // file.
    EXPECT_EQ(form->Map->RenderedBuffer(), before);
}

TEST_F(SavedPicture, ASmallViewKeepsWhatFitsAndAFailedSaveSaysSo) {
    // At 360×200 the caption's row 570 lies outside the view, so only the logo corner can be
    // stamped.
    form->Map->resize(360, 200);
    const QImage saved = save();
    ASSERT_EQ(saved.size(), QSize(360, 200));
    EXPECT_EQ(saved.pixel(5, 5), form->mapPrinting().Image_LogoPrintSave.pixel(5, 5));
    // A path inside a missing folder makes the save fail, which must produce one message naming
    // the file.
    form->mapPrinting().SavePictureDialog1 = [this] {
        return temp.filePath(QStringLiteral("no/such/view.bmp"));
    };
    form->mainMenu().N_SavePic->trigger();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("view.bmp")));
    messages.clear();
    // An empty path from the dialog acts as a cancel: nothing is saved and no message appears.
    form->mapPrinting().SavePictureDialog1 = [] { return QString(); };
    form->mapPopup().N_PopMap_SaveMap->trigger();
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
