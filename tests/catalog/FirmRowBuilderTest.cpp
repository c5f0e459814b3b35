// Firm rows of a list and the list's rows and row state: stripes and marked colours, the marks
// before the name, the searched text in red, cards in and out, and lists that never share rows.
#include "catalog/FirmRowBuilder.h"
#include "catalog/FirmList.h"

#include <gtest/gtest.h>

namespace {

TFirmRecord firm(int id, const QString& name) {
    TFirmRecord r;
    r.IDF = id;
    r.Name = name;
    return r;
}

// The row's items as "kind:style:text" pieces, images as "img:N".
QStringList pieces(const TRichContent& c) {
    QStringList out;
    for (const TRichParagraph& p : c.paragraphs()) {
        for (const TRichItem& item : p.Items) {
            switch (item.ItemKind) {
            case TRichItem::Kind::Image:
                out << QStringLiteral("img:%1").arg(int(item.Image));
                break;
            case TRichItem::Kind::Picture:
                out << QStringLiteral("picture");
                break;
            default:
                out << QStringLiteral("%1:%2").arg(int(item.Style)).arg(item.Text);
            }
        }
        out << QStringLiteral("|");
    }
    return out;
}

TEST(FirmRow, StripesStartWithTheSecondColourAndMarkedFirmsKeepTheirs) {
    TFirmRowOptions o;
    o.Stripe1 = 0x111111;
    o.Stripe2 = 0x222222;
    EXPECT_EQ(BuildFirmRow(firm(1, "a"), 0, o).Color, 0x222222);
    EXPECT_EQ(BuildFirmRow(firm(1, "a"), 1, o).Color, 0x111111);
    EXPECT_EQ(BuildFirmRow(firm(1, "a"), 2, o).Color, 0x222222);
    TFirmRecord marked = firm(2, "b");
    marked.Vvsp = true;
    EXPECT_EQ(BuildFirmRow(marked, 1, o).Color, kFirmHighlightColor);
    marked.FirmCol = 0x00FF00;
    EXPECT_EQ(BuildFirmRow(marked, 1, o).Color, 0x00FF00);
    EXPECT_EQ(BuildFirmRow(marked, 1, o).FirmId, 2);
}

TEST(FirmRow, MarksComeBeforeTheNameAndABannerPutsThemOnLinesOfTheirOwn) {
    TFirmRowOptions o;
    int asked = 0;
    o.HasOwnDescription = [&asked](int id) {
        ++asked;
        return id == 7;
    };
    TFirmRecord r = firm(7, "Фирма");
    r.HasPage = true;
    r.HasDopInfo = true;
    r.Prioritet = 3;
    r.MyOpis = "boo";
    EXPECT_EQ(pieces(BuildFirmRow(r, 0, o).Content),
              (QStringList{"img:6", "img:5", "img:10", "img:7", "6:Фирма", "|"}));
    r.Baner = QByteArray("GIF89a");
    EXPECT_EQ(pieces(BuildFirmRow(r, 0, o).Content),
              (QStringList{"picture", "|", "img:6", "|", "img:5", "img:10", "img:7", "6:Фирма", "|"}));
    // Without a banner a blank mark counts as none; the user database is not asked then.
    r.Baner.clear();
    r.MyOpis = "  ";
    r.Prioritet = 0;
    asked = 0;
    EXPECT_EQ(pieces(BuildFirmRow(r, 0, o).Content), (QStringList{"img:6", "img:5", "6:Фирма", "|"}));
    EXPECT_EQ(asked, 0);
    // A marked firm without a user record gets no mark.
    r.MyOpis = "boo";
    r.IDF = 8;
    EXPECT_EQ(pieces(BuildFirmRow(r, 0, o).Content), (QStringList{"img:6", "img:5", "6:Фирма", "|"}));
    EXPECT_EQ(asked, 1);
}

TEST(FirmRow, TheSearchedTextIsRedInTheName) {
    TFirmRowOptions o;
    o.Highlight = true;
    o.HighlightText = "  ЁШКА ";
    // Letters 7 to 10 of an eleven-letter name.
    EXPECT_EQ(pieces(BuildFirmRow(firm(1, "Абвгдеёшкаж"), 0, o).Content),
              (QStringList{"6:Абвгде", "7:ёшка", "6:ж", "|"}));
    o.HighlightText = "шка";
    EXPECT_EQ(pieces(BuildFirmRow(firm(1, "Ромашка"), 0, o).Content),
              (QStringList{"6:Рома", "7:шка", "6:", "|"}));
    EXPECT_EQ(pieces(BuildFirmRow(firm(1, "Пекарня"), 0, o).Content), (QStringList{"6:Пекарня", "|"}));
    o.Highlight = false;
    EXPECT_EQ(pieces(BuildFirmRow(firm(1, "Ромашка"), 0, o).Content), (QStringList{"6:Ромашка", "|"}));
}

TEST(FirmRow, AFirmFoundThroughAnotherNameKeepsItsNamePlain) {
    const std::vector<int> synonymFirms{5};
    const QString names = "Ирландский паб,Другое";
    const QSet<int> plain = FoundThroughSynonyms(true, names, "паб", synonymFirms);
    EXPECT_EQ(plain, QSet<int>{5});
    TFirmRowOptions o;
    o.Highlight = true;
    o.HighlightText = "паб";
    o.PlainNames = &plain;
    EXPECT_EQ(pieces(BuildFirmRow(firm(5, "Кафе паб"), 0, o).Content), (QStringList{"6:Кафе паб", "|"}));
    // Another firm is highlighted.
    EXPECT_EQ(pieces(BuildFirmRow(firm(6, "Кафе паб"), 0, o).Content),
              (QStringList{"6:Кафе ", "7:паб", "6:", "|"}));
    // A text no other name holds, or a search that did not look in them, keeps every highlight.
    EXPECT_TRUE(FoundThroughSynonyms(true, names, "кафе", synonymFirms).isEmpty());
    EXPECT_TRUE(FoundThroughSynonyms(false, names, "паб", synonymFirms).isEmpty());
    EXPECT_TRUE(IsSynonymFirm(5, synonymFirms));
    EXPECT_FALSE(IsSynonymFirm(6, synonymFirms));
}

std::vector<TFirmListRow> rows(std::initializer_list<int> ids) {
    std::vector<TFirmListRow> out;
    int p = 0;
    for (const int id : ids) {
        out.push_back(BuildFirmRow(firm(id, QString::number(id)), p++, TFirmRowOptions()));
    }
    return out;
}

TEST(FirmList, OnlyACardRowIsEverRemoved) {
    TFirmList list;
    list.AppendRows(rows({1, 2, 3}));
    EXPECT_FALSE(list.RemoveCard(0)); // no card: the firm row below stays
    EXPECT_EQ(list.count(), 3);
    ASSERT_TRUE(list.InsertCard(1, TRichContent(), clWhite));
    EXPECT_FALSE(list.InsertCard(1, TRichContent(), clWhite));
    EXPECT_FALSE(list.InsertCard(2, TRichContent(), clWhite)); // a card has no card
    EXPECT_EQ(list.idCell(2), "");
    EXPECT_EQ(list.firmOf(2), 2);
    EXPECT_TRUE(list.cardOpen(1));
    EXPECT_EQ(list.firmIds(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(list.RemoveCard(2));
    EXPECT_FALSE(list.RemoveCard(3)); // the last firm row has nothing under it
    EXPECT_FALSE(list.RemoveCard(17));
    EXPECT_TRUE(list.RemoveCard(1));
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.firmIds(), (std::vector<int>{1, 2, 3}));
}

TEST(FirmList, TwoListsKeepTheirOwnRowsAndState) {
    TFirmList catalog;
    TFirmList favourites;
    catalog.AppendRows(rows({1, 2}));
    favourites.AppendRows(rows({9}));
    favourites.InsertCard(0, TRichContent(), clWhite);
    favourites.OpenCardRow = 0;
    catalog.StartList();
    catalog.AppendRows(rows({3}));
    EXPECT_EQ(catalog.OpenCardRow, -1);
    EXPECT_EQ(favourites.OpenCardRow, 0);
    EXPECT_EQ(favourites.count(), 2);
    EXPECT_EQ(favourites.firmIds(), std::vector<int>{9});
    EXPECT_EQ(catalog.firmIds(), std::vector<int>{3});
}

} // namespace
