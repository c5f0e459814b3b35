// Printing a page of the business notebook: its document laid out anew on the printer's pages
// with margins of 20 mm, then the pages the printer asks for printed under the name "Test".
#pragma once

#include <QString>

#include <memory>

class QPrinter;
class QTextDocument;

namespace NotebookPrint {

// Sets the margins and the document name, and lays a copy of `View` out on the printer's pages,
// under `Heading` in bold when it is not empty.
std::unique_ptr<QTextDocument> Format(const QTextDocument& View, QPrinter& Printer,
                                      const QString& Heading = {});
// Prints all pages or the range the printer asks for, with its copies and collation; a selection
// prints nothing. False when nothing was printed.
bool Print(const QTextDocument& Formatted, QPrinter& Printer);

} // namespace NotebookPrint
