// The catalogue's queries over the small module: firm cards, rubric lists, own descriptions, and
// each quick search mode with typed text bound as a parameter, Cyrillic case folded.
#include "CatalogFixture.h"

#include "catalog/CatalogData.h"
#include "catalog/QuickSearchQueries.h"

#include <memory>

namespace {

using namespace CatalogFixture;

// Opens the query, reporting its error and SQL on failure, and collects IDF of each row in result
// order.
std::vector<int> idsOf(SqlQuery& q) {
    std::vector<int> out;
    EXPECT_TRUE(q.open()) << q.errorString().toStdString() << "\n" << q.sql().toStdString();
    for (; !q.eof(); q.next()) {
        out.push_back(q.fieldByName(u"IDF").asInteger());
    }
    return out;
}

// Fixture for read-only query tests: one Module shared by the suite, with fresh data, search and
// query objects per test.
class CatalogDataTest : public ::testing::Test {
protected:
    // The queries only read, so the tests share one module.
    static void SetUpTestSuite() { shared = std::make_unique<Module>(); }
    static void TearDownTestSuite() { shared.reset(); }
    static inline std::unique_ptr<Module> shared;

    // Members initialise in declaration order, so the module and data exist before search and
    // query are bound to them.
    Module& module = *shared;
    TCatalogData data{module.Data.ADOConnection1, module.Data.QueryZametkaMap.connection()};
    TQuickSearchQueries search{data, module.Data.ADOConnection1};
    SqlQuery query{module.Data.ADOConnection1};
};

TEST_F(CatalogDataTest, CardHoldsRubricsAddressesInStoredOrderAndTheOwnDescription) {
    // True loads court data as well; with false HasCourt stays false, as checked below.
    const auto card = data.loadCard(kMoika, true);
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->Name, "Автомойка Ромашка");
    EXPECT_TRUE(card->HasPage);
    ASSERT_EQ(card->Rubrics.size(), 1u);
    EXPECT_EQ(card->Rubrics[0].IDV, 1);
    EXPECT_EQ(card->Rubrics[0].Vid, "Автосервис");
    ASSERT_EQ(card->Addresses.size(), 2u);
    EXPECT_EQ(card->Addresses[0].Ulica, "МИРА");
    EXPECT_EQ(card->Addresses[1].Ulica, "ЛЕНИНА");
    EXPECT_TRUE(card->HasCourt);
    // Own description lines come back joined by a newline.
    EXPECT_EQ(card->OwnDescription.value_or(""), "Хорошая мойка\nрядом с домом");
    EXPECT_FALSE(data.loadCard(kMoika, false)->HasCourt);

    const auto pharmacy = data.loadCard(kPharmacy, true);
    ASSERT_TRUE(pharmacy.has_value());
    EXPECT_EQ(pharmacy->FirmCol.value_or(-1), kPharmacyColour);
    EXPECT_FALSE(pharmacy->OwnDescription.has_value());
    ASSERT_EQ(pharmacy->Rubrics.size(), 2u);
    EXPECT_EQ(pharmacy->Rubrics[0].Vid, "Автосервис"); // by name
    // Unknown firm 4242 gives an empty optional, not a blank card.
    EXPECT_FALSE(data.loadCard(4242, true).has_value());
}

TEST_F(CatalogDataTest, OwnDescriptionsComeFromTheUserDatabaseInOneQuery) {
    // Only the car wash has an own description; without a user connection the set is simply empty.
    EXPECT_EQ(data.ownDescriptionIds(), QSet<int>{kMoika});
    TCatalogData withoutUser(module.Data.ADOConnection1, nullptr);
    EXPECT_TRUE(withoutUser.ownDescriptionIds().isEmpty());
}

TEST_F(CatalogDataTest, RubricListsSkipPlacesWithoutAFirm) {
    // For rubric 1 the placed list holds the pharmacy and the other list the car wash and the
    // bakery; places with no firm appear in neither.
    data.prepareRubricPlaced(query, 1);
    EXPECT_EQ(idsOf(query), std::vector<int>{kPharmacy});
    data.prepareRubricOthers(query, 1);
    EXPECT_EQ(idsOf(query), (std::vector<int>{kMoika, kBakery}));
}

TEST_F(CatalogDataTest, FirmsByIdsInNameOrderSkippingUnknownIds) {
    // Unknown id 4242 is dropped and the rest come in name order, not input order; an empty id
    // list gives no rows.
    data.prepareFirms(query, {kBakery, 4242, kPharmacy, kMoika});
    EXPECT_EQ(idsOf(query), (std::vector<int>{kMoika, kPharmacy, kBakery}));
    data.prepareFirms(query, {});
    EXPECT_TRUE(idsOf(query).empty());
}

