// The notebook's printing on Qt's paged text layout.
#include "catalog/NotebookPrint.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>

namespace NotebookPrint {

std::unique_ptr<QTextDocument> Format(const QTextDocument& View, QPrinter& Printer, const QString& Heading) {
    Printer.setDocName(QStringLiteral("Test"));
    Printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    std::unique_ptr<QTextDocument> doc(View.clone());
    doc->documentLayout()->setPaintDevice(&Printer);
    doc->setDocumentMargin(0);
    if (!Heading.isEmpty()) {
        QTextCursor at(doc.get());
        at.movePosition(QTextCursor::Start);
        at.insertBlock();
        at.movePosition(QTextCursor::Start);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        bold.setFontPointSize(14);
        at.setBlockCharFormat(bold);
        at.insertText(Heading, bold);
    }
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
