// The quick search over the small module, seen through a fake window: each mode as a row of a table
// (what is typed, the firms listed, the map objects found and blinking, the messages), search in
// what was found, refused texts, database failures, and the blinking of found objects.
#include "CatalogFeatureFixture.h"

#include "catalog/MorfSearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace CatalogFixture;

// One row of the mode table. The inputs are mode, text, house and whether to search inside an
// earlier list. The expectations are read back after the Find button. Only Address mode writes the
// house field, so other rows leave it "". The firm and house vectors are compared with EXPECT_EQ,
// so their order is part of the expectation.
struct SearchRow {
    const char* label;
    TQuickSearchMode mode;
    const char* text;  // the name, phone or web box, or the street
    const char* house; // address mode
    bool inFound;      // "Поиск в найденном" after listing the firms at МИРА 10
    std::vector<int> firms;
    std::vector<int> houses; // map object ids found and blinking
    const char* message;     // "" for none
};

// gtest finds this overload by argument-dependent lookup in the same namespace. A failing
// parameter is then printed as its label instead of as raw bytes.
void PrintTo(const SearchRow& r, std::ostream* os) {
    *os << r.label;
}

class QuickSearchTest : public CatalogFeatures {
protected:
    // The base SetUp must run first, since the host, session and lists used below come from it.
    void SetUp() override {
        CatalogFeatures::SetUp();
        // The blink time is non-zero, so address rows leave their house blinking for blinkingIds()
        // to read.
        host.BlinkTime = 5;
        // Without its dictionary the word index cuts words to their stems.
        host.Session.WordSearch =
            std::make_unique<SearchEngine>(QStringLiteral("/nonexistent/zal.mcr"), [](const QString&) {});
        // Each document gets an index of 0, 1 or 2 and the firm it stands for. Typed "Мойки" is
        // cut to its stem and meets "мойка" in documents 0 and 1, giving kMoika and kFlowers.
        // "мойка окон" needs both words, which only document 1 holds, so the result is kFlowers
        // alone.
        host.Session.WordSearch->AddDocument(QString::fromUtf8("мойка автомобилей чистка салона"), 0, kMoika);
        host.Session.WordSearch->AddDocument(QString::fromUtf8("цветы букеты мойка окон"), 1, kFlowers);
        host.Session.WordSearch->AddDocument(QString::fromUtf8("хлеб булки"), 2, kBakery);
    }

    // Checks the mode's radio button and writes only the field that mode reads. Other fields keep
    // their old text, which AStaleTextOfAnotherModeStillBlocksAPercentSign relies on. Name and
    // Goods share ComboBox_poisk_name, so only the checked radio button tells them apart.
    void type(TQuickSearchMode mode, const QString& text, const QString& house = QString()) {
        TQuickSearchPage& page = *search->QuickSearch;
        switch (mode) {
        case TQuickSearchMode::Address:
            page.RadioB_adres->setChecked(true);
            page.Edit1->setText(text);
            page.Edit_poisk_dom->setText(house);
            break;
        case TQuickSearchMode::Phone:
            page.RadioB_tel->setChecked(true);
            page.ComboBox_poisk_tel->setEditText(text);
            break;
        case TQuickSearchMode::Name:
            page.RadioB_name->setChecked(true);
            page.ComboBox_poisk_name->setEditText(text);
            break;
        case TQuickSearchMode::Goods:
            page.RadioB_FindDirect->setChecked(true);
            page.ComboBox_poisk_name->setEditText(text);
            break;
        case TQuickSearchMode::Web:
            page.RadioB_http->setChecked(true);
            page.ComboBox_poisk_http->setEditText(text);
            break;
        }
    }

    // Goes through the same slot as a click on the button, so the checks, the messages and the
    // enabling of the button all run as for a user.
    void find(TQuickSearchMode mode, const QString& text, const QString& house = QString()) {
        type(mode, text, house);
        search->Button_FINDClick();
    }

    // BlinkObjects gives indices into map.Objects(). Turning them into object IDs lets rows name
    // houses by their k-constants.
    std::vector<int> blinkingIds() const {
        std::vector<int> ids;
        for (const int i : map.BlinkObjects()) {
            ids.push_back(map.Objects()[std::size_t(i)].ID);
        }
        return ids;
    }
};

