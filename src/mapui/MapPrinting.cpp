// The map's picture saving and printing: the dialogs, the waiting window and the options the
// fragment is drawn with, and the page sent to the printer straight from memory.
#include "mapui/MapPrinting.h"

#include "catalog/LangMessages.h"
#include "catalog/ModuleSession.h"
#include "map/BmpWriter.h"
#include "map/PictureExport.h"
#include "map/Plentor.h"
#include "mapui/MapHandlers.h"
#include "mapui/MapPrintPictures.h"
#include "mapui/MapToolStrip.h"
#include "mapui/MapUiHost.h"

#include <QDir>
#include <QFileDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The waiting window for as long as the fragment is made and printed, closed on every way out.
class WaitingWindow {
public:
    // Shows the waiting window at once; the matching hide is in the destructor, so the window
    // closes on every way out of the block that holds it.
    explicit WaitingWindow(TMapUiHost& host)
        : host_(host) {
        host_.showWaiting(true);
    }
    // In PrintSelect this object ends with the `if` block, after any exception is caught, so the
    // window is already closed when a failure message appears.
    ~WaitingWindow() { host_.showWaiting(false); }
    WaitingWindow(const WaitingWindow&) = delete;
    WaitingWindow& operator=(const WaitingWindow&) = delete;

private:
    TMapUiHost& host_;
};

// The fragment is drawn smoothed, and on the first map with larger house numbers; both options
// go back to what they were however the drawing ends.
class PrintOptions {
public:
    // The smoothing flag and the number font size are read before either is changed, so the
    // destructor can restore what was there.
    PrintOptions(tQobMapOptions& options, bool largeNumbers)
        : options_(options)
        , smooth_(options.UseGDIPlus())
        , numberSize_(options.mpNumberDomSizeFont())
        , largeNumbers_(largeNumbers) {
        // Smoothing is switched on for every fragment. A size of 14 is set only when largeNumbers
        // is true, which PrintSelect passes for any map name other than "map2".
        options_.SetUseGDIPlus(true);
        if (largeNumbers_) {
            options_.SetmpNumberDomSizeFont(14);
        }
    }
    // Restores in reverse order of the changes. The font size is written back only when it was
    // changed, so a size someone else set meanwhile on "map2" is left alone.
    ~PrintOptions() {
        if (largeNumbers_) {
            options_.SetmpNumberDomSizeFont(numberSize_);
        }
        options_.SetUseGDIPlus(smooth_);
    }
    PrintOptions(const PrintOptions&) = delete;
    PrintOptions& operator=(const PrintOptions&) = delete;

private:
    tQobMapOptions& options_;
    bool smooth_;
    int numberSize_;
    bool largeNumbers_;
};

// Every pixel of `stamp` at `at` that `keep` accepts, as far as the picture reaches.
template <typename Keep> void stampOn(QImage& picture, const QImage& stamp, QPoint at, Keep&& keep) {
    // Converting to RGB32 lets each stamp row be read as QRgb values. The target picture must
    // already be RGB32, which StampedView ensures before calling.
    const QImage s = stamp.convertToFormat(QImage::Format_RGB32);
    // Clips the stamp to the picture. For example, the 344 x 20 caption at (340, 570) on a 600 x
    // 580 view gives x 340..599 and y 570..579, so only stamp columns 0..259 and rows 0..9 are
    // copied.
    const QRect r = QRect(at, s.size()) & picture.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        // The row index y - at.y() is never negative, because the clipped rect starts at or after
        // `at`.
        const auto* in = reinterpret_cast<const QRgb*>(s.constScanLine(y - at.y()));
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = in[x - at.x()];
            if (keep(c)) {
                out[x] = c;
            }
        }
    }
}

} // namespace

