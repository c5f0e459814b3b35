// The quick search group: its captions from the language file, the boxes each mode shows, Enter
// and Tab between the modes, "[" typed as a blank, the house in upper case, and the street
// drop-down filled while typing and taken with the keys.
#include "CatalogWindowFixture.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Fixture: a shown page whose street lookup and module kind come from the lambdas below, with
// every text the lookup is asked for kept in `asked`.
class SearchPage : public ::testing::Test {
protected:
    SearchPage() {
        // The page is laid out at a fixed size before it is shown.
        page.resize(270, 140);
        // The lookup returns the fixed names that contain the text. For example, "МИ" gives МИРА,
        // МИРА, 2-Я and МИРОНОВА, and leaves out ЛЕНИНА.
        page.StreetsLike = [this](const QString& text) {
            asked << text;
            QStringList out;
            for (const QString& s : {QStringLiteral("МИРА"), QStringLiteral("МИРА, 2-Я"),
                                     QStringLiteral("МИРОНОВА"), QStringLiteral("ЛЕНИНА")}) {
                // QString::contains is case-sensitive here, so lower-case text would match
                // nothing. The street test expects the page to turn typed "ми" into "МИ" before it
                // asks.
                if (s.contains(text)) {
                    out << s;
                }
            }
            return out;
        };
        // `city` is read on every call, so a test can switch to a region module midway and the
        // next mode change sees it.
        page.IsCityModule = [this] { return city; };
        // isVisible() is false for the child boxes until the page is shown, and the focus checks
        // need the window active.
        page.show();
        page.activateWindow();
    }
    // The box that has the keyboard within the page, whether or not its window is active.
    QWidget* focused() const { return page.focusWidget(); }

    TQuickSearchPage page;
    QStringList asked;
    // A city module by default, so the address mode shows the house box.
    bool city = true;
};

// Both languages are applied to the same form. The second translation must replace the first one's
// texts on the same widgets.
TEST(SearchPageCaptions, TheLanguageFileSetsTheGroupsTexts) {
    TFormMain form;
    ASSERT_TRUE(form.TranslateQuelto(QStringLiteral(QUELTO_PROGRAM_DIR "/DataA/rus.ini")));
    // The reference stays valid across both translations because retranslating changes only the
    // texts.
    const TQuickSearchPage& p = *form.QuickSearch().QuickSearch;
    EXPECT_EQ(p.RadioB_adres->text(), "По адресу");
    EXPECT_EQ(p.RadioB_tel->text(), "По телефону");
    EXPECT_EQ(p.RadioB_name->text(), "По названию организации");
    EXPECT_EQ(p.RadioB_FindDirect->text(), "По товарам и услугам");
    EXPECT_EQ(p.RadioB_http->text(), "По http и mail");
    EXPECT_EQ(p.Label_dom->text(), "Дом:");
    EXPECT_EQ(p.CheckBox_PvN->text(), "Поиск в найденном");
    EXPECT_EQ(p.Button_FIND->toolTip(), "Осуществить поиск");
    ASSERT_TRUE(form.TranslateQuelto(QStringLiteral(QUELTO_PROGRAM_DIR "/DataA/ukr.ini")));
    EXPECT_EQ(p.RadioB_name->text(), "За назвою організації");
    EXPECT_EQ(p.Label_dom->text(), "Будинок:");
}

TEST_F(SearchPage, EachModeShowsItsBoxes) {
    page.RadioB_adres->click();
    EXPECT_TRUE(page.Edit1->isVisible());
    EXPECT_TRUE(page.Edit_poisk_dom->isVisible());
    EXPECT_FALSE(page.ComboBox_poisk_name->isVisible());
    // Choosing the address mode puts the keyboard in the street box.
    EXPECT_EQ(focused(), page.Edit1);
    page.RadioB_tel->click();
    EXPECT_TRUE(page.ComboBox_poisk_tel->isVisible());
    EXPECT_FALSE(page.Edit1->isVisible());
    page.RadioB_FindDirect->click();
    EXPECT_TRUE(page.ComboBox_poisk_name->isVisible());
    EXPECT_EQ(page.mode(), TQuickSearchMode::Goods);
    page.RadioB_http->click();
    EXPECT_TRUE(page.ComboBox_poisk_http->isVisible());
    // A region module has no house numbers.
    city = false;
    page.RadioB_adres->click();
    EXPECT_TRUE(page.Edit1->isVisible());
    EXPECT_FALSE(page.Edit_poisk_dom->isVisible());
    EXPECT_FALSE(page.Label_dom->isVisible());
}

