// What the business notebook's pages show, built from its data: the day view as paragraphs and
// the list pages as tables, then put into text documents with the notebook's style sheet.
#pragma once

#include "catalog/NotebookData.h"

#include <QString>
#include <QStringList>
#include <QTextCharFormat>

#include <vector>

class QTextDocument;
class TLangMessages;

// Text styles of the notebook, by the numbers of its style sheet.
enum class TNotebookStyle : int {
    Plain = 0,       // Tahoma 8
    Entry = 3,       // bold, underlined, blue
    HeadingCell = 6, // bold
    Heading = 7,     // bold, red
};

struct TNotebookParagraph {
    TNotebookStyle Style = TNotebookStyle::Plain;
    QString Text;
    bool Rule = false; // a horizontal rule follows
};

struct TNotebookTable {
    QStringList Headings;
    std::vector<int> Widths;                    // pixels per column from the left; 0 leaves it free
    std::vector<std::vector<QStringList>> Rows; // per row and column, the paragraphs of the cell
    int NoWrapColumn = -1;                      // a column whose lines never wrap (dates)
};

namespace NotebookPages {

// Dates and times of day as the notebook writes them: the locale's short formats.
QString DateText(const QDate& Date);
QString TimeText(const QTime& Time);

QTextCharFormat Format(TNotebookStyle Style);

// The day view; `EventWord` stands between an event's dates and its name.
std::vector<TNotebookParagraph> DayView(const TNotebookDay& Day, const TLangMessages& Lang,
                                        const QString& EventWord, bool WithNameDays);

TNotebookTable TheatreTable(const TNotebookTheatre& Theatre, const TLangMessages& Lang);
TNotebookTable EventsTable(const std::vector<TNotebookEvent>& Events, const TLangMessages& Lang);
TNotebookTable HolidaysTable(const std::vector<TNotebookDated>& Holidays, const TLangMessages& Lang);
TNotebookTable NameDaysTable(const std::vector<TNotebookDated>& NameDays, const TLangMessages& Lang);
TNotebookTable SeminarsTable(const std::vector<TNotebookSeminar>& Seminars, const TLangMessages& Lang);

// Replace what the document holds.
void Fill(QTextDocument& Document, const std::vector<TNotebookParagraph>& Paragraphs);
void Fill(QTextDocument& Document, const TNotebookTable& Table);
void Clear(QTextDocument& Document);

} // namespace NotebookPages
