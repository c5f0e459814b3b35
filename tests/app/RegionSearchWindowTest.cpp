// The region search in the main window on the demo region, opened through the real load screen:
// the page the region opens on, the names offered while typing and a named place found on the map.
#include "DemoWindow.h"

#include "app/MainFrame.h"
#include "catalog/FoundOnMap.h"
#include "mapui/RegionSearch.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

class RegionSearchWindow : public DemoWindow {
protected:
    // The first named place of the map: an object with a name and no house number.
    int firstSettlement() const {
        for (int i = 0; i < main.Map->ObjectCount(); ++i) {
            const TAddressBlock* a = main.Map->Objects()[std::size_t(i)].address();
            if (a && a->House.view().isEmpty() && main.Map->StreetName(a->StreetId).size() > 4) {
                return i;
            }
        }
        return -1;
    }
    QString nameOf(int object) const {
        return main.Map->StreetName(main.Map->Objects()[std::size_t(object)].address()->StreetId);
    }
};

void typeInto(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

} // namespace

TEST_F(RegionSearchWindow, TheRegionOpensOnItsSearchAndFindsANamedPlaceTypedInPart) {
    ASSERT_TRUE(runLoad(kRegion, TModuleKind::Region)) << messages.join('\n').toStdString();
    main.resize(1200, 800);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    EXPECT_FALSE(main.frame().Button_MFind->isHidden());
    EXPECT_TRUE(main.frame().Button_MFind->isChecked());
    EXPECT_EQ(main.frame().PageControl_Main->currentIndex(), int(PageMFind));

    const int settlement = firstSettlement();
    ASSERT_GE(settlement, 0);
    const QString name = nameOf(settlement);
    TRegionSearch& search = main.regionSearch();
    search.RegionFind->setFocus();
    typeInto(search.RegionFind, name.left(4).toLower());
    EXPECT_TRUE(search.listItems().contains(name)) << name.toStdString();
    QTRY_VERIFY(search.ComboBox5->popup()->isVisible());

    search.RegionFind->setText(name);
    QTest::keyClick(search.RegionFind, Qt::Key_Return);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_DOUBLE_EQ(main.Map->Scale(), 1.0);
    EXPECT_TRUE(main.FoundOnMap().FoundBlinking);
    ASSERT_FALSE(main.Map->FoundObjects.empty());
    const int shown = main.Map->FoundObjects.front();
    const TQOBMapObjectMem& o = main.Map->Objects()[std::size_t(shown)];
    EXPECT_EQ(nameOf(shown), name);
    const TQobMapPoint centre = main.Map->GetCenter();
    EXPECT_NEAR(centre.X, (o.Frame[0].X + o.Frame[2].X) / 2, 2);
    EXPECT_NEAR(centre.Y, (o.Frame[0].Y + o.Frame[2].Y) / 2, 2);

    // The city that follows hides the button and empties the box.
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City)) << messages.join('\n').toStdString();
    EXPECT_TRUE(main.frame().Button_MFind->isHidden());
    EXPECT_TRUE(search.RegionFind->text().isEmpty());
}
