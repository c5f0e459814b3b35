// Building the firm rows of a list.
#include "catalog/FirmRowBuilder.h"

#include "platform/SqlDataSet.h"

#include <algorithm>

bool IsSynonymFirm(int Id, const std::vector<int>& SynonymFirmIds) {
    return std::find(SynonymFirmIds.begin(), SynonymFirmIds.end(), Id) != SynonymFirmIds.end();
}

QSet<int> FoundThroughSynonyms(bool SynonymSearch, const QString& SynonymNames, const QString& Text,
                               const std::vector<int>& SynonymFirmIds) {
    // Both sides are upper-cased for a case-blind test; unless synonym search is on and the text
    // is found, no firm is returned, and repeated ids collapse in the set.
    if (!SynonymSearch || !SynonymNames.toUpper().contains(Text.toUpper())) {
        return {};
    }
    return QSet<int>(SynonymFirmIds.begin(), SynonymFirmIds.end());
}

void AddHighlightedName(TRichContent& content, const QString& name, const QString& text) {
    const QString t = text.trimmed().toUpper();
    const QString upperName = name.toUpper();
    // Positions in the upper-cased name must be positions in the name.
    const qsizetype k = upperName.size() == name.size() ? upperName.indexOf(t) : -1;
    if (k < 0) {
        content.addText(name, TRichStyle::Bold);
        return;
    }
    content.addText(name.left(k), TRichStyle::Bold);
    // For the name "Alfa Bank" and the text " bank ", t is "BANK" and k is 5, so the row shows
    // "Alfa " in bold, "Bank" in bold red and an empty bold piece.
    content.addText(name.mid(k, t.size()), TRichStyle::BoldRed);
    content.addText(name.mid(k + t.size()), TRichStyle::Bold);
}

TFirmListRow StartFirmRow(const TFirmRecord& firm, int row, const TFirmRowOptions& options) {
    TFirmListRow out;
    out.Kind = TRowKind::Firm;
    out.FirmId = firm.IDF;
    // Row 0 is even and takes Stripe2; row 1 takes Stripe1.
    out.Color = row % 2 == 1 ? options.Stripe1 : options.Stripe2;
    if (!firm.Baner.isEmpty()) {
        out.Content.addPicture(firm.Baner);
    }
    return out;
}

TFirmListRow BuildFirmRow(const TFirmRecord& firm, int row, const TFirmRowOptions& options) {
    TFirmListRow out = StartFirmRow(firm, row, options);
    TRichContent& c = out.Content;
    const bool banner = !firm.Baner.isEmpty();
    // After a banner the marks start a paragraph of their own.
    const int markPara = banner ? 0 : TRichContent::kContinue;
    if (firm.HasPage) {
        c.addImage(TListImage::Page, markPara);
    }
    // With OnePageMark, a firm that has a page shows only the page mark.
    if (firm.HasDopInfo && !(options.OnePageMark && firm.HasPage)) {
        c.addImage(TListImage::DopInfo, markPara);
    }
    // The ternary binds first: with KeywordsMark only HasKeywords counts; otherwise Prioritet must
    // be set and above 0.
    if (options.KeywordsMark ? firm.HasKeywords : firm.Prioritet && *firm.Prioritet > 0) {
        c.addImage(TListImage::Priority);
    }
    const bool marked = options.OwnDescriptionForEveryFirm ||
                        (banner ? !firm.MyOpis.isEmpty() : !firm.MyOpis.trimmed().isEmpty()) ||
                        (options.SessionMarks && options.SessionMarks->contains(firm.IDF));
    // HasOwnDescription is asked only for marked firms and only when it is set.
    if (marked && options.HasOwnDescription && options.HasOwnDescription(firm.IDF)) {
        c.addImage(TListImage::OwnDescription);
    }

    if (options.Highlight && !(options.PlainNames && options.PlainNames->contains(firm.IDF))) {
        AddHighlightedName(c, firm.Name, options.HighlightText);
    } else {
        c.addText(firm.Name, TRichStyle::Bold);
    }

    if (firm.Vvsp) {
        // Vvsp replaces the stripe colour that StartFirmRow chose.
        out.Color = options.OwnColours ? firm.FirmCol.value_or(kFirmHighlightColor) : kFirmHighlightColor;
    }
    return out;
}

bool FillFirmList(TFirmList& list, SqlDataSet& query, const TFirmRowOptions& options, bool* MoreRows) {
    const TFirmRecordReader reader(query);
    std::vector<TFirmRecord> records;
    // A negative MaxRows never fills; with 50, the loop stops after 50 records, and MoreRows then
    // tells whether a 51st exists.
    const auto full = [&] { return options.MaxRows >= 0 && std::ssize(records) >= options.MaxRows; };
    for (; !query.eof() && !full(); query.next()) {
        records.push_back(reader.read(true));
    }
    if (MoreRows) {
        *MoreRows = !query.eof();
    }
    // Banners are read for all the records in one call, after the loop.
    reader.readBanners(records);
    std::vector<TFirmListRow> rows;
    rows.reserve(records.size());
    // Rows are numbered from the list's current count, so stripes carry on across several appends.
    int p = list.count();
    for (const TFirmRecord& r : records) {
        rows.push_back(BuildFirmRow(r, p++, options));
    }
    list.AppendRows(std::move(rows));
    return reader.hasFirmColField();
}