// Both pictures and a high-resolution printer owned through unique_ptr are made here. The four
// std::function members get working defaults that callers may replace after construction.
TMapPrinting::TMapPrinting(QWidget& Window, TPlentor& Map, TPlentor& Map2, TMapUiHost& Host,
                           const TModuleSession& Session, const TMapHandlers& Handlers, TMapToolStrip& Tools,
                           const QString& MakerSite_)
    : Image_LogoPrintSave(MapPrintPictures::logo())
    , Image2(MapPrintPictures::caption())
    , MakerSite(MakerSite_)
    , window_(Window)
    , map_(Map)
    , map2_(Map2)
    , host_(Host)
    , messages_(Session.LangMessages)
    , handlers_(Handlers)
    , tools_(Tools)
    , printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    // Asks the system again on every call, so a printer installed while the program runs is seen
    // on the next print.
    PrinterInstalled = [] { return !QPrinterInfo::availablePrinters().isEmpty(); };
    PrintDialog_Map = [this](QPrinter& p) {
        QPrintDialog dialog(&p, &window_);
        dialog.setObjectName(QStringLiteral("PrintDialog_Map"));
        return dialog.exec() == QDialog::Accepted;
    };
    // An empty string stands for a cancelled dialog, which N_SavePicClick treats as "do nothing".
    // The filter text falls back to the built-in text when the messages lack `filter_bmp`.
    SavePictureDialog1 = [this] {
        QFileDialog dialog(&window_);
        dialog.setObjectName(QStringLiteral("SavePictureDialog1"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(messages_.valueOr(u"filter_bmp", QStringLiteral("Рисунки BMP (*.bmp)")));
        dialog.setDefaultSuffix(QStringLiteral("bmp"));
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    // Passes the world rectangle as left, top, right, bottom floats and renders with 4-bit colour.
    RenderFragment = [](TPlentor& map, const QRectF& world, double scale, QImage& picture) {
        return map.RenderPicture(TPixelFormat::pf4bit, float(world.left()), float(world.top()),
                                 float(world.right()), float(world.bottom()), scale, picture);
    };
}

TMapPrinting::~TMapPrinting() = default;

void TMapPrinting::showText(const QString& key) {
    host_.showMessage(messages_.value(key));
}

// Every name other than "map2" selects the main map.
TPlentor& TMapPrinting::mapOf(const QString& Which) const {
    return Which == QLatin1String("map2") ? map2_ : map_;
}

TPlentor& TMapPrinting::shownMap() const {
    // The second map stands in the main map's place while it is shown.
    return map2_.isHidden() ? map_ : map2_;
}

MapPrintPage::THeader TMapPrinting::Header() const {
    return {Image_LogoPrintSave, QStringLiteral("Интерактивная справочная система Quelto"),
            QStringLiteral("Quelto: Разработка программного обеспечения, web-приложений, ГИС-систем."),
            MakerSite};
}

// `detach` gives the view its own pixels before they are written, so the map's rendered buffer
// stays unchanged even when the conversion had nothing to convert.
QImage TMapPrinting::StampedView() {
    QImage view = shownMap().RenderedBuffer().convertToFormat(QImage::Format_RGB32);
    view.detach();
    stampOn(view, Image_LogoPrintSave, QPoint(0, 0), [](QRgb) { return true; });
    // Every logo pixel is copied. Of the caption, only pixels whose RGB is not pure white are
    // copied, with alpha masked off, so its white background lets the map show through.
    stampOn(view, Image2, QPoint(340, 570), [](QRgb c) { return (c & 0xFFFFFFu) != 0xFFFFFFu; });
    return view;
}

// The dialog comes first: a cancel leaves without rendering anything. A failed save shows the
// native path and the writer's error text.
void TMapPrinting::N_SavePicClick() {
    const QString file = SavePictureDialog1();
    if (file.isEmpty()) {
        return;
    }
    const QImage picture = StampedView();
    QString error;
    if (!BmpWriter::save(file, picture, picture.size(), TPixelFormat::pfDevice, &error)) {
        host_.showMessage(QStringLiteral("Не удалось сохранить рисунок карты в файл ") +
                          QDir::toNativeSeparators(file) + QStringLiteral(": ") + error);
    }
}

// Paints on the one shared printer. It fails early when `begin` fails, and also when `end` fails
// or the printer reports an error state.
bool TMapPrinting::PrintPage(const QImage& Picture) {
    QPrinter& printer = *printer_;
    QPainter p;
    if (!p.begin(&printer)) {
        return false;
    }
    // The printer and screen resolutions are passed to logoFactor separately for each axis, so
    // unequal printer resolutions scale the header's pictures correctly on both axes.
    const int screenX = window_.logicalDpiX();
    const int screenY = window_.logicalDpiY();
    p.translate(MapPrintPage::kMargin, MapPrintPage::kMargin);
    MapPrintPage::paint(p, MapPrintPage::pageArea(printer), Picture, Header(),
                        MapPrintPage::logoFactor(printer.logicalDpiX(), screenX),
                        MapPrintPage::logoFactor(printer.logicalDpiY(), screenY), screenY);
    return p.end() && printer.printerState() != QPrinter::Error;
}

void TMapPrinting::PrintSelect(const QString& Which) {
    const TQobMapPoint a = handlers_.PrintAreaStart;
    const TQobMapPoint b = handlers_.PrintAreaEnd;
    const float dx = b.X - a.X;
    const float dy = b.Y - a.Y;
    // The length of the drag's diagonal. For example, (0, 0) to (30, 40) gives 50. The negated
    // `>=` also rejects NaN.
    const float d = std::sqrt(dx * dx + dy * dy);
    if (!(d >= MapPrintPage::kMinFragment)) {
        showText(QStringLiteral("frag_small"));
        return;
    }
    // The corners are sorted so the fragment is the same whichever way it was dragged.
    const float x0 = std::min(a.X, b.X);
    const float x1 = std::max(a.X, b.X);
    const float y0 = std::min(a.Y, b.Y);
    const float y1 = std::max(a.Y, b.Y);
    // Starts as true so that a cancelled print dialog shows no error.
    bool printed = true;
    if (prepareDialog()) {
        const WaitingWindow waiting(host_);
        try {
            TPlentor& map = mapOf(Which);
            const QSizeF world(x1 - x0, y1 - y0);
            // The page scale comes from the rounded diagonal, is fitted to the printer's page
            // area, and is then limited by allowedScale.
            double scale = MapPrintPage::fragmentScale(MapPrintPage::printScale(int(std::lround(d))), world,
                                                       MapPrintPage::pageArea(*printer_));
            scale = PictureExport::allowedScale(x0, y0, x1, y1, scale);
            QImage picture;
            TMapSaveResult made;
            {
                // The options are restored when this inner block ends, before PrintPage runs, so
                // the map draws normally again even while the page is printing.
                const PrintOptions options(map.Options(), Which != QLatin1String("map2"));
                made = RenderFragment(map, QRectF(QPointF(x0, y0), QPointF(x1, y1)), scale, picture);
            }
            // PrintPage is not called when rendering fails.
            printed = made && PrintPage(picture);
        } catch (...) {
            printed = false;
        }
    }
    if (!printed) {
        showText(QStringLiteral("err_print"));
    }
    // The pointer tool comes back after any dialog outcome. A too-small fragment returns earlier
    // and leaves the tool as it was.
    tools_.Button_Pick->setChecked(true);
}

void TMapPrinting::PrintCurrentMap() {
    // The copy is taken before the dialog, so the page shows the view as it was when the command
    // was given.
    const QImage view = shownMap().RenderedBuffer().copy();
    if (prepareDialog() && !PrintPage(view)) {
        showText(QStringLiteral("err_print"));
    }
}

bool TMapPrinting::prepareDialog() {
    // The switch to PDF happens only while the output is still native. After that, later calls
    // keep the file name the user chose in the dialog.
    if (!PrinterInstalled() && printer_->outputFormat() == QPrinter::NativeFormat) {
        // Without a printer the page goes to a PDF file the dialog lets the user name.
        printer_->setOutputFormat(QPrinter::PdfFormat);
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        printer_->setOutputFileName(QDir(folder).filePath(QStringLiteral("map.pdf")));
    }
    return PrintDialog_Map(*printer_);
}
