// Building the rows of the new-buildings list.
#include "catalog/NewBuildingRow.h"

#include "catalog/CardText.h"
#include "platform/SqlDataSet.h"

TFirmListRow BuildNewBuildingRow(const TFirmRecord& firm, const QString& Keywords, int row,
                                 const TFirmRowOptions& options) {
    TFirmListRow out = StartFirmRow(firm, row, options);
    TRichContent& c = out.Content;
    const bool banner = !firm.Baner.isEmpty();
    // With a banner, the page or more-information image goes to paragraph 0; without one, it
    // continues the current paragraph.
    const int para = banner ? 0 : TRichContent::kContinue;
    // HasPage wins over HasDopInfo, so a row gets at most one of the two marks.
    if (firm.HasPage) {
        c.addImage(TListImage::Page, para);
    } else if (firm.HasDopInfo) {
        c.addImage(TListImage::DopInfo, para);
    }
    // An unset Prioritet never gives the mark. A set value of at least 1 always does. A lower
    // value, such as 0, gives it only when the keywords have two commas.
    if (firm.Prioritet && (*firm.Prioritet >= 1 || TCardText::HasTwoCommas(Keywords))) {
        c.addImage(TListImage::Priority);
    }
    const bool marked =
        !firm.MyOpis.isEmpty() || (options.SessionMarks && options.SessionMarks->contains(firm.IDF));
    // The user database is asked only for a row that could show the mark.
    if ((banner || marked) && options.HasOwnDescription && options.HasOwnDescription(firm.IDF)) {
        c.addImage(TListImage::OwnDescription);
    }
    c.addText(firm.Name, TRichStyle::Bold);
    if (firm.Vvsp) {
        // Only Vvsp firms get a colour. A banner row always gets kFirmHighlightColor; otherwise
        // the firm's FirmCol is used, falling back to the same colour.
        out.Color = banner ? kFirmHighlightColor : firm.FirmCol.value_or(kFirmHighlightColor);
    }
    return out;
}

bool FillNewBuildingList(TFirmList& list, SqlDataSet& query, const TFirmRowOptions& options) {
    const TFirmRecordReader reader(query);
    const int keywords = query.fieldIndex(u"Keywords");
    std::vector<TFirmRecord> records;
    QStringList words;
    for (; !query.eof(); query.next()) {
        records.push_back(reader.read(true));
        // The keywords are read in the same pass as the records, so words[i] belongs to
        // records[i].
        words << query.fieldAt(keywords).asString();
    }
    // Banners are read for all records at once, after the query has been walked.
    reader.readBanners(records);
    std::vector<TFirmListRow> rows;
    // Row numbers continue from the list's current count; with 5 rows already listed, the new ones
    // get 5, 6 and so on.
    int p = list.count();
    for (std::size_t i = 0; i < records.size(); ++i) {
        rows.push_back(BuildNewBuildingRow(records[i], words[qsizetype(i)], p++, options));
    }
    list.AppendRows(std::move(rows));
    return reader.hasFirmColField();
}
