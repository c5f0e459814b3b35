// The main menu as the user opens it over the demo city: every item it shows speaks the language
// file in use, sits in the menu the help names, and is enabled or says why it is not.
#include "DemoWindow.h"
#include "LanguagePass.h"

#include "app/MainFrame.h"
#include "app/MainMenu.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <vector>

namespace {

struct TShownItem {
    QString Menu; // the titles of the menus it is in, as "Файл/"
    QAction* Action;
};

// What a menu shows, its sub-menus walked; hidden items are not shown.
void shownItems(const QMenu* menu, const QString& path, std::vector<TShownItem>& out) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible()) {
            continue;
        }
        out.push_back({path, a});
        if (a->menu()) {
            shownItems(a->menu(), path + a->text() + u'/', out);
        }
    }
}

// The help's sentences "«A» и «B» в меню «C»": each item with the menu it names.
std::vector<std::pair<QString, QString>> helpMenuPlaces() {
    QFile file(QStringLiteral(QUELTO_PROGRAM_DIR "/quelto_help.html"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString help = QString::fromUtf8(file.readAll()).simplified();
    static const QRegularExpression sentence(
        QStringLiteral("((?:«[^»]+»(?:,\\s*|\\s+и\\s+))*«[^»]+»)\\s+в\\s+меню\\s+«([^»]+)»"));
    static const QRegularExpression quoted(QStringLiteral("«([^»]+)»"));
    std::vector<std::pair<QString, QString>> places;
    for (auto m = sentence.globalMatch(help); m.hasNext();) {
        const auto match = m.next();
        for (auto q = quoted.globalMatch(match.captured(1)); q.hasNext();) {
            places.emplace_back(q.next().captured(1), match.captured(2));
        }
    }
    return places;
}

class MainMenu : public DemoWindow {
protected:
    // Opens the menu with its button, as the user does, and reads what it shows.
    std::vector<TShownItem> openMenu() {
        QTest::mouseClick(main.frame().Button_Menu, Qt::LeftButton);
        EXPECT_TRUE(main.mainMenu().PopupMainMenu->isVisible());
        std::vector<TShownItem> items;
        shownItems(main.mainMenu().PopupMainMenu, QString(), items);
        main.mainMenu().PopupMainMenu->close();
        return items;
    }
};

TEST_F(MainMenu, EveryItemShownSpeaksTheLanguageFileAndIsEnabledOrSaysWhyNot) {
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City)) << messages.join('\n').toStdString();
    for (const char* language : {"rus", "ukr"}) {
        SCOPED_TRACE(language);
        if (QByteArrayView(language) == "rus") {
            main.N22Click();
        } else {
            main.N24Click();
        }
        const QSet<QString> texts =
            languageFileTexts(main.ProgramDir + QStringLiteral("DataA/%1.ini").arg(QLatin1String(language)));
        ASSERT_FALSE(texts.isEmpty());
        const std::vector<TShownItem> items = openMenu();
        ASSERT_GT(items.size(), 20u);
        for (const TShownItem& item : items) {
            if (item.Action == main.mainMenu().N22 || item.Action == main.mainMenu().N24) {
                continue; // each language is named in its own tongue
            }
            const QString where = item.Menu + item.Action->text();
            EXPECT_TRUE(texts.contains(item.Action->text())) << where.toStdString() << " is not in the file";
            EXPECT_TRUE(item.Action->isEnabled() || !item.Action->toolTip().isEmpty())
                << where.toStdString() << " is disabled without a hint";
        }
    }
    // The registration and the developers' city menu are never offered.
    const std::vector<TShownItem> items = openMenu();
    for (const QAction* hidden : {main.mainMenu().N12, main.mainMenu().N13->menuAction()}) {
        EXPECT_TRUE(std::none_of(items.begin(), items.end(), [hidden](const TShownItem& item) {
            return item.Action == hidden;
        })) << hidden->objectName().toStdString();
    }
}

// Where the help says an item is, the menu the user opens has it.
TEST_F(MainMenu, EachItemTheHelpPlacesInAMenuIsThere) {
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City)) << messages.join('\n').toStdString();
    main.N22Click();
    const auto places = helpMenuPlaces();
    ASSERT_GE(places.size(), 5u);
    const std::vector<TShownItem> items = openMenu();
    for (const auto& [text, menu] : places) {
        const bool there = std::any_of(items.begin(), items.end(), [&](const TShownItem& item) {
            return item.Action->text() == text && item.Menu.split(u'/').contains(menu);
        });
        EXPECT_TRUE(there) << "«" << text.toStdString() << "» in «" << menu.toStdString() << "»";
    }
}

} // namespace
