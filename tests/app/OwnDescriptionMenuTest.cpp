// The lists' menus open the own description editor on the firm of the row each menu was opened on,
// in the main window over the demo city.
#include "DemoWindow.h"

#include "app/MainFrame.h"
#include "catalog/Favourites.h"
#include "catalog/FirmList.h"
#include "catalog/FirmListView.h"
#include "catalog/FirmLists.h"
#include "catalog/OwnDescriptions.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <QAction>
#include <QFrame>
#include <QLabel>

namespace {

class OwnDescriptionMenu : public DemoWindow {
protected:
    // Two firms of the demo city with their names.
    std::vector<std::pair<int, QString>> firms() const {
        SqlConnection c;
        c.setConnectionString("Data Source=" + main.ProgramDir + "DataA/" + kCity + ".dat");
        EXPECT_TRUE(c.open());
        SqlQuery q(c);
        q.setSql("SELECT IDF, Name FROM baseFirm ORDER BY IDF LIMIT 2");
        EXPECT_TRUE(q.open()) << q.errorString().toStdString();
        std::vector<std::pair<int, QString>> out;
        for (; !q.eof(); q.next()) {
            out.emplace_back(q.fieldAt(0).asInteger(), q.fieldAt(1).asString());
        }
        return out;
    }
    static TFirmListRow firmRow(int id) {
        TFirmListRow row;
        row.FirmId = id;
        return row;
    }
};

TEST_F(OwnDescriptionMenu, EachListsMenuEditsTheFirmOfItsOwnRow) {
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City)) << messages.join('\n').toStdString();
    const auto f = firms();
    ASSERT_EQ(f.size(), 2u);
    TFirmLists& lists = main.FirmLists();
    TFavourites& menus = main.favourites();
    ASSERT_TRUE(menus.N_textZam->isEnabled());
    ASSERT_TRUE(menus.N_textZam2->isEnabled());
    const int catalogue = lists.CatalogTable->count();
    const int favourites = lists.IzbranTable->count();
    lists.CatalogTable->AppendRows({firmRow(f[0].first), firmRow(f[1].first)});
    lists.IzbranTable->AppendRows({firmRow(f[0].first), firmRow(f[1].first)});

    // The catalogue's menu on its second row, the favourites' on its first: each edits its own.
    emit lists.RichView_Catalog->popupRequested(catalogue + 1, QPoint());
    emit lists.RichView_Izbran->popupRequested(favourites, QPoint());
    menus.N_textZam->trigger();
    EXPECT_FALSE(main.frame().Panel_TextZam->isHidden());
    EXPECT_EQ(main.ownDescriptions().Label15Tag, f[1].first);
    EXPECT_EQ(main.ownDescriptions().Label16->text(), f[1].second);
    menus.N_textZam2->trigger();
    EXPECT_EQ(main.ownDescriptions().Label15Tag, f[0].first);
    EXPECT_EQ(main.ownDescriptions().Label16->text(), f[0].second);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

} // namespace