class QuickSearchModes : public QuickSearchTest, public ::testing::WithParamInterface<SearchRow> {};

TEST_P(QuickSearchModes, ListsTheFirmsAndShowsTheHouse) {
    const SearchRow& row = GetParam();
    // An in-found row first lists the firms at МИРА 10: kProvider, kMoika and kBank, as in the
    // first row. It then stops the blink and clears messages, so the checks see only the second
    // search, and sets CheckBox_PvN. For example, "ромаш" alone finds kMoika and kFlowers, but
    // within that list only kMoika.
    if (row.inFound) {
        find(TQuickSearchMode::Address, "МИРА", "10");
        map.StopBlink();
        messages.clear();
        search->QuickSearch->CheckBox_PvN->setChecked(true);
    }
    find(row.mode, QString::fromUtf8(row.text), QString::fromUtf8(row.house));
    EXPECT_EQ(lists->CatalogTable->firmIds(), row.firms);
    EXPECT_EQ(blinkingIds(), row.houses);
    // The messages are joined with "; ", so no message at all compares equal to a row's "".
    EXPECT_EQ(messages.join("; ").toStdString(), row.message);
    // The button must be usable again after every row, including the ones that report a message.
    EXPECT_TRUE(search->QuickSearch->Button_FIND->isEnabled());
}

// The name generator returns each label, so labels must be unique and contain only letters, digits
// and underscores. A street without a house still lists that street's firms but reports the map
// message. A quote in a name or street is an ordinary letter. Phone rows compare digits only, and
// web rows match with or without a scheme and trailing slashes.
INSTANTIATE_TEST_SUITE_P(
    Table, QuickSearchModes,
    ::testing::Values(
        SearchRow{"address",
                  TQuickSearchMode::Address,
                  "МИРА",
                  "10",
                  false,
                  {kProvider, kMoika, kBank},
                  {kHouseMira10},
                  ""},
        SearchRow{"address_mixed_case",
                  TQuickSearchMode::Address,
                  "мИрА",
                  "10",
                  false,
                  {kProvider, kMoika, kBank},
                  {kHouseMira10},
                  ""},
        SearchRow{"address_comma",
                  TQuickSearchMode::Address,
                  "МИРА, 2-Я",
                  "3",
                  false,
                  {kPharmacy},
                  {kHouseMira2ya3},
                  ""},
        SearchRow{"address_not_on_map",
                  TQuickSearchMode::Address,
                  "ЛЕНИНА",
                  "7",
                  false,
                  {},
                  {},
                  "Адрес не найден на карте."},
        SearchRow{"address_street",
                  TQuickSearchMode::Address,
                  "КАРЛА МАРКСА",
                  "",
                  false,
                  {kBakery, kProvider},
                  {},
                  "Адрес не найден на карте."},
        SearchRow{"address_quote",
                  TQuickSearchMode::Address,
                  "O'BRIEN",
                  "1",
                  false,
                  {},
                  {},
                  "Адрес не найден на карте."},
        SearchRow{"address_in_found",
                  TQuickSearchMode::Address,
                  "ЛЕНИНА",
                  "5",
                  true,
                  {kMoika},
                  {kHouseLenina5},
                  ""},
        SearchRow{"name", TQuickSearchMode::Name, "РоМаШ", "", false, {kMoika, kFlowers}, {}, ""},
        SearchRow{"name_quote", TQuickSearchMode::Name, "o'х", "", false, {kCafe}, {}, ""},
        SearchRow{"name_in_found", TQuickSearchMode::Name, "ромаш", "", true, {kMoika}, {}, ""},
        SearchRow{"name_nothing", TQuickSearchMode::Name, "Зоопарк", "", false, {}, {}, ""},
        SearchRow{"goods", TQuickSearchMode::Goods, "Мойки", "", false, {kMoika, kFlowers}, {}, ""},
        SearchRow{"goods_two_words", TQuickSearchMode::Goods, "мойка окон", "", false, {kFlowers}, {}, ""},
        SearchRow{"goods_in_found", TQuickSearchMode::Goods, "мойка", "", true, {kMoika}, {}, ""},
        SearchRow{"goods_unknown", TQuickSearchMode::Goods, "трактор", "", false, {}, {}, ""},
        SearchRow{"phone", TQuickSearchMode::Phone, "55 66-77", "", false, {kBakery}, {}, ""},
        SearchRow{"phone_fax", TQuickSearchMode::Phone, "765-43-21", "", false, {kMoika}, {}, ""},
        SearchRow{"phone_two_firms", TQuickSearchMode::Phone, "67", "", false, {kMoika, kBakery}, {}, ""},
        SearchRow{"phone_in_found", TQuickSearchMode::Phone, "67", "", true, {kMoika}, {}, ""},
        // Digits against digits: the stored "+7 (391) 22-33 44" and the typed text alike.
        SearchRow{
            "phone_stored_with_signs", TQuickSearchMode::Phone, "7391223344", "", false, {kBank}, {}, ""},
        SearchRow{
            "phone_typed_as_a_card", TQuickSearchMode::Phone, "(391) 22-33", "", false, {kBank}, {}, ""},
        SearchRow{"phone_typed_with_plus", TQuickSearchMode::Phone, "+7 391", "", false, {kBank}, {}, ""},
        SearchRow{"web", TQuickSearchMode::Web, "ROMASHKA", "", false, {kMoika}, {}, ""},
        SearchRow{"web_mail", TQuickSearchMode::Web, "ohara.ru", "", false, {kCafe}, {}, ""},
        SearchRow{"web_typed_with_scheme",
                  TQuickSearchMode::Web,
                  "https://www.romashka.ru/",
                  "",
                  false,
                  {kMoika},
                  {},
                  ""},
        SearchRow{"web_scheme_in_capitals",
                  TQuickSearchMode::Web,
                  "HTTP://ROMASHKA.RU//",
                  "",
                  false,
                  {kMoika},
                  {},
                  ""},
        SearchRow{
            "web_in_found", TQuickSearchMode::Web, ".ru", "", true, {kMoika, kBank, kProvider}, {}, ""}),
    [](const ::testing::TestParamInfo<SearchRow>& info) { return std::string(info.param.label); });

