// The tips window over a tip table: a random tip at every showing, round the table both ways,
// the counter "n из N", and nothing to go to without tips.
#include "ModuleFixture.h"

#include "app/FormPodskaz.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"
#include "platform/SqlTable.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

namespace {

class TipsWindow : public ::testing::Test {
protected:
    // Makes a fresh module and inserts count tips with ids 1 to count. Titles and texts are built
    // from the id, so expectTip can check a tip from its number alone. The table is opened before
    // the window is shown because the window picks its tip on showing.
    void open(int count) {
        module.MakeModule(QStringLiteral("m"));
        const QString file = module.ModulePath(QStringLiteral("m")) + ".dat";
        connection.setConnectionString("Data Source=" + file, file);
        ASSERT_TRUE(connection.open());
        for (int n = 1; n <= count; ++n) {
            SqlQuery q(connection);
            q.setSql(QStringLiteral("INSERT INTO basePodskaz (ID, Title, Text) VALUES (:id, :title, :text)"));
            q.setParam(QStringLiteral("id"), n);
            q.setParam(QStringLiteral("title"), QStringLiteral("Совет %1").arg(n));
            q.setParam(QStringLiteral("text"), QStringLiteral("Текст совета %1").arg(n));
            ASSERT_TRUE(q.execSql()) << q.errorString().toStdString();
        }
        table.setTableName(QStringLiteral("basePodskaz"));
        ASSERT_TRUE(table.open());
        window.show();
    }
    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // The counter, the title and the text agree on the tip shown.
    void expectTip(int n, int count) {
        // The counter, the title and the text all come from the same n. One call catches a window
        // that updated one part without the others.
        EXPECT_EQ(window.Label_No->text(), QStringLiteral("%1 из %2").arg(n).arg(count));
        EXPECT_EQ(window.StatusPane_capton->text(), QStringLiteral("Совет %1").arg(n));
        EXPECT_EQ(window.Panel_Memo->toPlainText(), QStringLiteral("Текст совета %1").arg(n));
    }

    ModuleFixture module;
    SqlConnection connection;
    // Declared after connection and before window, so each is built from a member that already
    // exists.
    SqlTable table{connection};
    TFormPodskaz window{&table};
};

TEST_F(TipsWindow, FiveTipsGoRoundBothWays) {
    open(5);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window.Check_POdskazStart->isChecked());
    // The first tip is random, so it is only bounded to 1..5. The loop below then steps to 5,
    // giving a known starting point.
    const int first = table.recNo();
    ASSERT_GE(first, 1);
    ASSERT_LE(first, 5);
    expectTip(first, 5);
    while (table.recNo() != 5) {
        click(window.Button_PNext);
    }
    expectTip(5, 5);
    // Next from the last tip wraps to 1, and Prev from 1 wraps back to 5.
    click(window.Button_PNext);
    expectTip(1, 5);
    click(window.Button_PPrev);
    expectTip(5, 5);
    click(window.Button_PPrev);
    expectTip(4, 5);
    click(window.Button_PClose);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(TipsWindow, OneTipStaysInBothDirections) {
    open(1);
    expectTip(1, 1);
    // With one tip, both Next and Prev land on that same tip.
    for (QPushButton* button : {window.Button_PNext, window.Button_PPrev}) {
        click(button);
        expectTip(1, 1);
    }
}

TEST_F(TipsWindow, NoTipsShowNothingToGoTo) {
    open(0);
    // With no rows the counter reads zero of zero, the title and text are empty, and both buttons
    // are disabled.
    EXPECT_EQ(window.Label_No->text(), QStringLiteral("0 из 0"));
    EXPECT_TRUE(window.StatusPane_capton->text().isEmpty());
    EXPECT_TRUE(window.Panel_Memo->toPlainText().isEmpty());
    EXPECT_FALSE(window.Button_PNext->isEnabled());
    EXPECT_FALSE(window.Button_PPrev->isEnabled());
}

} // namespace