TEST_F(CatalogDataTest, ListColumnsCarryNoPageAndReadAsTheWholeRecords) {
    // Selects only the list columns for the car wash, which the reader must still read as a full
    // record.
    query.setSql("SELECT " + data.firmListColumns("f") + " FROM baseFirm f WHERE f.IDF = 101");
    ASSERT_TRUE(query.open());
    // Sorted lists sort these records: the page file is not among them.
    for (int i = 0; i < query.fieldNames().size(); ++i) {
        EXPECT_NE(query.fieldAt(i).asBytes(), QByteArray("CHM")) << query.fieldNames()[i].toStdString();
    }
    // HasPage and HasDopInfo come out true even though the page itself is not selected.
    const TFirmRecord r = TFirmRecordReader(query).read();
    EXPECT_EQ(r.IDF, kMoika);
    EXPECT_TRUE(r.HasPage);
    EXPECT_TRUE(r.HasDopInfo);
    EXPECT_EQ(r.Prioritet.value_or(-1), 2);
    EXPECT_FALSE(r.FirmCol.has_value()); // NULL: no colour of its own
    EXPECT_EQ(data.firmAddresses(kMoika).size(), 2u);
    // The stored http text is returned as is, leading asterisk included.
    EXPECT_EQ(data.firmHttp(kBank), "*www.enisey-bank.ru");
}

// Every firm read through the list columns, its banner at once or after the list, is the firm its
// stored record gives.
TEST(CatalogListColumns, ReadEveryFirmAsItsStoredRecord) {
    // Its own module, because this test changes banners that the shared module must keep
    // unchanged.
    Module own;
    // Fourteen bytes holding a zero byte, so the length is given: six header bytes, two control
    // bytes and six letters.
    const QByteArray banner("GIF89a\0\x01"
                            "banner",
                            14);
    exec(own.Data.ADOConnection1, "UPDATE baseFirm SET Baner = :b WHERE IDF IN (102, 105)", {banner});
    // Firm 103 gets an empty banner, checked as empty at the end.
    exec(own.Data.ADOConnection1, "UPDATE baseFirm SET Baner = :b WHERE IDF = 103", {QByteArray()});
    const TCatalogData data(own.Data.ADOConnection1, nullptr);
    // Reads every row with the banner now or deferred, then fills deferred banners in one
    // readBanners call after the loop.
    const auto records = [&own](const QString& sql, bool bannerLater) {
        SqlQuery q(own.Data.ADOConnection1);
        q.setSql(sql);
        EXPECT_TRUE(q.open()) << q.errorString().toStdString();
        const TFirmRecordReader reader(q);
        std::vector<TFirmRecord> out;
        for (; !q.eof(); q.next()) {
            out.push_back(reader.read(bannerLater));
        }
        reader.readBanners(out);
        return out;
    };
    // Reference records: all columns of every firm in IDF order, banners read at once.
    const auto whole = records("SELECT * FROM baseFirm ORDER BY IDF", false);
    const QString list = "SELECT " + data.firmListColumns("f") + " FROM baseFirm f ORDER BY f.IDF";
    ASSERT_EQ(whole.size(), 7u);
    // Both reading modes must give exactly the records the whole rows give, banners included.
    for (const bool later : {false, true}) {
        const auto listed = records(list, later);
        ASSERT_EQ(listed.size(), whole.size());
        for (std::size_t i = 0; i < whole.size(); ++i) {
            const TFirmRecord& a = whole[i];
            const TFirmRecord& b = listed[i];
            SCOPED_TRACE(a.IDF);
            EXPECT_EQ(b.IDF, a.IDF);
            EXPECT_EQ(b.Name, a.Name);
            EXPECT_EQ(b.HasDopInfo, a.HasDopInfo);
            EXPECT_EQ(b.HasPage, a.HasPage);
            EXPECT_EQ(b.Baner, a.Baner);
            // No record keeps a BanerRow once readBanners has run.
            EXPECT_FALSE(b.BanerRow.has_value());
            EXPECT_EQ(b.Prioritet, a.Prioritet);
            EXPECT_EQ(b.MyOpis, a.MyOpis);
            EXPECT_EQ(b.Vvsp, a.Vvsp);
            EXPECT_EQ(b.FirmCol, a.FirmCol);
        }
    }
    EXPECT_EQ(whole[1].Baner, banner);
    EXPECT_TRUE(whole[2].Baner.isEmpty());
}

// One mode per prepare call; Name and NameWithSynonyms differ only in the synonyms flag.
enum class Mode { Name, NameWithSynonyms, Phone, Web, Goods, Address };

struct SearchCase {
    const char* label;
    Mode mode;
    const char* text;
    const char* house;
    std::vector<int> restriction; // empty: none
    // Firm ids in the exact order the query must return them.
    std::vector<int> expected;
};

// Prints only the label, so gtest's parameter output stays short.
void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.label;
}

