// Copied cards over the small module: the firm and network card lines, their three clipboard
// forms, and the list menus' copy that leaves the clipboard alone when there is no card.
#include "CatalogFeatureFixture.h"

#include "catalog/CardClipboard.h"
#include "catalog/CardCopy.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

using namespace CatalogFixture;

// Fixture adding extra kinds for the car wash, network 900 and a card clipboard bound to the
// application clipboard on top of the feature fixture; each test gets a fresh setup.
class CardCopyTest : public CatalogFeatures {
protected:
    void SetUp() override {
        // The base setup runs first, so the module connection and the lists exist before rows are
        // added and the clipboard is built from them.
        CatalogFeatures::SetUp();
        SqlConnection& c = module.Data.ADOConnection1;
        // The car wash gets kinds on levels 0 and 2 beside its level-1 kind.
        exec(c, "INSERT INTO baseV (IDV, Vid, Parent, Level) VALUES (10, :a, 0, 0)",
             {QString::fromUtf8("Мойки")});
        // Kind 11 hangs under kind 10 at level 2; with its level-1 kind the car wash then has
        // three kinds, as the first test expects.
        exec(c, "INSERT INTO baseV (IDV, Vid, Parent, Level) VALUES (11, :a, 10, 2)",
             {QString::fromUtf8("Химчистка салона")});
        exec(c, "INSERT INTO baseFv (IDF, IDV, Level) VALUES (:a, 11, 2)", {kMoika});
        exec(c, "INSERT INTO baseFv (IDF, IDV, Level) VALUES (:a, 10, 0)", {kMoika});
        // Network 900 has place 1, house 10 and an empty DopInfo, which is why its card text ends
        // with an empty line.
        exec(c,
             "INSERT INTO baseFSeti (IDF, Name, Mesto, Ulica, Dom, Office, Phone, Faks, \"E-mail\", Http, "
             "DopInfo) "
             "VALUES (900, :a, 1, :b, '10', '', '223344', '', 'net@mira.ru', 'www.mira.net', '')",
             {QString::fromUtf8("Сеть Мира"), QString::fromUtf8("МИРА")});
        // Built last because it takes the lists made by the base setup, together with the host,
        // its session and the system clipboard.
        clipboard =
            std::make_unique<TCardClipboard>(host, host.Session, *lists, *QGuiApplication::clipboard());
    }

    // Turns UTF-8 literals into a QStringList in the given order, for expected card lines.
    static QStringList utf8Lines(std::initializer_list<const char*> lines) {
        QStringList out;
        for (const char* l : lines) {
            out << QString::fromUtf8(l);
        }
        return out;
    }

    std::unique_ptr<TCardClipboard> clipboard;
};

// Expected car wash card: after the name and two more lines, the level-0 kind upper-cased, the
// level-1 and level-2 kinds indented by five and ten spaces, an empty line, then addresses, Т. and
// Ф. lines, e-mails joined by '*', the site and the own description lines.
const char* const kMoikaCard[] = {"Автомойка Ромашка",
                                  "Мойка / чистка\\салон",
                                  "круглосуточно",
                                  "МОЙКИ",
                                  "     Автосервис",
                                  "          Химчистка салона",
                                  "",
                                  "МИРА 10 оф. 5",
                                  "Т.1234567,(3912)654321",
                                  "Ф.2233445=>2233446;7654321",
                                  "ЛЕНИНА 5",
                                  "info@romashka.ru*boss@romashka.ru",
                                  "www.romashka.ru",
                                  "Хорошая мойка",
                                  "рядом с домом"};

// Builds the expected lines anew on each call, so tests may join or compare them freely.
QStringList moikaCard() {
    QStringList out;
    for (const char* l : kMoikaCard) {
        out << QString::fromUtf8(l);
    }
    return out;
}

TEST_F(CardCopyTest, TheFirmCardFollowsTheLineRules) {
    const TCatalogData data(module.Data.ADOConnection1, module.Data.QueryZametkaMap.connection());
    const auto card = data.loadCard(kMoika, false);
    ASSERT_TRUE(card);
    const auto kinds = CardCopy::loadKinds(module.Data.ADOConnection1, kMoika);
    ASSERT_EQ(kinds.size(), 3u);
    // The card is loaded without court data and its kinds passed separately; the text must match
    // kMoikaCard line for line.
    EXPECT_EQ(CardCopy::BuildFirmCardText(*card, kinds), moikaCard());
}

TEST_F(CardCopyTest, ANetworkCardEndsWithItsMoreInformationEvenWhenEmpty) {
    // Network 900 was inserted in SetUp; id 12345 has no row, so loadNetwork returns an empty
    // value.
    const auto net = CardCopy::loadNetwork(module.Data.ADOConnection1, 900);
    ASSERT_TRUE(net);
    EXPECT_EQ(CardCopy::BuildNetworkCardText(*net),
              utf8Lines({"Сеть Мира", "МИРА 10", "Т.223344", "net@mira.ru", "www.mira.net", ""}));
    EXPECT_FALSE(CardCopy::loadNetwork(module.Data.ADOConnection1, 12345));
}

TEST_F(CardCopyTest, TheCatalogueMenuPutsTheCardOnTheClipboardInEveryForm) {
    listFirms();
    // Copies the car wash row of the listed firms; the clipboard then holds plain text, HTML and
    // RTF.
    clipboard->N_InBoofClick(rowOf(kMoika));
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    // Plain text joins the card lines with newlines, none after the last.
    EXPECT_EQ(mime->text(), moikaCard().join(u'\n'));
    ASSERT_TRUE(mime->hasHtml());
    EXPECT_TRUE(mime->html().contains(QStringLiteral("Times New Roman")));
    EXPECT_TRUE(mime->html().contains(QStringLiteral("12pt")));
    EXPECT_TRUE(mime->html().contains(QString::fromUtf8("     Автосервис")));
    ASSERT_TRUE(mime->hasFormat(QStringLiteral("text/rtf")));
    const QByteArray rtf = mime->data(QStringLiteral("text/rtf"));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("Times New Roman"));
    EXPECT_TRUE(rtf.contains("\\fcharset204"));
    EXPECT_TRUE(rtf.contains("\\fs24"));
    // A paragraph per line; Cyrillic as code-page bytes, the backslash escaped.
    EXPECT_EQ(rtf.count("\\par\n"), qsizetype(std::size(kMoikaCard)));
    EXPECT_TRUE(rtf.contains("\\'c0\\'e2\\'f2\\'ee")); // "Авто"
    // The backslash in the second card line must appear doubled.
    EXPECT_TRUE(rtf.contains("\\\\"));
}

TEST_F(CardCopyTest, TheFavouritesMenuCopiesItsOwnRowAndNoCardLeavesTheClipboardAsItWas) {
    // Only the bakery is listed in the favourites table, so its row is 0.
    listFirms(QStringLiteral("IDF = %1").arg(kBakery), lists->IzbranTable);
    clipboard->N_InBoofIZClick(0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              utf8Lines({"Пекарня Колос", "     Автосервис", "", "КАРЛА МАРКСА 1", "Т.5566778"}).join(u'\n'));
    // A known text set first lets the last checks prove that the failed copies below leave the
    // clipboard untouched.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    clipboard->N_InBoofIZClick(5); // no such row
    // Firm 999 and network 999 do not exist, so both copies report false.
    EXPECT_FALSE(clipboard->CopyFirm(999));
    EXPECT_FALSE(clipboard->CopyNetwork(999));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    // Only the plain text set above remains; no HTML is left from the earlier copy.
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasHtml());
}

} // namespace
