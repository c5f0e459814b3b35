// The notebook's pages: texts in the interface language, tables with lowered one-pixel cell
// borders, and the paragraphs of the day view, each closed by a blank.
#include "catalog/NotebookPages.h"

#include "catalog/LangMessages.h"
#include "catalog/RichDocument.h"

#include <QLocale>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QTextTable>
#include <QTextTableFormat>

namespace NotebookPages {

namespace {

// An untimed performance in the day view and on a theatre page: the two texts differ in their
// first letter, Cyrillic in the one and Latin in the other, and stay so.
const QString kUntimedDay = QStringLiteral("С -");
// kUntimedDay goes before the date in a day-view entry line, and kUntimedTheatre before the date
// in a theatre table's date cell; each is used only for a performance without a time.
const QString kUntimedTheatre = QStringLiteral("C ");

// Looks a message up by its key, converted from Latin-1, so keys must stay plain ASCII, as every
// key in this file is.
QString text(const TLangMessages& Lang, const char* key) {
    return Lang.value(QString::fromLatin1(key));
}

// One heading per key, in key order; Fill(Document, Table) takes the length of this list as the
// table's column count.
QStringList headings(const TLangMessages& Lang, std::initializer_list<const char*> keys) {
    QStringList out;
    for (const char* k : keys) {
        out << text(Lang, k);
    }
    return out;
}

// Every paragraph text gets one trailing blank, so an empty field such as a missing note still
// yields a paragraph holding a single space; Rule starts false and only endItem sets it.
void addParagraph(std::vector<TNotebookParagraph>& out, TNotebookStyle style, const QString& t) {
    out.push_back({style, t + QLatin1Char(' '), false});
}

// Flags the last paragraph added as followed by a rule; it needs a non-empty out, and every call
// in DayView comes right after an addParagraph.
void endItem(std::vector<TNotebookParagraph>& out) {
    out.back().Rule = true;
}

// A block format whose trailing horizontal ruler spans 100 percent of the width; Fill gives each
// rule an empty block of its own with it.
QTextBlockFormat ruleFormat() {
    QTextBlockFormat f;
    f.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                  QTextLength(QTextLength::PercentageLength, 100));
    return f;
}

} // namespace

// Both use the default QLocale at call time, so a change of the application's default locale
// changes every date and time written afterwards.
QString DateText(const QDate& Date) {
    return QLocale().toString(Date, QLocale::ShortFormat);
}

QString TimeText(const QTime& Time) {
    return QLocale().toString(Time, QLocale::ShortFormat);
}

// Entry takes the Jump2 sheet format with bold weight added on top; Plain, and any value not named
// in the switch, falls through to the Normal format.
QTextCharFormat Format(TNotebookStyle Style) {
    switch (Style) {
    case TNotebookStyle::Entry: {
        QTextCharFormat f = TRichStyleSheet::format(TRichStyle::Jump2);
        f.setFontWeight(QFont::Bold);
        return f;
    }
    case TNotebookStyle::HeadingCell:
        return TRichStyleSheet::format(TRichStyle::Bold);
    case TNotebookStyle::Heading:
        return TRichStyleSheet::format(TRichStyle::BoldRed);
    case TNotebookStyle::Plain:
        break;
    }
    return TRichStyleSheet::format(TRichStyle::Normal);
}