class QuickSearchQueriesTest : public CatalogDataTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(QuickSearchQueriesTest, FindsTheFirmsTheDataHolds) {
    const SearchCase& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    // An empty vector means no restriction; otherwise only those ids may be found.
    const TIdRestriction restriction =
        c.restriction.empty() ? TIdRestriction() : TIdRestriction(c.restriction);
    switch (c.mode) {
    case Mode::Name:
        search.prepareName(query, text, false, restriction);
        break;
    case Mode::NameWithSynonyms:
        search.prepareName(query, text, true, restriction);
        break;
    case Mode::Phone:
        search.preparePhone(query, text, restriction);
        break;
    case Mode::Web:
        search.prepareWeb(query, text, restriction);
        break;
    case Mode::Goods:
        // Goods mode ignores the text and searches for the goods of kFlowers and kMoika.
        search.prepareGoods(query, {kFlowers, kMoika}, restriction, true);
        break;
    case Mode::Address: {
        std::vector<TNetworkProvider> networks;
        // Only the house 10 cases look up the networks at Mira 10, which lets their provider come
        // first.
        if (QString::fromUtf8(c.house) == "10") {
            ASSERT_TRUE(search.networksAtHouse(kHouseMira10, networks));
        }
        search.prepareAddress(query, text, QString::fromUtf8(c.house), restriction, networks);
        break;
    }
    }
    // Compared as sequences, so result order is checked as well as membership.
    EXPECT_EQ(idsOf(query), c.expected);
}

// Mixed-case Cyrillic matches like lower case; quotes and SQL-like text match literally and find
// nothing; '_' is not a wildcard; restricted cases return only restricted ids; at Mira 10 the
// network provider comes first.
INSTANTIATE_TEST_SUITE_P(
    Modes, QuickSearchQueriesTest,
    ::testing::Values(
        SearchCase{"name", Mode::Name, "ромаш", "", {}, {kMoika, kFlowers}},
        SearchCase{"name_mixed_case", Mode::Name, "РоМаШ", "", {}, {kMoika, kFlowers}},
        SearchCase{"name_quote", Mode::Name, "O'Х", "", {}, {kCafe}},
        SearchCase{"name_quote_sql", Mode::Name, "' OR '1'='1", "", {}, {}},
        SearchCase{"name_underscore_literal", Mode::Name, "Банк_", "", {}, {}},
        SearchCase{"name_in_found", Mode::Name, "ромаш", "", {kMoika, kBank}, {kMoika}},
        SearchCase{"synonym", Mode::NameWithSynonyms, "ПАБ", "", {}, {kCafe}},
        SearchCase{"synonym_table_off", Mode::Name, "паб", "", {}, {}},
        SearchCase{"phone", Mode::Phone, "234567", "", {}, {kMoika}},
        SearchCase{"phone_fax", Mode::Phone, "7654321", "", {}, {kMoika}},
        SearchCase{"phone_digits", Mode::Phone, "556677", "", {}, {kBakery}},
        SearchCase{"phone_in_found", Mode::Phone, "234567", "", {kBank}, {}},
        SearchCase{"web_http_and_mail", Mode::Web, "ROMASHKA", "", {}, {kMoika}},
        SearchCase{"web_mail", Mode::Web, "ohara", "", {}, {kCafe}},
        SearchCase{"web_in_found", Mode::Web, "ru", "", {kCafe, kProvider}, {kCafe, kProvider}},
        SearchCase{"goods_by_priority", Mode::Goods, "", "", {}, {kMoika, kFlowers}},
        SearchCase{"goods_in_found", Mode::Goods, "", "", {kFlowers}, {kFlowers}},
        SearchCase{"address_provider_first", Mode::Address, "МИРА", "10", {}, {kProvider, kMoika, kBank}},
        SearchCase{"address_lower_case", Mode::Address, "мира", "10", {}, {kProvider, kMoika, kBank}},
        SearchCase{"address_in_found", Mode::Address, "МИРА", "10", {kMoika, kProvider}, {kMoika}},
        SearchCase{"address_street", Mode::Address, "Ленина", "", {}, {kMoika, kCafe, kFlowers}},
        SearchCase{"address_comma", Mode::Address, "МИРА, 2-Я", "3", {}, {kPharmacy}},
        SearchCase{"address_quote", Mode::Address, "O'Brien", "1", {}, {}}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.label); });

// "мир" matches three streets case-insensitively in name order; "%" is taken literally and matches
// none.
TEST_F(CatalogDataTest, StreetsHoldingTheTextInNameOrder) {
    QStringList streets;
    ASSERT_TRUE(search.streetsLike("мир", streets));
    EXPECT_EQ(streets, (QStringList{"МИРА", "МИРА, 2-Я", "МИРОНОВА"}));
    ASSERT_TRUE(search.streetsLike("%", streets));
    EXPECT_TRUE(streets.isEmpty());
}

// Mira 10 holds network 900 with kProvider at place "1"; Lenina 5 holds none, and the reused
// vector comes back empty.
TEST_F(CatalogDataTest, NetworksAtAHouseWithTheirFirstProvider) {
    std::vector<TNetworkProvider> nets;
    ASSERT_TRUE(search.networksAtHouse(kHouseMira10, nets));
    ASSERT_EQ(nets.size(), 1u);
    EXPECT_EQ(nets[0].NetworkId, 900);
    EXPECT_EQ(nets[0].ProviderId, kProvider);
    EXPECT_EQ(nets[0].Place, "1");
    ASSERT_TRUE(search.networksAtHouse(kHouseLenina5, nets));
    EXPECT_TRUE(nets.empty());
}

} // namespace