// A text the page turns down before any search. The message is the only outcome, and the list must
// stay as it was.
struct RefusedRow {
    const char* label;
    TQuickSearchMode mode;
    const char* text;
    const char* message;
};

// Prints the label in gtest's failure output, as for SearchRow.
void PrintTo(const RefusedRow& r, std::ostream* os) {
    *os << r.label;
}

class RefusedTexts : public QuickSearchTest, public ::testing::WithParamInterface<RefusedRow> {};

TEST_P(RefusedTexts, ShowTheirMessageAndKeepTheList) {
    // Fills the list with firms 101 and 102, which are kMoika and kBank, so the check below can
    // see that a refused search leaves the list alone.
    listFirms("IDF IN (101, 102)");
    find(GetParam().mode, QString::fromUtf8(GetParam().text));
    EXPECT_EQ(messages.join("; ").toStdString(), GetParam().message);
    EXPECT_EQ(lists->CatalogTable->firmIds(), (std::vector<int>{kMoika, kBank}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedTexts,
    ::testing::Values(
        RefusedRow{"percent_name", TQuickSearchMode::Name, "50%", "Поиск,включающий знак % невозможен."},
        RefusedRow{"percent_street", TQuickSearchMode::Address, "%М", "Поиск,включающий знак % невозможен."},
        RefusedRow{"short_phone", TQuickSearchMode::Phone, "5",
                   "Для поиска введите не меньше двух символов."},
        RefusedRow{"short_name", TQuickSearchMode::Name, "Р", "Для поиска введите не меньше двух символов."},
        RefusedRow{"short_goods", TQuickSearchMode::Goods, "м",
                   "Для поиска введите не меньше двух символов."},
        RefusedRow{"short_web", TQuickSearchMode::Web, "w", "Для поиска введите не меньше двух символов."},
        RefusedRow{"scheme_only_web", TQuickSearchMode::Web, "http://w/",
                   "Для поиска введите не меньше двух символов."},
        RefusedRow{"short_street", TQuickSearchMode::Address, "М",
                   "Название улицы должно содержать не меньше двух символов."}),
    [](const ::testing::TestParamInfo<RefusedRow>& info) { return std::string(info.param.label); });

// A module of another tool may store its streets in any case: the drop-down lists them in upper
// case, each once.
TEST_F(QuickSearchTest, TheStreetDropDownListsTheNamesInUpperCase) {
    // "мира" only differs in case from a street already stored, so once upper-cased it must not
    // appear twice.
    exec(module.Data.ADOConnection1, "INSERT INTO baseUlica (Ulica) VALUES ('Мирный проезд'), ('мира')");
    QStringList streets = search->QuickSearch->StreetsLike(QStringLiteral("мир"));
    // The order StreetsLike returns is not part of the rule, so the names are sorted before
    // comparing.
    streets.sort();
    EXPECT_EQ(streets, (QStringList{"МИРА", "МИРА, 2-Я", "МИРНЫЙ ПРОЕЗД", "МИРОНОВА"}));
}

TEST_F(QuickSearchTest, AStaleTextOfAnotherModeStillBlocksAPercentSign) {
    // The percent sign sits only in the web box, which a Name search does not read, yet the search
    // is still refused. Exactly one message shows that nothing else ran.
    type(TQuickSearchMode::Web, "50%");
    find(TQuickSearchMode::Name, "ромаш");
    EXPECT_EQ(messages, QStringList{"Поиск,включающий знак % невозможен."});
}

TEST_F(QuickSearchTest, DeveloperPhrasesRunTheirCommandsAndSearchNothing) {
    listFirms("IDF = 101");
    // Each phrase makes the host record a command, 0 for the first and 1 for the second. The list
    // set up by listFirms stays at kMoika alone.
    find(TQuickSearchMode::Phone, "пахнуть стены облако");
    find(TQuickSearchMode::Phone, "quibsotal");
    EXPECT_EQ(host.Phrases, (std::vector<int>{0, 1}));
    EXPECT_EQ(lists->CatalogTable->firmIds(), std::vector<int>{kMoika});
}

TEST_F(QuickSearchTest, SearchInFoundAfterAnEmptyListFindsNothing) {
    find(TQuickSearchMode::Name, "Зоопарк");
    // Searching inside an empty list must search nothing, not fall back to the whole catalogue.
    search->QuickSearch->CheckBox_PvN->setChecked(true);
    find(TQuickSearchMode::Name, "ромаш");
    EXPECT_TRUE(lists->CatalogTable->firmIds().empty());
}

TEST_F(QuickSearchTest, NameSearchShowsTheTypedTextRedUnlessFoundThroughASynonym) {
    // A synonym row loaded for the session maps the name "Ирландский паб" to kCafe.
    host.Session.Loaded.SynonymTableExists = true;
    host.Session.Loaded.SynonymNames = "Ирландский паб";
    host.Session.Loaded.SynonymFirmIds = {kCafe};
    // The blanks around "паб" do not stop the synonym match. A row found this way is bold only,
    // with no BoldRed mark of the typed text.
    find(TQuickSearchMode::Name, "  паб ");
    EXPECT_EQ(lists->CatalogTable->firmIds(), std::vector<int>{kCafe});
    EXPECT_TRUE(lists->SynonymSearch);
    EXPECT_EQ(lists->CatalogTable->row(0).Content.styleMask(), 1u << int(TRichStyle::Bold));
    // A direct name match marks the typed text with BoldRed somewhere in the row.
    find(TQuickSearchMode::Name, "кафе");
    EXPECT_NE(lists->CatalogTable->row(0).Content.styleMask() & (1u << int(TRichStyle::BoldRed)), 0u);
}

// The history keeps one record per search that listed firms, linked through Prev.
TEST_F(QuickSearchTest, EverySearchWithFirmsIsARecordAndEmptyOnesAreNot) {
    find(TQuickSearchMode::Name, "ромаш");
    ASSERT_NE(lists->CatalogHistory.CurrentTUR, nullptr);
    TUR* first = lists->CatalogHistory.CurrentTUR;
    // IdList keeps the listed order. Here 101 and 105 are kMoika and kFlowers, and later 104, 101,
    // 102 are kProvider, kMoika and kBank.
    EXPECT_EQ(first->IdList, (std::vector<int>{101, 105}));
    EXPECT_EQ(first->Kind, 0);
    EXPECT_EQ(first->Param, "0");
    find(TQuickSearchMode::Name, "Зоопарк");
    // The empty "Зоопарк" search added no record, so the current record is still the first one.
    EXPECT_EQ(lists->CatalogHistory.CurrentTUR, first);
    find(TQuickSearchMode::Address, "МИРА", "10");
    EXPECT_EQ(lists->CatalogHistory.CurrentTUR->Prev, first);
    EXPECT_EQ(lists->CatalogHistory.CurrentTUR->IdList, (std::vector<int>{104, 101, 102}));
}

TEST_F(QuickSearchTest, ADatabaseFailureIsReportedAndTheSearchCanRunAgain) {
    // Renaming the firm table makes every query that reads it fail. The table is renamed back
    // below, so the retry shows that the page recovers.
    CatalogFixture::exec(module.Data.ADOConnection1, "ALTER TABLE baseFirm RENAME TO baseFirmGone");
    find(TQuickSearchMode::Name, "ромаш");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Ошибка при обращении к базе данных"));
    EXPECT_TRUE(search->QuickSearch->Button_FIND->isEnabled());
    // The host saw the wait state turned on and then off, so a failure does not leave it on.
    EXPECT_EQ(host.Waiting, (std::vector<bool>{true, false}));
    CatalogFixture::exec(module.Data.ADOConnection1, "ALTER TABLE baseFirmGone RENAME TO baseFirm");
    messages.clear();
    find(TQuickSearchMode::Name, "ромаш");
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(lists->CatalogTable->firmIds(), (std::vector<int>{kMoika, kFlowers}));
}

TEST_F(QuickSearchTest, AddressSearchCentresTheMapWhateverTheBlinkTime) {
    // With a blink time of 0 nothing blinks and the timer never starts. The map still centres on
    // ЛЕНИНА 5 at (3000, 1500) within one unit, and the clicked street and house are recorded.
    host.BlinkTime = 0;
    find(TQuickSearchMode::Address, "ЛЕНИНА", "5");
    EXPECT_TRUE(blinkingIds().empty());
    EXPECT_FALSE(blinkTimer.isActive());
    EXPECT_NEAR(map.GetCenter().X, 3000, 1);
    EXPECT_NEAR(map.GetCenter().Y, 1500, 1);
    EXPECT_EQ(found->ClickedStreetId, map.FindStreet("ЛЕНИНА"));
    EXPECT_EQ(found->ClickedHouse, "5");

    host.BlinkTime = 21;
    find(TQuickSearchMode::Address, "МИРА", "10");
    EXPECT_EQ(blinkingIds(), std::vector<int>{kHouseMira10});
    EXPECT_FALSE(blinkTimer.isActive()); // blinks until something stops it
}

TEST_F(QuickSearchTest, StreetPiecesGoBackToTheirOwnLayers) {
    std::vector<int> pieces;
    // Collects the indices of the objects of Kind 58. The small map has exactly two, as the ASSERT
    // checks.
    for (int i = 0; i < map.ObjectCount(); ++i) {
        if (map.Objects()[std::size_t(i)].Kind == 58) {
            pieces.push_back(i);
        }
    }
    ASSERT_EQ(pieces.size(), 2u);
    const auto layers = [&] {
        std::vector<int> out;
        for (const int i : pieces) {
            out.push_back(map.Objects()[std::size_t(i)].Layer);
        }
        return out;
    };
    // Both pieces are moved to layer 1 while they blink, and the timer starts.
    found->BlinkFoundObjects(pieces);
    EXPECT_EQ(layers(), (std::vector<int>{1, 1}));
    EXPECT_TRUE(blinkTimer.isActive());
    // A second street before anything put the first back: the first goes back first.
    found->BlinkFoundObjects({pieces[1]});
    // A second blink first puts back the earlier pieces, so piece 0 returns to its own layer of -3
    // while piece 1 stays on layer 1.
    EXPECT_EQ(layers(), (std::vector<int>{-3, 1}));
    // Restoring puts piece 1 back on its own layer 2 and empties StreetPieces, so a later restore
    // has nothing to undo.
    found->RestoreStreetPieces();
    EXPECT_EQ(layers(), (std::vector<int>{-3, 2}));
    EXPECT_TRUE(found->StreetPieces.empty());
}

} // namespace

namespace {

// A search that finds nothing says so in one row of the list, in the interface language.
TEST_F(QuickSearchTest, ASearchThatFindsNothingSaysSoInOneRow) {
    // The notice row takes its text from the language table under "list_nothing". Here that text
    // is set explicitly so the plain-text check has a value to meet.
    lang.add(QStringLiteral("list_nothing"), QStringLiteral("Ничего не найдено."));
    find(TQuickSearchMode::Name, "Зоопарк");
    ASSERT_EQ(lists->CatalogTable->count(), 1);
    EXPECT_TRUE(lists->CatalogTable->isNoticeRow(0));
    EXPECT_EQ(lists->CatalogTable->row(0).Content.plainText(), QStringLiteral("Ничего не найдено."));
    EXPECT_TRUE(lists->CatalogTable->firmIds().empty());
    // The notice row belongs to firm 0, so firmIds() stays empty.
    EXPECT_EQ(lists->CatalogTable->firmOf(0), 0);
    // A click on the notice opens no card.
    lists->RichView_CatalogRVMouseUp(0, Qt::LeftButton, {});
    EXPECT_EQ(lists->CatalogTable->count(), 1);
    // A search that lists firms must not end with the notice row.
    find(TQuickSearchMode::Name, "Мойка");
    EXPECT_FALSE(lists->CatalogTable->isNoticeRow(lists->CatalogTable->count() - 1));
}

// The phone search lists at most 100 firms and says so only when firms were really left out.
TEST_F(QuickSearchTest, APhoneSearchSaysOnlyTheFirst100AreShownWhenMoreWereFound) {
    SqlConnection& c = module.Data.ADOConnection1;
    // The 402 inserts between BEGIN and COMMIT are committed together.
    exec(c, "BEGIN");
    // 100 firms share one number, 101 another.
    for (int i = 0; i < 201; ++i) {
        // Ids 5000 to 5099 (i below 100) get the first number, which makes 100 firms. Ids 5100 to
        // 5200 get the second, which makes 101 firms.
        const int id = 5000 + i;
        exec(c, "INSERT INTO baseFirm (IDF, Name) VALUES (:a, :b)", {id, QStringLiteral("Фирма %1").arg(i)});
        exec(c, "INSERT INTO baseAdress (IDF, Ulica, Dom, Phone) VALUES (:a, 'МИРА', '1', :b)",
             {id, i < 100 ? QStringLiteral("9100100") : QStringLiteral("9101101")});
    }
    exec(c, "COMMIT");
    // Exactly 100 found means nothing was left out, so there is no notice. 101 found is cut to
    // 100, and a notice row is added last.
    const struct {
        const char* Phone;
        bool Cut;
    } cases[] = {{"9100100", false}, {"9101101", true}};
    for (const auto& t : cases) {
        SCOPED_TRACE(t.Phone);
        find(TQuickSearchMode::Phone, QString::fromLatin1(t.Phone));
        const TFirmList& list = *lists->CatalogTable;
        EXPECT_EQ(list.firmIds().size(), 100u);
        // The count() > 0 guard keeps isNoticeRow from being asked about row -1 in an empty list.
        const bool notice = list.count() > 0 && list.isNoticeRow(list.count() - 1);
        EXPECT_EQ(notice, t.Cut);
        if (notice) {
            EXPECT_EQ(list.row(list.count() - 1).Content.plainText(), lang.value(u"list_first100"));
            // The key must have text, so the equality above cannot pass with two empty strings.
            EXPECT_FALSE(lang.value(u"list_first100").isEmpty());
        }
    }
}

} // namespace