// Builds the sections in fixed order: holidays, performances, events, then name days only with
// WithNameDays. Each section opens with a heading paragraph plus rule, even when it has no items,
// and each item ends with a rule after its last paragraph. Where the locale's short time is 19:00,
// a timed performance's entry reads "19:00 - Name "; an untimed one has kUntimedDay and the short
// date before " - " instead.
std::vector<TNotebookParagraph> DayView(const TNotebookDay& Day, const TLangMessages& Lang,
                                        const QString& EventWord, bool WithNameDays) {
    using S = TNotebookStyle;
    std::vector<TNotebookParagraph> out;
    const auto heading = [&out](const QString& t) {
        addParagraph(out, S::Heading, t);
        endItem(out);
    };
    heading(text(Lang, "af_holy"));
    for (const TNotebookDated& h : Day.Holidays) {
        addParagraph(out, S::Plain, h.Text);
        endItem(out);
    }
    heading(text(Lang, "af_afisha"));
    for (const TNotebookPerformance& p : Day.Performances) {
        addParagraph(out, S::Entry,
                     p.Time ? TimeText(*p.Time) + QStringLiteral(" - ") + p.Name
                            : kUntimedDay + DateText(p.Date) + QStringLiteral(" - ") + p.Name);
        // Theatre name and note are added even when empty, so every performance takes three
        // paragraphs and one rule, and every event below takes four.
        addParagraph(out, S::Plain, p.TheatreName);
        addParagraph(out, S::Plain, p.Note);
        endItem(out);
    }
    heading(text(Lang, "meropriatia"));
    for (const TNotebookEvent& e : Day.Events) {
        addParagraph(out, S::Entry,
                     DateText(e.DateIn) + QStringLiteral(" - ") + DateText(e.DateOut) + QLatin1Char(' ') +
                         EventWord + QLatin1Char(' ') + e.Name);
        // Place and contact carry their label from the message table in front; the description
        // between them stands alone.
        addParagraph(out, S::Plain, text(Lang, "mesto_prov") + QLatin1Char(' ') + e.Place);
        addParagraph(out, S::Plain, e.About);
        addParagraph(out, S::Plain, text(Lang, "kontakty") + QLatin1Char(' ') + e.Contact);
        endItem(out);
    }
    if (WithNameDays) {
        heading(text(Lang, "a6"));
        for (const TNotebookDated& n : Day.NameDays) {
            addParagraph(out, S::Plain, n.Text);
            endItem(out);
        }
    }
    return out;
}

// One row per performance with four single-paragraph cells; no widths are given, so every column
// is free, and NoWrapColumn keeps its default of -1. An untimed performance gets an empty time
// cell and kUntimedTheatre before its date.
TNotebookTable TheatreTable(const TNotebookTheatre& Theatre, const TLangMessages& Lang) {
    TNotebookTable t{headings(Lang, {"nazvanie", "data", "vremia", "primechanie"}), {}, {}};
    t.Rows.reserve(Theatre.Performances.size());
    for (const TNotebookPerformance& p : Theatre.Performances) {
        const QString date = DateText(p.Date);
        t.Rows.push_back({{p.Name},
                          {p.Time ? date : kUntimedTheatre + date},
                          {p.Time ? TimeText(*p.Time) : QString()},
                          {p.Note}});
    }
    return t;
}

TNotebookTable EventsTable(const std::vector<TNotebookEvent>& Events, const TLangMessages& Lang) {
    // The dates column, index 1 and also the no-wrap column, holds two paragraphs: the start date
    // with a trailing " - ", then the end date. Column 3 has width 0 and takes whatever the fixed
    // 150, 75, 100 and 70 pixels leave.
    TNotebookTable t{headings(Lang, {"nazvanie", "vrem_prov", "mesto_prov", "primechanie", "kontakt"}),
                     {150, 75, 100, 0, 70},
                     {},
                     1};
    t.Rows.reserve(Events.size());
    for (const TNotebookEvent& e : Events) {
        t.Rows.push_back({{e.Name},
                          {DateText(e.DateIn) + QStringLiteral(" - "), DateText(e.DateOut)},
                          {e.Place},
                          {e.About},
                          {e.Contact}});
    }
    return t;
}

namespace {

// Shared by the holidays and name-days pages: a fixed 70-pixel date column and a free text column;
// NoWrapColumn is 0, so dates never wrap.
TNotebookTable datedTable(const std::vector<TNotebookDated>& rows, QStringList heads) {
    TNotebookTable t{std::move(heads), {70, 0}, {}, 0};
    t.Rows.reserve(rows.size());
    for (const TNotebookDated& r : rows) {
        t.Rows.push_back({{DateText(r.Date)}, {r.Text}});
    }
    return t;
}

} // namespace

TNotebookTable HolidaysTable(const std::vector<TNotebookDated>& Holidays, const TLangMessages& Lang) {
    return datedTable(Holidays, headings(Lang, {"data", "sobitie"}));
}

TNotebookTable NameDaysTable(const std::vector<TNotebookDated>& NameDays, const TLangMessages& Lang) {
    return datedTable(NameDays, headings(Lang, {"data", "a6"}));
}

TNotebookTable SeminarsTable(const std::vector<TNotebookSeminar>& Seminars, const TLangMessages& Lang) {
    // Rows are not reserved here, and NoWrapColumn keeps its default of -1.
    TNotebookTable t{headings(Lang, {"nazvanie", "dvmprov", "infor"}), {150, 100, 0}, {}};
    for (const TNotebookSeminar& s : Seminars) {
        t.Rows.push_back({{s.Name}, {s.Place}, s.About});
    }
    return t;
}

