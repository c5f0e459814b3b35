// The pages of the printed firm list: its bands placed on A4 pages, each page with its header and
// its footer, as texts in rectangles (pixels of 1/96 inch from the top left of the printable
// area), and their drawing on any painter.
#pragma once

#include "catalog/FirmReport.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <vector>

class QPainter;
class QPrinter;

// The report's fixed texts, as its labels hold them.
struct TReportTexts {
    QString Title; // the system's name, the site after it in parentheses
    QString Subtitle;
    QString Date;   // today
    QString Footer; // the system and its site
    QString Address = QStringLiteral("Адрес:");
    QString Fax = QStringLiteral("Факс:");
};

enum class TReportFont : std::uint8_t {
    Name,  // the firm's name: bold Arial
    Text,  // the entries: Arial
    Frame, // header, footer, date and page number: Times New Roman
};

struct TReportItem {
    QRectF Rect;
    QString Text; // empty for a line across Rect's top
    TReportFont Font = TReportFont::Text;
    int Align = 0x0001; // Qt::AlignLeft
};

struct TReportPage {
    std::vector<TReportItem> Items;
};

namespace FirmReport {

// Pixels of 1/96 inch in a millimetre.
inline constexpr double kPxPerMm = 96.0 / 25.4;
// The height of every text: 13 pixels.
inline constexpr int kTextPx = 13;

// Lays out every page for a printable area of `Area` pixels; an empty report gives one page with
// its header and footer.
std::vector<TReportPage> Layout(const TReportData& Data, const TReportOptions& Options,
                                const TReportTexts& Texts, QSizeF Area);
// Draws one page on a painter whose unit is the pixel of 1/96 inch.
void PaintPage(QPainter& Painter, const TReportPage& Page);
// Sets the printer up as the report's page: A4 portrait, margins 10 mm top and bottom, 20 mm left
// and 10 mm right.
void SetUpPrinter(QPrinter& Printer);
// The printable area of the printer's page in pixels of 1/96 inch.
QSizeF PrintableArea(const QPrinter& Printer);
// Prints the pages on the printer, a page each; false when the printer cannot be painted on.
bool Print(QPrinter& Printer, const std::vector<TReportPage>& Pages);

} // namespace FirmReport
