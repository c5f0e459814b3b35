// The advanced search in the main window on the demo city, opened through the real load screen:
// the panel's button, what the load puts in its boxes, a region drawn with the mouse on the map
// and the firms at its houses, and the rubric filter given up with the panel.
#include "DemoWindow.h"

#include "app/MainFrame.h"
#include "catalog/AdvancedSearch.h"
#include "catalog/FirmList.h"
#include "catalog/FirmLists.h"
#include "catalog/QuickSearch.h"
#include "catalog/QuickSearchPage.h"
#include "catalog/RubricTree.h"
#include "platform/SqlQuery.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

class AdvancedSearchWindow : public DemoWindow {
protected:
    void SetUp() override {
        ASSERT_TRUE(runLoad(kCity, TModuleKind::City)) << messages.join('\n').toStdString();
        main.resize(1200, 800);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        // As the module menu leaves it.
        main.showRightPanel();
        main.frame().WMSize();
        main.frame().Button_Poisk->click();
    }
    TAdvancedSearch& search() { return main.advancedSearch(); }
    QFrame* panel() { return main.frame().Panel_MegaPoisk; }

    // A house of the map where a firm has its address, brought to the middle of the view.
    QPoint houseWithFirm(int& index) {
        index = -1;
        SqlQuery q(data.ADOConnection1);
        q.setSql(
            QStringLiteral("SELECT Ulica, Dom FROM baseAdress WHERE Dom <> '' ORDER BY rowid LIMIT 200"));
        EXPECT_TRUE(q.open()) << q.errorString().toStdString();
        for (; !q.eof() && index < 0; q.next()) {
            index = main.Map->FindAddress(-1, QString(), q.fieldAt(0).asString(), q.fieldAt(1).asString());
        }
        if (index < 0) {
            return {};
        }
        const TQOBMapObjectMem& o = main.Map->Objects()[std::size_t(index)];
        const TQobMapPoint c{(o.Frame[0].X + o.Frame[2].X) / 2, (o.Frame[0].Y + o.Frame[2].Y) / 2};
        main.Map->CenterAt(c.X, c.Y, 40);
        return main.Map->MapToPixel(c);
    }
};

} // namespace

TEST_F(AdvancedSearchWindow, TheLoadFillsTheBoxesAndTheButtonTogglesThePanel) {
    EXPECT_GT(search().DistrictBox->count(), 0);
    EXPECT_GT(search().ComboBox_MP_Adres->count(), 10);
    EXPECT_TRUE(search().DistrictBox->currentText().isEmpty());
    QPushButton* button = main.QuickSearch().QuickSearch->Button_MPShow;
    ASSERT_TRUE(button->isVisible());
    EXPECT_FALSE(panel()->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(panel()->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(panel()->isVisible());
}

TEST_F(AdvancedSearchWindow, HidingThePanelGivesUpTheRubricFilter) {
    const int whole = main.TreeView1->topLevelItemCount();
    main.Button_MPShowClick();
    main.frame().ComboBox_catalog->setEditText(QStringLiteral("авто"));
    main.rubricTree().ComboBox_catalogChange();
    ASSERT_LT(main.TreeView1->topLevelItemCount(), whole);
    main.Button_MPShowClick();
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_TRUE(main.frame().ComboBox_catalog->currentText().isEmpty());
    EXPECT_EQ(main.TreeView1->topLevelItemCount(), whole);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(AdvancedSearchWindow, ARegionDrawnWithTheMouseListsTheFirmsOfItsHouses) {
    int house = -1;
    const QPoint at = houseWithFirm(house);
    ASSERT_GE(house, 0);
    main.Button_MPShowClick();
    QTest::mouseClick(search().Button_MP_SelectRegion, Qt::LeftButton);
    EXPECT_EQ(main.Map->Instrument(), iRegion);
    EXPECT_FALSE(panel()->isVisible());

    // A square around the house, closed with a double click.
    const int r = 150;
    for (const QPoint corner :
         {at + QPoint(-r, -r), at + QPoint(r, -r), at + QPoint(r, r), at + QPoint(-r, r)}) {
        QTest::mouseClick(main.Map, Qt::LeftButton, Qt::NoModifier, corner);
    }
    QTest::mouseDClick(main.Map, Qt::LeftButton, Qt::NoModifier, at + QPoint(-r, r));
    EXPECT_EQ(main.Map->Instrument(), iPick);
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_FALSE(search().ComboBox_MP_Adres->isEnabled());
    ASSERT_FALSE(search().ComboBox1.empty());

    TAdres address;
    main.Map->GetObjectAddress(main.Map->Objects()[std::size_t(house)], address);
    EXPECT_NE(std::find(search().ComboBox1.begin(), search().ComboBox1.end(),
                        TRegionAddress{address.Street, address.House}),
              search().ComboBox1.end());
    QTest::mouseClick(search().Button_MegaPoisk, Qt::LeftButton);

    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_TRUE(search().Button_MegaPoisk->isEnabled());
    // The firms of the houses are listed, each once.
    const TFirmList& list = *main.FirmLists().CatalogTable;
    std::vector<int> ids;
    for (int row = 0; row < list.count(); ++row) {
        if (list.isFirmRow(row)) {
            ids.push_back(list.row(row).FirmId);
        }
    }
    EXPECT_FALSE(ids.empty());
    std::vector<int> unique = ids;
    std::sort(unique.begin(), unique.end());
    EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end());
}