// Checking a mode from code, with no click, must switch the boxes just as a click does.
TEST_F(SearchPage, AModeCheckedFromCodeShowsItsBoxes) {
    page.RadioB_adres->setChecked(true);
    EXPECT_TRUE(page.Edit1->isVisible());
    EXPECT_TRUE(page.Edit_poisk_dom->isVisible());
    EXPECT_FALSE(page.ComboBox_poisk_name->isVisible());
    page.RadioB_http->setChecked(true);
    EXPECT_TRUE(page.ComboBox_poisk_http->isVisible());
    EXPECT_FALSE(page.Edit1->isVisible());
    EXPECT_FALSE(page.Label_dom->isVisible());
}

TEST_F(SearchPage, EnterFindsWhileTheButtonIsEnabled) {
    QSignalSpy finds(&page, &TQuickSearchPage::findRequested);
    page.RadioB_name->click();
    QTest::keyClick(page.ComboBox_poisk_name, Qt::Key_Return);
    EXPECT_EQ(finds.count(), 1);
    // While the find button is disabled, Enter emits nothing, so the count stays at 1.
    page.Button_FIND->setEnabled(false);
    QTest::keyClick(page.ComboBox_poisk_name, Qt::Key_Return);
    EXPECT_EQ(finds.count(), 1);
    page.Button_FIND->setEnabled(true);
    // Enter in the house box finds only with a street.
    page.RadioB_adres->click();
    // The keypad's Enter is sent here, not Return. With an empty street box no find is made.
    QTest::keyClick(page.Edit_poisk_dom, Qt::Key_Enter);
    EXPECT_EQ(finds.count(), 1);
    page.Edit1->setText("ЛЕНИНА");
    QTest::keyClick(page.Edit_poisk_dom, Qt::Key_Enter);
    EXPECT_EQ(finds.count(), 2);
}

// The order forward is street, house, Phone, Name, Web, Goods, then back to Address. Name and
// Goods share ComboBox_poisk_name, so the mode, not the box, decides where Tab goes next.
TEST_F(SearchPage, TabCyclesThroughTheModes) {
    page.RadioB_adres->click();
    QTest::keyClick(page.Edit1, Qt::Key_Tab);
    EXPECT_EQ(focused(), page.Edit_poisk_dom);
    QTest::keyClick(page.Edit_poisk_dom, Qt::Key_Tab);
    EXPECT_EQ(page.mode(), TQuickSearchMode::Phone);
    EXPECT_EQ(focused(), page.ComboBox_poisk_tel);
    QTest::keyClick(page.ComboBox_poisk_tel, Qt::Key_Tab);
    EXPECT_EQ(page.mode(), TQuickSearchMode::Name);
    QTest::keyClick(page.ComboBox_poisk_name, Qt::Key_Tab);
    EXPECT_EQ(page.mode(), TQuickSearchMode::Web);
    QTest::keyClick(page.ComboBox_poisk_http, Qt::Key_Tab);
    EXPECT_EQ(page.mode(), TQuickSearchMode::Goods);
    // In Goods mode the name box is the one that has the keyboard.
    QTest::keyClick(page.ComboBox_poisk_name, Qt::Key_Tab);
    EXPECT_EQ(page.mode(), TQuickSearchMode::Address);
    EXPECT_EQ(focused(), page.Edit1);
    // And back.
    page.RadioB_tel->click();
    QTest::keyClick(page.ComboBox_poisk_tel, Qt::Key_Backtab);
    EXPECT_EQ(page.mode(), TQuickSearchMode::Address);
    page.RadioB_http->click();
    QTest::keyClick(page.ComboBox_poisk_http, Qt::Key_Backtab);
    EXPECT_EQ(page.mode(), TQuickSearchMode::Name);
    QTest::keyClick(page.ComboBox_poisk_name, Qt::Key_Backtab);
    EXPECT_EQ(page.mode(), TQuickSearchMode::Phone);
}

