// The notebook's printing on Qt's paged text layout.
#include "catalog/NotebookPrint.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPrinter>
#include <QTextDocument>

namespace NotebookPrint {

std::unique_ptr<QTextDocument> Format(const QTextDocument& View, QPrinter& Printer) {
    Printer.setDocName(QStringLiteral("Test"));
    Printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    std::unique_ptr<QTextDocument> doc(View.clone());
    doc->documentLayout()->setPaintDevice(&Printer);
    doc->setDocumentMargin(0);
    // A document with a page size prints page by page as laid out here, without the frame and
    // the page numbers Qt adds to a document that has none.
    doc->setPageSize(Printer.pageLayout().paintRectPixels(Printer.resolution()).size());
    return doc;
}

bool Print(const QTextDocument& Formatted, QPrinter& Printer) {
    if (Printer.printRange() == QPrinter::Selection) {
        return false;
    }
    if (Printer.printRange() == QPrinter::AllPages) {
        Printer.setFromTo(0, 0);
    }
    Formatted.print(&Printer);
    return Printer.printerState() != QPrinter::Error;
}

} // namespace NotebookPrint
