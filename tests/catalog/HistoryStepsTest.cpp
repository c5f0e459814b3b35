// Back and Forward through the catalogue lists: sequences of lists, empty searches, empty rubric
// lists, steps and a module switch against the current record and the two buttons, and records
// shown again in the order their kind asks for.
#include "CatalogFeatureFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace CatalogFixture;

class HistorySteps : public CatalogFeatures {
protected:
    void SetUp() override {
        CatalogFeatures::SetUp();
        // Rubric 1: the pharmacy first, the car wash third, the bank and the flowers besides.
        exec(module.Data.ADOConnection1, "INSERT INTO baseMesto (IDF, IdV, Mesto) VALUES (:a, 1, 3)",
             {kMoika});
        for (const int firm : {kBank, kFlowers}) {
            exec(module.Data.ADOConnection1, "INSERT INTO baseFv (IDF, IDV, Level) VALUES (:a, 1, 1)",
                 {firm});
        }
    }

    // One step of a sequence: a digit lists that firm alone, "N" a search that found nothing,
    // "E" a rubric without firms, "B" Back, "F" Forward, "M" another module.
    void step(char action) {
        TCatalogHistory& history = lists->CatalogHistory;
        switch (action) {
        case 'N':
            lists->StartList(*lists->CatalogTable, nullptr);
            break;
        case 'E':
            lists->listRubric(77, QStringLiteral("Пусто"));
            break;
        case 'B':
            lists->Button_UndoClick();
            break;
        case 'F':
            lists->Button_RedoClick();
            break;
        case 'M':
            lists->Clear();
            break;
        default:
            listFirms(QStringLiteral("IDF = ") + QString::number(100 + (action - '0')));
            history.RecordCatalogHistory(TResultHistory::kPlainList, QStringLiteral("0"));
        }
    }

    std::pair<bool, bool> buttons() const {
        return host.HistoryButtons.empty() ? std::pair{false, false} : host.HistoryButtons.back();
    }
};

struct Sequence {
    const char* Steps;
    std::vector<int> Shown;   // the catalogue list afterwards
    std::vector<int> Current; // the current record's ids; {-1} for no record
    bool Back;
    bool Forward;
    int Records;
};

TEST_F(HistorySteps, EverySequenceLeavesTheRecordAndTheButtonsItShould) {
    const std::vector<Sequence> cases = {
        {"1", {101}, {101}, false, false, 1},     // the first list leaves Back disabled
        {"12", {102}, {102}, true, false, 2},     // the second enables it
        {"12B", {101}, {101}, false, true, 2},    // Back shows the first again
        {"12BF", {102}, {102}, true, false, 2},   // Forward the second
        {"123BB4", {104}, {104}, true, false, 2}, // a new list drops the two it stepped over
        {"12NB", {102}, {102}, true, false, 2},   // after nothing found Back shows the list before
        {"12NBB", {101}, {101}, false, true, 2},  // and the next Back goes on from there
        {"1E", {}, {}, true, false, 2},           // an empty rubric list is a record
        {"1EB", {101}, {101}, false, true, 2},    // and Back leaves it
        {"1EBF", {}, {}, true, false, 2},         // Forward shows it empty again
        {"12M", {}, {-1}, false, false, 0},       // another module empties the chain
        {"12M3", {103}, {103}, false, false, 1},  // and its first list starts it afresh
    };
    for (const Sequence& s : cases) {
        SCOPED_TRACE(s.Steps);
        lists->Clear();
        host.HistoryButtons.clear();
        for (const char* c = s.Steps; *c; ++c) {
            step(*c);
        }
        const TCatalogHistory& history = lists->CatalogHistory;
        EXPECT_EQ(lists->CatalogTable->firmIds(), s.Shown);
        if (s.Current == std::vector<int>{-1}) {
            EXPECT_EQ(history.CurrentTUR, nullptr);
            EXPECT_FALSE(history.HistoryStarted);
        } else {
            ASSERT_NE(history.CurrentTUR, nullptr);
            EXPECT_EQ(history.CurrentTUR->IdList, s.Current);
        }
        EXPECT_EQ(buttons(), (std::pair{s.Back, s.Forward}));
        EXPECT_EQ(history.History.size(), s.Records);
    }
}

TEST_F(HistorySteps, APlainRecordComesBackByNameWhateverItsFirstOrder) {
    SqlQuery q(module.Data.ADOConnection1);
    q.setSql(QStringLiteral("SELECT * FROM baseFirm WHERE IDF IN (105, 106, 107) ORDER BY IDF DESC"));
    ASSERT_TRUE(q.open());
    lists->StartList(*lists->CatalogTable, nullptr);
    lists->CreateSPFirm(*lists->CatalogTable, q, nullptr, false);
    lists->CatalogHistory.RecordCatalogHistory(TResultHistory::kPlainList, QStringLiteral("0"));
    ASSERT_EQ(lists->CatalogTable->firmIds(), (std::vector<int>{107, 106, 105}));
    step('1');
    step('B');
    // Аптека, Пекарня, ромашка.
    EXPECT_EQ(lists->CatalogTable->firmIds(), (std::vector<int>{kPharmacy, kBakery, kFlowers}));
}

TEST_F(HistorySteps, ARubricRecordListsItsPlacedFirmsFirstThenTheOthersByNameEachOnce) {
    lists->listRubric(1, QStringLiteral("Автосервис"));
    // The pharmacy (place 1) and the car wash (place 3), then the bank, the bakery, the flowers;
    // the pharmacy belongs to the rubric too, and is listed once.
    const std::vector<int> first{kPharmacy, kMoika, kBank, kBakery, kFlowers};
    ASSERT_EQ(lists->CatalogTable->firmIds(), first);
    // A firm that joins the rubric later is no firm of the record.
    exec(module.Data.ADOConnection1, "INSERT INTO baseFv (IDF, IDV, Level) VALUES (:a, 1, 1)", {kCafe});
    step('2');
    step('B');
    EXPECT_EQ(lists->CatalogTable->firmIds(), first);
    ASSERT_NE(lists->CatalogHistory.CurrentTUR, nullptr);
    EXPECT_EQ(lists->CatalogHistory.CurrentTUR->Kind, TResultHistory::kRubricList);
    EXPECT_EQ(lists->CatalogHistory.CurrentTUR->Param, "1");
}

} // namespace
