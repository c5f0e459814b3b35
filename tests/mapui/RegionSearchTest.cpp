// The region search page beside a map, on a small region of Cyrillic names with districts in
// brackets, driven as a user drives it, for a window that records what it is asked.
#include "FakeMapUiHost.h"

#include "catalog/LangMessages.h"
#include "map/MapTestObjects.h"
#include "map/Plentor.h"
#include "mapui/RegionNames.h"
#include "mapui/RegionSearch.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Types text key by key, Cyrillic too (QTest's key clicks take Latin letters only).
void typeInto(QWidget* widget, const QString& text) {
    // Characters outside ASCII get key code 0 and travel only as the event's text, which the line
    // edit inserts. Each press is followed by a release, so handlers that act on key release see
    // it too.
    for (const QChar c : text) {
        const int key = c.unicode() < 128 ? QTest::asciiToKey(char(c.unicode())) : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// The list as the text builds it: every object loaded into the edit buffer in turn, its street
// name cut before the first bracket and upper-cased by the locale's rules.
QStringList scanThroughEditBuffer(TPlentorCore& map, const QString& text) {
    // A plain reference for the fast list. Loading each object into the edit buffer leaves the
    // buffer holding the last object afterwards. Objects with no address have an empty street,
    // which never contains a non-empty text.
    QStringList out;
    const QString wanted = text.toUpper();
    for (int i = 0; i < map.ObjectCount(); ++i) {
        map.EditObject(i);
        const QString street = map.CurrentAddress.Street;
        // "Берёзовка (Ачинский район)" is compared as "БЕРЁЗОВКА ", so words that stand only
        // inside the brackets never match.
        const qsizetype bracket = street.indexOf(u'(');
        if ((bracket < 0 ? street : street.left(bracket)).toUpper().contains(wanted)) {
            out << street;
        }
    }
    return out;
}

// Objects 0 to 7; 4 has no address.
const char* const kNames[] = {"Берёзовка (Ачинский район)",
                              "Ёлкино",
                              "Берёзовка (Канский район)",
                              "Їжаківка",
                              nullptr,
                              "Новоберёзовка",
                              "Берёзовка (Ачинский район)",
                              "Каменка (Берёзовский район)"};

class RegionSearchPage : public ::testing::Test {
protected:
    void SetUp() override {
        // The message the host records when a search finds nothing.
        lang.add(QStringLiteral("coin_no"), QStringLiteral("Ничего не найдено."));
        auto* row = new QHBoxLayout(&window);
        map = new TPlentor(&window);
        page = new QWidget(&window);
        // The page keeps a fixed width, and the map takes the rest of the row.
        page->setFixedWidth(279);
        row->addWidget(map, 1);
        row->addWidget(page);
        search = std::make_unique<TRegionSearch>(*map, host, host, host.Session, *page);
        // Object i is added at x = 100·i, so the name in kNames[2] lies at (200, 500). Only
        // objects 0 and 6, at x 0 and 600, get the town Ачинск.
        float x = 0;
        for (const char* name : kNames) {
            if (name) {
                maptest::addHouse(*map, x, 500, QString::fromUtf8(name), QString(), 75,
                                  x == 0 || x == 600 ? QStringLiteral("Ачинск") : QString());
            } else {
                // The null entry becomes a plain rectangle with no address, object 4.
                maptest::addRect(*map, x, 500, x + 10, 510);
            }
            x += 100;
        }
        window.resize(1000, 700);
        // The window is shown and exposed so that popup visibility and focus behave as in real
        // use.
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        search->RegionFind->setFocus();
    }

    QStringList namesOf(std::initializer_list<int> objects) const {
        QStringList out;
        for (const int i : objects) {
            // Names as the map stores them under each object's street id; the expected lists are
            // built from these, so they match their case.
            out << map->StreetName(map->Objects()[std::size_t(i)].address()->StreetId);
        }
        return out;
    }
    QStringList typed(const QString& text) {
        // The box is cleared first, so each text is typed from empty.
        search->RegionFind->clear();
        typeInto(search->RegionFind, text);
        return search->listItems();
    }
    // The completion list is the combo box's popup view.
    QAbstractItemView* list() const { return search->ComboBox5->popup(); }

    FakeMapUiHost host;
    TLangMessages& lang = host.Session.LangMessages;
    QWidget window;
    TPlentor* map = nullptr;
    QWidget* page = nullptr;
    std::unique_ptr<TRegionSearch> search;
};

struct ListCase {
    const char* Typed;
    std::vector<int> Objects;
};

class RegionSearchList : public RegionSearchPage, public ::testing::WithParamInterface<ListCase> {};

} // namespace

// The list holds one entry per object in object order, duplicates included: objects 0 and 6 share
// a name and both appear.
TEST_P(RegionSearchList, AThirdLetterListsEveryObjectWhoseNameBeforeTheBracketHoldsTheText) {
    const ListCase c = GetParam();
    QStringList expected;
    for (const int i : c.Objects) {
        expected << namesOf({i});
    }
    EXPECT_EQ(typed(QString::fromUtf8(c.Typed)), expected) << c.Typed;
}

// "ківк" and "ОВКА" match in the middle of a word. "ОВКА" finds each Берёзовка and Новоберёзовка
// but not Каменка, whose "Берёзовский" is inside brackets.
INSTANTIATE_TEST_SUITE_P(Cases, RegionSearchList,
                         ::testing::Values(ListCase{"берёз", {0, 2, 5, 6}},
                                           ListCase{"БЕРЁЗОВКА", {0, 2, 5, 6}}, ListCase{"ёлк", {1}},
                                           ListCase{"ЁЛКИНО", {1}}, ListCase{"їжа", {3}},
                                           ListCase{"ківк", {3}}, ListCase{"ОВКА", {0, 2, 5, 6}},
                                           // Words that stand only inside the brackets.
                                           ListCase{"район", {}}, ListCase{"Ачинский", {}},
                                           ListCase{"нет такого", {}}));

// Below three letters the list is not rebuilt, and clearing the box does not empty it.
TEST_F(RegionSearchPage, TwoLettersLeaveTheListAsItWasAndTheEditBufferIsUntouched) {
    EXPECT_TRUE(typed(QStringLiteral("бе")).isEmpty());
    const QStringList berezovka = typed(QStringLiteral("бер"));
    EXPECT_EQ(berezovka, namesOf({0, 2, 5, 6}));
    search->RegionFind->setText(QStringLiteral("ёл"));
    EXPECT_EQ(search->listItems(), berezovka);
    search->RegionFind->setText(QString());
    EXPECT_EQ(search->listItems(), berezovka);
    // Object 3 is loaded into the edit buffer before typing. Afterwards the buffer still holds
    // object 3, so the list was built without going through the buffer.
    map->EditObject(3);
    typed(QStringLiteral("ёлк"));
    EXPECT_EQ(map->CurrentIndex, 3);
    EXPECT_EQ(map->CurrentAddress.Street, QStringLiteral("ЇЖАКІВКА"));
}

TEST_F(RegionSearchPage, TheFastListEqualsTheScanThroughTheEditBufferOnRandomRegions) {
    // The letters include ё, Ё, ї, Ї, і, a space and a bracket, so that case folding and bracket
    // cutting are both exercised.
    const QString letters = QStringLiteral("абвёжїіАБЁЇ (");
    // A fixed seed makes every failure repeatable.
    QRandomGenerator random(20261216);
    const auto word = [&](int length) {
        QString w;
        for (int k = 0; k < length; ++k) {
            w += letters[int(random.bounded(letters.size()))];
        }
        return w;
    };
    for (int round = 0; round < 20; ++round) {
        // Each round uses a fresh map with its own dictionary of names.
        TPlentorCore region;
        TRegionNames names(region);
        for (int step = 0; step < 3; ++step) {
            // Objects added between queries put new names into the dictionary.
            for (int i = 0; i < 60; ++i) {
                // About one object in six is a rectangle with no address, and about a quarter of
                // the houses get house number "1".
                if (random.bounded(6) == 0) {
                    maptest::addRect(region, float(i), 0, float(i) + 5, 5);
                } else {
                    maptest::addHouse(region, float(i) * 10, 0, word(1 + int(random.bounded(8))),
                                      random.bounded(4) == 0 ? QStringLiteral("1") : QString());
                }
            }
            for (int q = 0; q < 15; ++q) {
                // Texts of three or four letters, the lengths at which the list is built.
                const QString text = word(3 + int(random.bounded(2)));
                ASSERT_EQ(names.namesContaining(text), scanThroughEditBuffer(region, text))
                    << "round " << round << " text " << text.toStdString();
            }
        }
        // Once the map is cleared, the dictionary finds nothing.
        region.ClearMap();
        EXPECT_TRUE(names.namesContaining(QStringLiteral("абв")).isEmpty());
    }
}

TEST_F(RegionSearchPage, ANameChosenWithItsBracketsFindsItsObjectAtScaleOneBlinking) {
    // The full name, brackets included, picks out object 2 alone. The view centres near its point
    // (200, 500) at scale 1, and no message is shown.
    search->RegionFind->setText(QString::fromUtf8(kNames[2]));
    search->Button_FindNP->click();
    ASSERT_EQ(host.Blinked, (std::vector<std::vector<int>>{{2}}));
    EXPECT_DOUBLE_EQ(map->Scale(), 1.0);
    const TQobMapPoint centre = map->GetCenter();
    EXPECT_NEAR(centre.X, 205, 1);
    EXPECT_NEAR(centre.Y, 505, 1);
    EXPECT_TRUE(host.Messages.isEmpty());
}

TEST_F(RegionSearchPage, OfSeveralMatchesOnlyTheFirstIsShownAndBlinks) {
    // The lower-case text matches objects 0, 2, 5 and 6, and only object 0, the first of them, is
    // shown.
    search->RegionFind->setText(QStringLiteral("берёзовка"));
    search->Button_FindNP->click();
    EXPECT_EQ(host.Blinked, (std::vector<std::vector<int>>{{0}}));
    EXPECT_NEAR(map->GetCenter().X, 5, 1);
}

TEST_F(RegionSearchPage, NoMatchSaysSoAndLeavesTheViewAndShortTextsDoNothing) {
    // The scale and window position are recorded so the test can check that a miss leaves them
    // unchanged.
    map->SetScale(3);
    const float x = map->XWind(), y = map->YWind();
    search->RegionFind->setText(QStringLiteral("Москва"));
    search->Button_FindNP->click();
    EXPECT_EQ(host.Messages, QStringList{QStringLiteral("Ничего не найдено.")});
    // A two-letter text neither searches nor adds a message.
    search->RegionFind->setText(QStringLiteral("ёл"));
    search->Button_FindNP->click();
    EXPECT_EQ(host.Messages.size(), 1);
    EXPECT_TRUE(host.Blinked.empty());
    EXPECT_DOUBLE_EQ(map->Scale(), 3);
    EXPECT_EQ(map->XWind(), x);
    EXPECT_EQ(map->YWind(), y);
}

TEST_F(RegionSearchPage, TabWithTheListClosedDoesNothingAndKeepsTheFocus) {
    typeInto(search->RegionFind, QStringLiteral("ёлк"));
    // The list is hidden and Timer14 is stopped, so Tab meets the page with no list open and
    // nothing pending.
    list()->hide();
    search->Timer14->stop();
    QTest::keyClick(search->RegionFind, Qt::Key_Tab);
    EXPECT_EQ(search->RegionFind->text(), QStringLiteral("ёлк"));
    EXPECT_TRUE(search->RegionFind->hasFocus());
}

TEST_F(RegionSearchPage, TheListOpensWhileTypingGoesOnAndDownEnterChoosesTheName) {
    typeInto(search->RegionFind, QStringLiteral("бер"));
    // The list opens some time after typing, so the check waits for it.
    QTRY_VERIFY(list()->isVisible());
    // Typing goes on into whichever widget has the focus, which may be the open list; the letter
    // still reaches the box.
    typeInto(QApplication::focusWidget() ? QApplication::focusWidget() : search->RegionFind,
             QStringLiteral("ё"));
    EXPECT_EQ(search->RegionFind->text(), QStringLiteral("берё"));
    EXPECT_EQ(search->listItems(), namesOf({0, 2, 5, 6}));
    // The first Down moves from the box into the list, and the second moves to row 1, object 2's
    // name.
    QTest::keyClick(search->RegionFind, Qt::Key_Down);
    QTest::keyClick(list(), Qt::Key_Down);
    EXPECT_EQ(list()->currentIndex().row(), 1);
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(search->RegionFind->text(), namesOf({2}).front());
    EXPECT_FALSE(list()->isVisible());
    EXPECT_FALSE(search->Timer14->isActive());
    QTRY_VERIFY(search->RegionFind->hasFocus());
    // The chosen name is searched as it stands.
    QTest::keyClick(search->RegionFind, Qt::Key_Return);
    EXPECT_EQ(host.Blinked, (std::vector<std::vector<int>>{{2}}));
}

TEST_F(RegionSearchPage, TabWithTheListOpenCompletesAndKeepsTheFocus) {
    typeInto(search->RegionFind, QStringLiteral("ёлк"));
    QTRY_VERIFY(list()->isVisible());
    QTest::keyClick(search->RegionFind, Qt::Key_Tab);
    // Tab takes the list's first entry, stored upper-cased.
    EXPECT_EQ(search->RegionFind->text(), QStringLiteral("ЁЛКИНО"));
    EXPECT_TRUE(search->RegionFind->hasFocus());
    EXPECT_FALSE(search->Timer14->isActive());
    // Tab released in the open list completes the same way.
    search->RegionFind->setText(QStringLiteral("їжа"));
    QTRY_VERIFY(list()->isVisible());
    // The release goes straight to the open list, as when the list holds the focus.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(list(), &release);
    EXPECT_EQ(search->RegionFind->text(), QStringLiteral("ЇЖАКІВКА"));
}

TEST_F(RegionSearchPage, ApostrophesAndBracketsBecomeBlanksInTheBoxAndInTheList) {
    // Both the apostrophe and the square bracket become spaces as they are typed.
    typeInto(search->RegionFind, QStringLiteral("а'б["));
    EXPECT_EQ(search->RegionFind->text(), QStringLiteral("а б "));
    search->RegionFind->setText(QStringLiteral("бер"));
    QTRY_VERIFY(list()->isVisible());
    typeInto(list(), QStringLiteral("'"));
    EXPECT_EQ(search->RegionFind->text(), QStringLiteral("бер "));
}

TEST_F(RegionSearchPage, EnterInTheBoxSearchesWhileTheButtonIsEnabled) {
    search->RegionFind->setText(QStringLiteral("Ёлкино"));
    // Return in the box does nothing while the search button is disabled.
    search->Button_FindNP->setEnabled(false);
    QTest::keyClick(search->RegionFind, Qt::Key_Return);
    EXPECT_TRUE(host.Blinked.empty());
    search->Button_FindNP->setEnabled(true);
    QTest::keyClick(search->RegionFind, Qt::Key_Return);
    EXPECT_EQ(host.Blinked, (std::vector<std::vector<int>>{{1}}));
}

TEST_F(RegionSearchPage, TheHiddenModesListTownsAndSearchTheRegionBox) {
    for (QWidget* hidden : std::initializer_list<QWidget*>{search->RadioB_NP, search->RadioB_Station,
                                                           search->Edit4, search->Edit5}) {
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    }
    // Even two letters in the hidden town box fill its list and start Timer13.
    search->Edit4->setText(QStringLiteral("бе"));
    EXPECT_EQ(static_cast<int>(search->ComboBox2->model()->rowCount()), 2);
    EXPECT_TRUE(search->Timer13->isActive());
    // A region name in the hidden second box lists its town, here Ачинск for objects 0 and 6.
    search->Edit5->setText(QStringLiteral("Берёзовка (Ачинский район)"));
    EXPECT_EQ(search->ComboBox3->model()->index(0, 0).data().toString(), QStringLiteral("АЧИНСК"));
    // Whatever timers are due tick now: none of them opens the second box's list.
    search->Timer13Timer();
    search->Timer14Timer();
    EXPECT_FALSE(search->ComboBox3->popup()->isVisible());
    search->RegionFind->setText(QStringLiteral("Ёлкино"));
    // Return in the hidden region box runs the search on the main box's text.
    QTest::keyClick(search->Edit5, Qt::Key_Return);
    EXPECT_EQ(host.Blinked, (std::vector<std::vector<int>>{{1}}));
}

TEST_F(RegionSearchPage, ClearEmptiesTheBoxesAndTheirLists) {
    typed(QStringLiteral("бер"));
    search->Edit4->setText(QStringLiteral("бер"));
    // Clear empties the boxes and their lists and stops both timers.
    search->Clear();
    EXPECT_TRUE(search->RegionFind->text().isEmpty());
    EXPECT_TRUE(search->listItems().isEmpty());
    EXPECT_EQ(search->ComboBox2->model()->rowCount(), 0);
    EXPECT_FALSE(search->Timer14->isActive());
    EXPECT_FALSE(search->Timer13->isActive());
}
