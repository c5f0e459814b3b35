// The firm row of a result list: stripe or highlight colour, the banner and the marks of a page,
// more information, a priority and an own description, and the name with the searched text in red.
#pragma once

#include "catalog/CatalogData.h"
#include "catalog/FirmList.h"

#include <QSet>

#include <functional>
#include <vector>

class SqlDataSet;

// A firm the list marks with its own colour ("Vvsp") when the record has none.
inline constexpr TColor kFirmHighlightColor = 0x0004C7FF;

struct TFirmRowOptions {
    TColor Stripe1 = 0xF4F4F4; // odd rows
    TColor Stripe2 = clWhite;  // even rows, the first one included
    // The name search shows the typed text in the names.
    bool Highlight = false;
    QString HighlightText;
    // Firms whose names stay plain: those found through another of their names.
    const QSet<int>* PlainNames = nullptr;
    // Whether the user wrote an own description of a firm (asked only for marked firms).
    std::function<bool(int Idf)> HasOwnDescription;
    // Firms marked for this run only, because the catalogue could not be written.
    const QSet<int>* SessionMarks = nullptr;
    // At most this many rows (-1: every record); a record beyond them sets MoreRows.
    int MaxRows = -1;

    // ---- How the outdoor-advertising list draws its rows ----
    // Only one of the page and more-information marks, the page's first.
    bool OnePageMark = false;
    // The priority mark stands for keywords (HasKeywords) instead.
    bool KeywordsMark = false;
    // The own-description mark asks HasOwnDescription for every firm, without the catalogue's mark.
    bool OwnDescriptionForEveryFirm = false;
    // A marked firm takes its own colour (FirmCol) when it has one.
    bool OwnColours = true;
};

bool IsSynonymFirm(int Id, const std::vector<int>& SynonymFirmIds);

// The firms a name search found through another of their names: when the search looked in the
// other names and the typed text is in one of them, every firm that has other names. Worked out
// once per list.
QSet<int> FoundThroughSynonyms(bool SynonymSearch, const QString& SynonymNames, const QString& Text,
                               const std::vector<int>& SynonymFirmIds);

// The start every firm row shares: the firm's id, the stripe of list row `row` and the banner,
// if any, as the row's first paragraph.
TFirmListRow StartFirmRow(const TFirmRecord& firm, int row, const TFirmRowOptions& options);

// The row of a firm at list row `row` (which decides its stripe).
TFirmListRow BuildFirmRow(const TFirmRecord& firm, int row, const TFirmRowOptions& options);

// Appends a firm row to the list for every record of the query from its current record to its
// end, in one step. Returns whether the query has the field "FirmCol". MoreRows tells whether
// records were left unlisted by options.MaxRows.
bool FillFirmList(TFirmList& list, SqlDataSet& query, const TFirmRowOptions& options,
                  bool* MoreRows = nullptr);

// The name in three pieces when the trimmed text occurs in it (without regard to case): before in
// bold, the text in bold red, after in bold; else the whole name in bold.
void AddHighlightedName(TRichContent& content, const QString& name, const QString& text);
