// Placing the printed firm list's bands on pages, and drawing and printing the pages.
#include "catalog/FirmReportLayout.h"

#include "platform/TextLines.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>

namespace FirmReport {
namespace {

// The header's lowest item, the subtitle at 29 with height 22, ends at 51, so bands start at
// kHeaderHeight + kGap = 58 pixels from the top.
constexpr double kHeaderHeight = 54;
// The footer's texts stand in the last 20 pixels, so bands must end by height − 24; an area 1000
// high lets bands reach 976.
constexpr double kFooterHeight = 20;
constexpr double kGap = 4;
constexpr double kLabelHeight = 17; // every entry label
constexpr double kValueLeft = 60;   // where a value stands beside its label
constexpr double kKindIndent = 20;
constexpr double kSpacer = 8;        // after each firm
constexpr double kCornerWidth = 160; // date and page number

// Bands are placed one under the other; a band that does not fit on the page starts the next.
class TPager {
public:
    // A page is opened at once, so even a report with no firms yields one page for the frame;
    // pages_ is a reference, so the pager must not outlive the caller's vector.
    TPager(QSizeF area, std::vector<TReportPage>& pages)
        : area_(area)
        , pages_(pages)
        , top_(kHeaderHeight + kGap)
        , bottom_(area.height() - kFooterHeight - kGap) {
        newPage();
    }

    // Starts a band of height h; its items are added relative to its top.
    void band(double h) {
        // A band moves to a new page only when something already stands on the current one, so a
        // band taller than the whole area is placed once on a fresh page and is not pushed on
        // forever. With top 58, bottom 976 and y_ 970, a 20-high band gives 990 > 976, so it
        // starts the next page at 58 and y_ becomes 78.
        if (y_ + h > bottom_ && y_ > top_) {
            newPage();
        }
        bandTop_ = y_;
        y_ += h;
    }
    // Empty texts add no item; top is relative to the band most recently started, and the item
    // goes on the page that band landed on.
    void text(double x, double top, double w, double h, const QString& s, TReportFont f = TReportFont::Text) {
        if (!s.isEmpty()) {
            pages_.back().Items.push_back(
                {QRectF(x, bandTop_ + top, w, h), s, f, Qt::AlignLeft | Qt::AlignVCenter});
        }
    }
    double width() const { return area_.width(); }

private:
    void newPage() {
        pages_.emplace_back();
        y_ = top_;
    }

    QSizeF area_;
    std::vector<TReportPage>& pages_;
    double top_;
    double bottom_;
    double y_ = 0;
    double bandTop_ = 0;
};

// Frame uses Times New Roman, every other kind uses Arial, and only Name is bold; all kinds share
// one pixel size, so band heights need not depend on the font.
QFont reportFont(TReportFont f) {
    QFont font(f == TReportFont::Frame ? QStringLiteral("Times New Roman") : QStringLiteral("Arial"));
    font.setPixelSize(kTextPx);
    font.setBold(f == TReportFont::Name);
    return font;
}

// The lines of a text broken at blanks (or, for a word wider than the page, inside it) so that
// each fits the width in the entries' font.
QStringList wrapped(const QStringList& lines, double width) {
    const QFont font = reportFont(TReportFont::Text);
    QStringList out;
    for (const QString& line : lines) {
        QTextLayout layout(line, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        const qsizetype before = out.size();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            // The width must be set before textStart and textLength are read, because it decides
            // where this line breaks; trimmed() then drops the blank left at the break.
            l.setLineWidth(width);
            out << line.mid(l.textStart(), l.textLength()).trimmed();
        }
        layout.endLayout();
        // When the layout gives no line for an input line, an empty row stands in its place, so
        // every input line still takes a row.
        if (out.size() == before) {
            out << QString(); // an empty line keeps its row
        }
    }
    return out;
}

// A label and its value on one row of a band.
void labelled(TPager& p, double top, const QString& label, const QString& value) {
    // The label gets kValueLeft − 4 = 56 pixels, which leaves a 4-pixel gap before the value at
    // 60.
    p.text(0, top, kValueLeft - 4, kLabelHeight, label);
    p.text(kValueLeft, top, p.width() - kValueLeft, kLabelHeight, value);
}

// The bands follow in a fixed order: the name, the more-information rows, the kinds, each address,
// the contacts and the own text, then a spacer. A height of 0 or a negative offset from the band
// helpers leaves that part out.
void layoutFirm(TPager& p, const TReportFirm& f, const TReportOptions& o, const TReportTexts& t) {
    const double w = p.width();
    p.band(20);
    p.text(0, 0, w, kLabelHeight + 3, f.Name, TReportFont::Name);
    // The text's own line breaks are joined with blanks, so it is rewrapped as one paragraph; its
    // first row takes the helper's height, and each later row takes kRow. Because each row is a
    // band, a page can break between rows.
    if (const int h = DopBandHeight(f.DopInfo, o)) {
        // A long text goes on as many rows as it needs, each a band of its own.
        const QStringList rows = wrapped({TextLines::split(f.DopInfo).join(u' ')}, w);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            p.band(i == 0 ? h : kRow);
            p.text(0, 0, w, kLabelHeight, rows[i]);
        }
    }
    if (const int h = KindBandHeight(o)) {
        for (const QString& kind : f.Kinds) {
            p.band(h);
            p.text(kKindIndent, 0, w - kKindIndent, kLabelHeight, kind);
        }
    }
    for (const TCardAddress& a : f.Addresses) {
        const TAddressBand b = AddressBand(a, o);
        p.band(b.Height);
        // Street, house and office are joined with blanks and then trimmed, so empty first or last
        // parts leave no blanks at the ends.
        labelled(p, 0, t.Address, (a.Ulica + u' ' + a.Dom + u' ' + a.Office).trimmed());
        if (b.PhoneTop >= 0) {
            labelled(p, b.PhoneTop, QStringLiteral("т.:"), a.Phone);
        }
        if (b.FaxTop >= 0) {
            labelled(p, b.FaxTop, t.Fax, a.Faks);
        }
        if (b.NotesTop >= 0) {
            p.text(kValueLeft, b.NotesTop, w - kValueLeft, kLabelHeight, a.DopSved);
        }
    }
    if (const TContactBand b = ContactBand(f.Email, f.Http, o); b.Height > 0) {
        p.band(b.Height);
        if (b.EmailTop >= 0) {
            labelled(p, b.EmailTop, QStringLiteral("E-mail:"), f.Email);
        }
        if (b.HttpTop >= 0) {
            labelled(p, b.HttpTop, QStringLiteral("http:"), f.Http);
        }
    }
    // Unlike the more-information text, the own text keeps its line breaks and each line is
    // wrapped by itself. The last row gets a 20-high band and the others get kRow, so three rows
    // take kRow, kRow and 20.
    if (OwnBandHeight(f.OwnText, o) > 0) {
        const QStringList rows = wrapped(TextLines::split(f.OwnText), w);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            p.band(i + 1 == rows.size() ? 20 : kRow);
            p.text(0, 0, w, kLabelHeight, rows[i]);
        }
    }
    // The spacer is an ordinary band, so it can itself start a new page.
    p.band(kSpacer);
}

