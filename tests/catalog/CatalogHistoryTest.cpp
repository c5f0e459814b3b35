// The Back/Forward records of the catalogue list: each holds the list's firms as it was, a record
// after a step back drops the ones that followed, and Back is offered from the second record on.
#include "FakeCatalogHost.h"

#include "catalog/CatalogHistory.h"
#include "catalog/FirmList.h"

#include <gtest/gtest.h>

namespace {

class History : public ::testing::Test {
protected:
    void list(const std::vector<int>& ids) {
        std::vector<TFirmListRow> rows;
        for (const int id : ids) {
            TFirmListRow row;
            row.FirmId = id;
            rows.push_back(row);
        }
        catalogue.StartList();
        catalogue.AppendRows(std::move(rows));
    }

    TFakeCatalogHost host;
    TFirmList catalogue;
    TCatalogHistory history{host, catalogue};
};

TEST_F(History, EveryRecordHoldsTheListAsItWasAndBackComesWithTheSecond) {
    list({5, 3});
    history.RecordCatalogHistory(TResultHistory::kPlainList, "0");
    ASSERT_NE(history.CurrentTUR, nullptr);
    EXPECT_EQ(history.CurrentTUR->IdList, (std::vector<int>{5, 3}));
    EXPECT_EQ(history.CurrentTUR->Kind, TResultHistory::kPlainList);
    EXPECT_EQ(history.CurrentTUR->Param, "0");
    EXPECT_TRUE(history.HistoryStarted);
    EXPECT_TRUE(host.HistoryButtons.empty());

    list({7});
    history.RecordCatalogHistory(TResultHistory::kRubricList, "12");
    EXPECT_EQ(history.CurrentTUR->IdList, (std::vector<int>{7}));
    EXPECT_EQ(history.CurrentTUR->Param, "12");
    EXPECT_EQ(history.CurrentTUR->Prev->IdList, (std::vector<int>{5, 3}));
    EXPECT_EQ(host.HistoryButtons, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_EQ(history.History.size(), 2);
}

TEST_F(History, ARecordAfterAStepBackDropsTheOnesThatFollowed) {
    list({1});
    history.RecordCatalogHistory(TResultHistory::kPlainList, "0");
    TUR* first = history.CurrentTUR;
    list({2});
    history.RecordCatalogHistory(TResultHistory::kPlainList, "0");
    history.CurrentTUR = first;
    list({3});
    TUR* added = history.AddTUR(TResultHistory::kPlainList, "0");
    EXPECT_EQ(added->Prev, first);
    EXPECT_EQ(first->Next, added);
    EXPECT_EQ(added->IdList, (std::vector<int>{3}));
    EXPECT_EQ(history.History.size(), 2);
    // AddTUR alone neither moves the current record nor touches the buttons.
    EXPECT_EQ(history.CurrentTUR, first);
    EXPECT_EQ(host.HistoryButtons.size(), 1u);
}

} // namespace
