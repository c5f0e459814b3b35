// Saving the map view as a picture with the logo stamped on it, printing the view, and printing a
// fragment dragged on the map: one page each, a header over the picture in a frame.
#pragma once

#include "map/MapFileResult.h"
#include "mapui/MapPrintPage.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;
class TLangMessages;
class TModuleSession;
class TMapHandlers;
class TMapToolStrip;
class TMapUiHost;
class TPlentor;

class TMapPrinting {
public:
    TMapPrinting(QWidget& Window, TPlentor& Map, TPlentor& Map2, TMapUiHost& Host,
                 const TModuleSession& Session, const TMapHandlers& Handlers, TMapToolStrip& Tools,
                 const QString& MakerSite);
    ~TMapPrinting();
    TMapPrinting(const TMapPrinting&) = delete;
    TMapPrinting& operator=(const TMapPrinting&) = delete;

    // The hidden logo and caption pictures of the window.
    QImage Image_LogoPrintSave;
    QImage Image2;
    // The maker's web address printed in the header and over the picture.
    QString MakerSite;

    // Whether the system has a printer; without one the page goes to a PDF file. Tests replace it.
    std::function<bool()> PrinterInstalled;
    // The print dialog: true when the user prints. Tests replace it.
    std::function<bool(QPrinter&)> PrintDialog_Map;
    // The picture dialog ("Bitmaps (*.bmp)"): the chosen file, empty when cancelled.
    std::function<QString()> SavePictureDialog1;
    // Renders a fragment's picture at the scale given; tests make it fail.
    std::function<TMapSaveResult(TPlentor& Map, const QRectF& World, double Scale, QImage& Picture)>
        RenderFragment;

    QPrinter& printer() const { return *printer_; }

    void N_SavePicClick();
    // Prints the fragment between PrintAreaStart and PrintAreaEnd of "map1" or "map2".
    void PrintSelect(const QString& Which);
    void PrintCurrentMap();

    // The view as shown with the logo at its top-left corner and the caption's non-white pixels
    // from (340, 570); what falls outside is dropped. The map's own buffer is left as it is.
    QImage StampedView();
    // What the header of a printed page shows.
    MapPrintPage::THeader Header() const;
    // Prints the page with Picture; false when the printer could not take it.
    bool PrintPage(const QImage& Picture);

private:
    void showText(const QString& key);
    // The printer made ready, then the print dialog: true when the user prints.
    bool prepareDialog();
    TPlentor& mapOf(const QString& Which) const;
    // The map in view: the second one while it is shown.
    TPlentor& shownMap() const;

    QWidget& window_;
    TPlentor& map_;
    TPlentor& map2_;
    TMapUiHost& host_;
    const TLangMessages& messages_; // the session's
    const TMapHandlers& handlers_;
    TMapToolStrip& tools_;
    std::unique_ptr<QPrinter> printer_;
};