// The header and the footer, on every page.
void frame(TReportPage& page, const TReportTexts& t, QSizeF area, int number) {
    const double w = area.width();
    const double h = area.height();
    const auto add = [&page](QRectF r, const QString& s, int align) {
        page.Items.push_back({r, s, TReportFont::Frame, align});
    };
    add(QRectF(0, 0, w - kCornerWidth, 20), t.Title, Qt::AlignLeft | Qt::AlignVCenter);
    add(QRectF(w - kCornerWidth, 0, kCornerWidth, 18), t.Date, Qt::AlignRight | Qt::AlignVCenter);
    page.Items.push_back({QRectF(0, 25, w, 0), QString(), TReportFont::Frame, 0});
    add(QRectF(0, 29, w, 22), t.Subtitle, Qt::AlignHCenter | Qt::AlignVCenter);
    add(QRectF(0, h - kFooterHeight, w - kCornerWidth, 20), t.Footer, Qt::AlignLeft | Qt::AlignVCenter);
    add(QRectF(w - kCornerWidth, h - 18, kCornerWidth, 18),
        QStringLiteral("Страница ") + QString::number(number), Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace

// The pager lives in its own scope and holds a reference into pages, so it is gone before the
// pages are framed and returned. Frame items come after the band items in each page's list.
std::vector<TReportPage> Layout(const TReportData& Data, const TReportOptions& Options,
                                const TReportTexts& Texts, QSizeF Area) {
    std::vector<TReportPage> pages;
    {
        TPager pager(Area, pages);
        for (const TReportFirm& f : Data.Firms) {
            layoutFirm(pager, f, Options, Texts);
        }
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        frame(pages[i], Texts, Area, int(i + 1));
    }
    return pages;
}

// The fonts array follows the enum's order (Name, Text, Frame) because each item's font is looked
// up as int(item.Font); the single pen draws both rules and texts.
void PaintPage(QPainter& Painter, const TReportPage& Page) {
    const QFont fonts[] = {reportFont(TReportFont::Name), reportFont(TReportFont::Text),
                           reportFont(TReportFont::Frame)};
    Painter.setPen(QPen(Qt::black, 1));
    for (const TReportItem& item : Page.Items) {
        if (item.Text.isEmpty()) {
            Painter.drawLine(item.Rect.topLeft(), item.Rect.topRight());
            continue;
        }
        Painter.setFont(fonts[int(item.Font)]);
        // TextSingleLine shows any line break in a text as a blank, so each item keeps to its one
        // row.
        Painter.drawText(item.Rect, item.Align | Qt::TextSingleLine, item.Text);
    }
}

void SetUpPrinter(QPrinter& Printer) {
    Printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(20, 10, 10, 10), QPageLayout::Millimeter));
}

QSizeF PrintableArea(const QPrinter& Printer) {
    // Millimetres are turned into 1/96-inch pixels; A4 with 20 + 10 mm side margins gives 180 mm,
    // about 680 pixels wide, and 297 − 20 = 277 mm, about 1047 pixels high.
    return Printer.pageLayout().paintRect(QPageLayout::Millimeter).size() * kPxPerMm;
}

bool Print(QPrinter& Printer, const std::vector<TReportPage>& Pages) {
    QPainter painter;
    if (!painter.begin(&Printer)) {
        return false;
    }
    // The painter is scaled from the printer's dots per inch to 1/96 inch, so the layout's pixels
    // come out at their size; 1200 dpi gives a factor of 12.5.
    const double scale = Printer.resolution() / 96.0;
    painter.scale(scale, scale);
    for (std::size_t i = 0; i < Pages.size(); ++i) {
        // begin() already opened the first page, so a new page is started only between pages.
        if (i > 0) {
            Printer.newPage();
        }
        PaintPage(painter, Pages[i]);
    }
    return painter.end();
}

} // namespace FirmReport