// "ab[c" typed reads back as "ab c", and the house "12a" reads back as "12A".
TEST_F(SearchPage, BracketBecomesABlankAndTheHouseIsUpperCase) {
    page.RadioB_name->click();
    QTest::keyClicks(page.ComboBox_poisk_name, "ab[c");
    EXPECT_EQ(page.nameText(), "ab c");
    page.RadioB_adres->click();
    QTest::keyClicks(page.Edit_poisk_dom, "12a");
    EXPECT_EQ(page.houseText(), "12A");
}

// A lookup needs at least two letters. After the second letter the combo holds the three matches
// and Timer1 runs until the list pops up.
TEST_F(SearchPage, TypingFillsTheStreetListWhichTheKeysTake) {
    page.RadioB_adres->click();
    page.Edit1->insert(QString::fromUtf8("м"));
    EXPECT_TRUE(asked.isEmpty()); // one letter asks nothing
    page.Edit1->insert(QString::fromUtf8("и"));
    EXPECT_EQ(asked, QStringList{"МИ"});
    EXPECT_EQ(page.streetItems(), (QStringList{"МИРА", "МИРА, 2-Я", "МИРОНОВА"}));
    EXPECT_EQ(page.ComboBox_poisk_adres->count(), 3);
    EXPECT_TRUE(page.Timer1->isActive());
    // The list opens later than the typing, so QTRY_VERIFY polls the event loop until it shows.
    QTRY_VERIFY(page.streetListOpen());
    // The typing goes on in the street box.
    EXPECT_EQ(page.Edit1->text(), QString::fromUtf8("ми"));
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    // Keys go to the popup, not to the street box. Two Downs and Return take the second of the
    // three names.
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(page.Edit1->text(), "МИРА, 2-Я");
    EXPECT_FALSE(page.streetListOpen());
    EXPECT_FALSE(page.Timer1->isActive());
    EXPECT_EQ(focused(), page.Edit_poisk_dom);
    // Putting the chosen name into the street box must not start another lookup, so the count
    // stays at 1.
    EXPECT_EQ(asked.size(), 1); // taking a street asks nothing more
}

TEST_F(SearchPage, ClearEmptiesEveryBoxAndTheStreetList) {
    page.Edit1->setText(QString::fromUtf8("ми"));
    page.Edit_poisk_dom->setText("5");
    page.ComboBox_poisk_name->setEditText("x");
    page.ComboBox_poisk_tel->setEditText("1");
    page.ComboBox_poisk_http->setEditText("w");
    // Clear also empties the street list and stops Timer1, so a pending popup cannot open after
    // it.
    page.Clear();
    EXPECT_TRUE(page.streetText().isEmpty());
    EXPECT_TRUE(page.houseText().isEmpty());
    EXPECT_TRUE(page.nameText().isEmpty());
    EXPECT_TRUE(page.phoneText().isEmpty());
    EXPECT_TRUE(page.webText().isEmpty());
    EXPECT_TRUE(page.streetItems().isEmpty());
    EXPECT_EQ(page.ComboBox_poisk_adres->count(), 0);
    EXPECT_FALSE(page.Timer1->isActive());
}

TEST_F(SearchPage, AStreetChosenWithTheMouseGoesToTheStreetBox) {
    page.RadioB_adres->click();
    page.Edit1->setText(QString::fromUtf8("ле"));
    // setText runs the lookup as typing does. "ЛЕ" matches only ЛЕНИНА, which is item 0.
    page.ComboBox_poisk_adres->setCurrentIndex(0);
    // A mouse choice arrives as textActivated. Unlike Return in the popup, it leaves the keyboard
    // in the street box rather than moving it to the house box.
    emit page.ComboBox_poisk_adres->textActivated(page.ComboBox_poisk_adres->itemText(0));
    EXPECT_EQ(page.Edit1->text(), "ЛЕНИНА");
    EXPECT_EQ(focused(), page.Edit1);
}

} // namespace