// Resets the document for a fresh page: cleared, undo off so filling leaves no undo steps, the
// Normal font as default and a 6-pixel margin. Both Fill overloads call it first.
void Clear(QTextDocument& Document) {
    Document.clear();
    Document.setUndoRedoEnabled(false);
    Document.setDefaultFont(TRichStyleSheet::font(TRichStyle::Normal));
    Document.setDocumentMargin(6);
}

// The whole fill is one edit block. The block before each paragraph after the first gets an
// explicitly empty format; without it, the new block would copy the rule format of the block the
// cursor stands in. Paragraphs [A with rule, B] give the blocks A, rule, B; a last paragraph with
// a rule leaves the document ending on an empty rule block.
void Fill(QTextDocument& Document, const std::vector<TNotebookParagraph>& Paragraphs) {
    Clear(Document);
    QTextCursor c(&Document);
    c.beginEditBlock();
    bool first = true;
    for (const TNotebookParagraph& p : Paragraphs) {
        if (!first) {
            c.insertBlock(QTextBlockFormat());
        }
        first = false;
        c.insertText(p.Text, Format(p.Style));
        if (p.Rule) {
            // The rule is a block of its own, as an <hr> is.
            c.insertBlock(ruleFormat());
        }
    }
    c.endEditBlock();
}

// One Qt table of Rows.size() + 1 rows, the first holding the headings; with no headings the
// document stays cleared and empty. A header row count of 1 lets Qt repeat the headings at the top
// of each page when the document is laid out on pages.
void Fill(QTextDocument& Document, const TNotebookTable& Table) {
    Clear(Document);
    const int columns = int(Table.Headings.size());
    if (columns == 0) {
        return;
    }
    QTextTableFormat f;
    f.setBorder(1);
    f.setBorderStyle(QTextFrameFormat::BorderStyle_Inset);
    f.setBorderBrush(Qt::black);
    f.setBorderCollapse(true);
    f.setCellSpacing(0);
    f.setCellPadding(3);
    f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    f.setHeaderRowCount(1);
    QList<QTextLength> widths;
    // Widths beyond the column count are ignored, and missing or zero widths leave a column free.
    // {70, 0} gives a fixed 70-pixel first column and a second one taking the rest of the full
    // width.
    for (int k = 0; k < columns; ++k) {
        const int w = k < int(Table.Widths.size()) ? Table.Widths[std::size_t(k)] : 0;
        widths << (w > 0 ? QTextLength(QTextLength::FixedLength, w) : QTextLength());
    }
    f.setColumnWidthConstraints(widths);
    QTextCursor c(&Document);
    c.beginEditBlock();
    QTextTable* table = c.insertTable(int(Table.Rows.size()) + 1, columns, f);
    const QTextCharFormat head = Format(TNotebookStyle::HeadingCell);
    const QTextCharFormat plain = Format(TNotebookStyle::Plain);
    // A column too narrow for a date widens instead of breaking it; elsewhere only whole words
    // move to the next line.
    QTextOption words = Document.defaultTextOption();
    words.setWrapMode(QTextOption::WordWrap);
    // The wrap mode is set on the whole document, so it holds in every cell.
    Document.setDefaultTextOption(words);
    QTextBlockFormat noWrap;
    // Set only on a cell's first block of the no-wrap column; the insertBlock below copies the
    // cell's current block format, so that cell's later paragraphs keep it too.
    noWrap.setNonBreakableLines(true);
    for (int k = 0; k < columns; ++k) {
        table->cellAt(0, k).firstCursorPosition().insertText(Table.Headings[k], head);
    }
    // Row r fills table row r + 1, under the headings. A row shorter than the headings leaves its
    // last cells empty; a longer one loses its extra cells.
    for (int r = 0; r < int(Table.Rows.size()); ++r) {
        const std::vector<QStringList>& row = Table.Rows[std::size_t(r)];
        for (int k = 0; k < columns && k < int(row.size()); ++k) {
            const QStringList& paragraphs = row[std::size_t(k)];
            QTextCursor cell = table->cellAt(r + 1, k).firstCursorPosition();
            if (k == Table.NoWrapColumn) {
                cell.setBlockFormat(noWrap);
            }
            for (qsizetype i = 0; i < paragraphs.size(); ++i) {
                if (i > 0) {
                    cell.insertBlock(cell.blockFormat());
                }
                cell.insertText(paragraphs[i], plain);
            }
        }
    }
    c.endEditBlock();
}

} // namespace NotebookPages
