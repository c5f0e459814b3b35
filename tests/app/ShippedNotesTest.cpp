// The notes file the demo city ships: the loader imports it into the module once, with the group
// of all starts hidden, and the other notes stand on the map and in the notes list.
#include "DemoWindow.h"
#include "ShownWindow.h"

#include "catalog/FirmList.h"
#include "catalog/MapKinds.h"
#include "mapui/NotesPage.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

class ShippedNotes : public DemoWindow {
protected:
    ShippedNotes() {
        // As the program's start-up wires the loader to the main window.
        load.Hooks.PlaceNotes = [this] { main.LoadModuleNotes(); };
        load.Hooks.ImportNotesFile = [this](const QString& file) { return main.ImportZametkaFile(file); };
    }
    QString shipped() const { return main.ProgramDir + "DataA/Sport.zam"; }
    int notesOnMap() const {
        int n = 0;
        for (const TQOBMapObjectMem& o : main.Map->Objects()) {
            n += o.Kind == MapKind::Note ? 1 : 0;
        }
        return n;
    }
    QString groups() {
        SqlQuery q(*data.QueryZametkaMap.connection());
        q.setSql("SELECT group_concat(Name || ':' || Filter || ':' || n, ',') FROM (SELECT g.Name, g.Filter, "
                 "(SELECT count(*) FROM Zametka z WHERE z.ID_group = g.ID) AS n FROM Group_zametka g ORDER "
                 "BY g.ID)");
        EXPECT_TRUE(q.open()) << q.errorString().toStdString();
        return q.fieldAt(0).asString();
    }
};

TEST_F(ShippedNotes, TheDemoCitysNotesAreImportedOnceWithTheGroupOfAllStartsHidden) {
    ASSERT_TRUE(QFile::exists(shipped()));
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City)) << messages.join('\n').toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(groups(), QStringLiteral("Стартуют ВСЕ:1:2,Спорт:0:3"));
    EXPECT_EQ(notesOnMap(), 3);
    TNotesPage& notes = main.notesPage();
    EXPECT_EQ(notes.ZametkaTable->count(), 2);
    ASSERT_EQ(notes.CheckListBoxZametkaMap->count(), 2);
    EXPECT_EQ(notes.CheckListBoxZametkaMap->item(1)->checkState(), Qt::Checked); // "Стартуют ВСЕ"
    EXPECT_FALSE(QFile::exists(shipped()));
    // As the user sees it: the notes tab beside the city.
    load.show();
    QTest::mouseClick(load.Button_Next, Qt::LeftButton);
    ASSERT_TRUE(main.isVisible());
    main.resize(1280, 800);
    main.showRightPanel();
    main.RzBmpZametkaMapClick();
    QTest::qWait(100);
    ExpectShownOnTop(main, *main.Map);
    ExpectShownOnTop(main, *notes.CheckListBoxZametkaMap);
    // The next load adds nothing.
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    EXPECT_EQ(groups(), QStringLiteral("Стартуют ВСЕ:1:2,Спорт:0:3"));
}

} // namespace
