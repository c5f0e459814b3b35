// The module menu: the tree over the module list file, opening, downloading, remembering and
// the auto-open, driven as a user drives it.
#include "app/FormMenu.h"
#include "app/AppSettings.h"
#include "app/CityTree.h"
#include "app/FormMain.h"
#include "app/MainFrame.h"
#include "platform/Cp1251.h"
#include "platform/DataCipher.h"
#include "platform/IniFile.h"
#include "platform/ShellOpen.h"

#include "ModalAnswerer.h"
#include "platform/FullDisk.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The list uses two data dates. In standardList only Красноярский край gets kOld, and the tests
// expect the update notice for that entry alone; every kCurrent module shows just its version
// line.
const QDate kCurrent(2024, 5, 20);
const QDate kOld(2024, 1, 1);

// Builds one list entry. Date2 and Date3 are fixed, so two entries built from the same arguments
// compare equal, which the readList() == expected checks rely on.
TCity module(const QString& name, const QString& parent, bool installed, QDate date = kCurrent,
             bool remembered = false) {
    TCity c;
    c.Name = name;
    c.Parent = parent;
    c.Installed = installed;
    c.Remembered = remembered;
    c.DataDate = date;
    c.Date2 = QDate(2003, 4, 5);
    c.Date3 = QDate(2006, 7, 8);
    return c;
}

// Eight entries under two top nodes, with parents linked by name. Красноярск is the only
// remembered entry, and Канск and Киевская область are the only ones not installed.
std::vector<TCity> standardList() {
    return {
        module("Россия", "none", true),
        module("Красноярский край", "Россия", true, kOld),
        module("Красноярск", "Красноярский край", true, kCurrent, true),
        module("Канск", "Красноярский край", false),
        module("Республика Хакасия", "Россия", true),
        module("Абакан", "Республика Хакасия", true),
        module("Украина", "none", true),
        module("Киевская область", "Украина", false),
    };
}

// Each test gets a fresh temporary program folder and a main form with a fixed clock. It also gets
// a counter in place of ending the process and a fixed set of language messages. A shell handler
// records URLs instead of opening them, and ShowLoadScreen records ChosenModule, so a test sees
// which module would be opened without loading one.
class Menu : public ::testing::Test {
protected:
    Menu() {
        main.setModuleMenu(&menu);
        main.ProgramDir = dir.path() + '/';
        QDir(dir.path()).mkpath("DataA");
        main.Clock = [] { return QDateTime(QDate(2024, 6, 1), QTime(12, 0)); };
        main.TerminateHandler = [this] { ++terminated; };
        main.Session.LangMessages.add("version_from", "Версия от");
        main.Session.LangMessages.add("VERSION_ACCESS", "Доступно обновление");
        main.Session.LangMessages.add("load_module", "Модуль не установлен");
        main.Session.LangMessages.add("city", "Город");
        main.Session.LangMessages.add("module_not_instaled", "не установлен. Загрузить");
        main.Session.LangMessages.add("close_app", "Закройте программу перед установкой");
        // SetShellOpenHandler hands back the handler it replaces; the destructor puts that one
        // back.
        previousShell = SetShellOpenHandler([this](const QUrl& url) { opened.append(url); });
        menu.ShowLoadScreen = [this] { loads.append(menu.ChosenModule); };
        // FormCreate runs last, once the messages and both hooks are in place.
        menu.FormCreate();
    }
    ~Menu() override {
        SetShellOpenHandler(previousShell);
        AppSettings::replaceSites(previousSites);
    }

    QString listPath() const { return dir.filePath(AppSettings::kModuleListFile); }
    const TSiteSettings sites{
        QStringLiteral("https://maker.test"), QStringLiteral("https://ua.maker.test"), {}, {}, {}};
    // Members are initialised in declaration order, so the test sites are installed before dir,
    // main and menu exist. The destructor restores the earlier ones.
    const TSiteSettings previousSites = AppSettings::replaceSites(sites);
    void writeList(const std::vector<TCity>& cities) {
        // A failed ASSERT inside this void helper returns only from the helper, so the calling
        // test keeps running after the failure is recorded.
        ASSERT_TRUE(WriteCityFile(listPath(), AppSettings::kModuleListPhrase, cities));
    }
    // Gives the deciphered bytes, or an empty array when the file cannot be opened. The tests call
    // DataCipher::crypt with the same phrase both to encipher and to decipher.
    QByteArray readFile() const {
        QFile f(listPath());
        return f.open(QIODevice::ReadOnly) ? DataCipher::crypt(f.readAll(), AppSettings::kModuleListPhrase)
                                           : QByteArray();
    }
    std::vector<TCity> readList() const {
        std::vector<TCity> cities;
        // A read result other than Ok fails the test, but whatever was filled is still returned.
        EXPECT_EQ(ReadCityFile(listPath(), AppSettings::kModuleListPhrase, cities), TCityFileResult::Ok);
        return cities;
    }
    // Comma-joined names of the marked entries in file order, or an empty string when none is
    // marked. For standardList it gives "Красноярск".
    QString remembered() const {
        QStringList names;
        for (const TCity& c : readList()) {
            if (c.Remembered) {
                names << c.Name;
            }
        }
        return names.join(',');
    }
    QTreeWidgetItem* find(const QString& name) const {
        const auto items = menu.TreeView1->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        // QList::value(0) yields a null pointer when nothing matched, so callers can test the
        // result directly.
        return items.value(0);
    }
    // FormShow rebuilds the tree from the file. Waiting until the window is exposed makes the item
    // rectangles used for mouse positions real.
    void showMenu() {
        menu.FormShow();
        menu.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    }
    // The item is scrolled into view and clicked once before the double click, so it is current
    // when the double click arrives, as with a user's clicks.
    void doubleClick(const QString& name) {
        QTreeWidgetItem* item = find(name);
        ASSERT_TRUE(item);
        menu.TreeView1->scrollToItem(item);
        const QPoint at = menu.TreeView1->visualItemRect(item).center();
        QTest::mouseClick(menu.TreeView1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(menu.TreeView1->viewport(), Qt::LeftButton, {}, at);
    }
    void writeFile(const QString& relative, const QString& text) {
        QFile f(dir.filePath(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // set.ini and the language files are written in CP1251 here.
        f.write(Cp1251::encode(text));
    }
    void setAutoload(bool on) {
        writeFile("set.ini", on ? "[opt]\r\nautoload=1\r\n" : "[opt]\r\nautoload=0\r\n");
    }
    QStringList memo() const { return menu.Memo1->toPlainText().split('\n'); }
    // Day, full month name and year in Russian, matching the date on the memo's version line.
    static QString shortDate(QDate d) {
        return QLocale(QLocale::Russian).toString(d, QStringLiteral("d MMMM yyyy"));
    }

    QTemporaryDir dir;
    TFormMain main;
    // The menu is built from main and main's message table, so it is declared after main. Members
    // are destroyed in reverse order, so the menu goes first.
    TFormMenu menu{main, main.Session.LangMessages};
    // Counts TerminateHandler calls in place of the program ending.
    int terminated = 0;
    QList<QUrl> opened;
    QStringList loads;
    TShellOpenHandler previousShell;
};

} // namespace

TEST_F(Menu, ShowBuildsTheTreeAndSelectsTheRememberedModule) {
    writeList(standardList());
    showMenu();
    ASSERT_TRUE(menu.TreeView1->currentItem());
    EXPECT_EQ(menu.TreeView1->currentItem()->text(0), QStringLiteral("Красноярск"));
    EXPECT_EQ(memo(), (QStringList{"Красноярск", "Железногорск", "Дивногорск", "Сосновоборск", "Емельяново",
                                   "Солонцы", "Версия от " + shortDate(kCurrent)}));
    // No autoload is set, so the auto-open timer must not be running after the tree is built.
    EXPECT_TRUE(menu.TreeBuilt);
    EXPECT_FALSE(menu.Timer1.isActive());
    // Building the tree applies no state and writes nothing.
    EXPECT_TRUE(main.frame().Panel_Right->isHidden());
    EXPECT_EQ(remembered(), QStringLiteral("Красноярск"));
}

// An uninstalled module shows its name and the load_module text. An installed one shows its name,
// further lines and the version line, while a top node shows only its name.
TEST_F(Menu, MemoByState) {
    writeList(standardList());
    showMenu();
    menu.TreeView1->setCurrentItem(find("Канск"));
    EXPECT_EQ(memo(), (QStringList{"Канск", "Модуль не установлен"}));
    menu.TreeView1->setCurrentItem(find("Абакан"));
    EXPECT_EQ(memo(), (QStringList{"Абакан", "Минусинск", "Версия от " + shortDate(kCurrent)}));
    menu.TreeView1->setCurrentItem(find("Россия"));
    EXPECT_EQ(memo(), QStringList{"Россия"});
}

TEST_F(Menu, DoubleClickOpensAnInstalledModuleAndRemembersIt) {
    writeList(standardList());
    // The update button is shown first so the test can see opening a current module hide it again.
    main.frame().Button_UpDate->show();
    showMenu();
    doubleClick("Абакан");
    EXPECT_EQ(loads, QStringList{"Абакан"});
    EXPECT_FALSE(menu.isVisible());
    // Opening closes the dialog as accepted, records the module through ShowLoadScreen and moves
    // the remembered mark.
    EXPECT_EQ(menu.result(), QDialog::Accepted);
    EXPECT_EQ(remembered(), QStringLiteral("Абакан"));
    EXPECT_TRUE(main.frame().Button_UpDate->isHidden());
    EXPECT_FALSE(main.frame().Panel_Right->isHidden());
    // Everything else in the list is written back as it was read.
    std::vector<TCity> expected = standardList();
    for (TCity& c : expected) {
        c.Remembered = c.Name == "Абакан";
    }
    EXPECT_EQ(readList(), expected);
}

// Right after showing, the current item is the remembered Красноярск, so the open button loads
// that one.
TEST_F(Menu, OpenButtonOpensTheSelectedModule) {
    writeList(standardList());
    showMenu();
    QTest::mouseClick(menu.RzBmpButton2, Qt::LeftButton);
    EXPECT_EQ(loads, QStringList{"Красноярск"});
}

// A single click applies the region's state: the update button and the right panel show, the mark
// moves and the memo adds the update lines. None of this happens for the selection made on show,
// and only the double click loads the module.
TEST_F(Menu, SelectingAnOutdatedRegionAppliesItsState) {
    writeList(standardList());
    showMenu();
    QTreeWidgetItem* krai = find("Красноярский край");
    QTest::mouseClick(menu.TreeView1->viewport(), Qt::LeftButton, {},
                      menu.TreeView1->visualItemRect(krai).center());
    EXPECT_EQ(menu.TreeView1->currentItem(), krai);
    EXPECT_FALSE(main.frame().Button_UpDate->isHidden());
    EXPECT_FALSE(main.frame().Panel_Right->isHidden());
    EXPECT_EQ(memo(), (QStringList{"Красноярский край", "Республика Хакасия", "Версия от " + shortDate(kOld),
                                   "Доступно обновление", "Доступно обновление"}));
    EXPECT_EQ(remembered(), QStringLiteral("Красноярский край"));
    EXPECT_TRUE(loads.isEmpty());

    doubleClick("Красноярский край");
    EXPECT_EQ(loads, QStringList{"Красноярский край"});
    EXPECT_FALSE(main.frame().Button_UpDate->isHidden());
}

TEST_F(Menu, FromTheToolbarTheRememberedMarkStaysUntilTheBoxIsClicked) {
    writeList(standardList());
    // With KeepRememberedCity set, opening a module leaves the mark in the file where it was.
    menu.KeepRememberedCity = true;
    showMenu();
    doubleClick("Абакан");
    EXPECT_EQ(loads, QStringList{"Абакан"});
    EXPECT_EQ(remembered(), QStringLiteral("Красноярск"));

    showMenu();
    // Clicking the remember box clears KeepRememberedCity, so the next opening moves the mark.
    QTest::mouseClick(menu.RzCheckBox1, Qt::LeftButton);
    EXPECT_FALSE(menu.KeepRememberedCity);
    doubleClick("Абакан");
    EXPECT_EQ(remembered(), QStringLiteral("Абакан"));
}

TEST_F(Menu, ToolbarButtonRunsTheMenuModally) {
    writeList(standardList());
    // Button_LoadkraiClick runs the menu modally and returns only after it closes. The choice is
    // therefore queued 50 ms ahead, so it runs inside that modal loop.
    QTimer::singleShot(50, &menu, [this] {
        menu.TreeView1->setCurrentItem(find("Абакан"));
        menu.TreeView1DblClick();
    });
    main.Button_LoadkraiClick();
    EXPECT_EQ(loads, QStringList{"Абакан"});
    // Run from the toolbar, the menu keeps KeepRememberedCity set, so the mark stays on
    // Красноярск.
    EXPECT_TRUE(menu.KeepRememberedCity);
    EXPECT_EQ(remembered(), QStringLiteral("Красноярск"));
}

TEST_F(Menu, NotInstalledModuleOffersTheDownloadPage) {
    writeList(standardList());
    showMenu();
    // Answers every message box with Yes and records each text.
    ModalAnswerer boxes(QMessageBox::Yes);
    doubleClick("Канск");
    EXPECT_EQ(boxes.texts(), (QStringList{"Город Канск не установлен. Загрузить Канск?",
                                          "Закройте программу перед установкой"}));
    // The download address is sites.Site followed by the get.php path with the module's action.
    EXPECT_EQ(opened, QList<QUrl>{QUrl(sites.Site + "/get.php?action=kanskpc2d")});
    EXPECT_TRUE(loads.isEmpty());
    EXPECT_TRUE(menu.isVisible());

    boxes.setAnswer(QMessageBox::No);
    opened.clear();
    menu.TreeView1DblClick();
    // With No, only the question appears, bringing the count to three, and no page is opened.
    EXPECT_EQ(boxes.texts().size(), 3);
    EXPECT_TRUE(opened.isEmpty());
}

// This region gets a single notice naming the Ukrainian site instead of a download question.
TEST_F(Menu, KyivRegionIsAnnouncedNotOffered) {
    writeList(standardList());
    showMenu();
    ModalAnswerer boxes(QMessageBox::Yes);
    doubleClick("Киевская область");
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(boxes.texts()[0],
              "На даний час цей модуль поки що не доступний – слідкуйте за новинами на сайті " +
                  sites.SiteUa);
    EXPECT_TRUE(opened.isEmpty());
}

// An installation that names no site offers no download and no site, and names none.
TEST_F(Menu, WithoutASiteNoDownloadIsOfferedAndTheSiteButtonIsDisabled) {
    // Both site addresses become empty; the fixture's destructor restores the earlier ones.
    AppSettings::replaceSites({});
    writeList(standardList());
    showMenu();
    EXPECT_FALSE(menu.RzBmpButton1->isEnabled());
    EXPECT_FALSE(menu.RzBmpButton1->toolTip().isEmpty());
    ModalAnswerer boxes(QMessageBox::Yes);
    doubleClick("Канск");
    doubleClick("Киевская область");
    // Without a site, each message ends after its first sentence, with no question and no address.
    EXPECT_EQ(boxes.texts(),
              (QStringList{"Город Канск не установлен.", "На даний час цей модуль поки що не доступний."}));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(loads.isEmpty());
}

TEST_F(Menu, TopNodeAndEmptyListDoNothing) {
    writeList(standardList());
    showMenu();
    // A top node is not a module: nothing loads and the menu stays open.
    doubleClick("Россия");
    EXPECT_TRUE(loads.isEmpty());
    EXPECT_TRUE(menu.isVisible());

    // With an empty list there is no current item, so both the double click and the open button do
    // nothing.
    writeList({});
    showMenu();
    EXPECT_EQ(menu.TreeView1->topLevelItemCount(), 0);
    menu.TreeView1DblClick();
    QTest::mouseClick(menu.RzBmpButton2, Qt::LeftButton);
    EXPECT_TRUE(loads.isEmpty());
}

TEST_F(Menu, AutoOpenOpensTheRememberedInstalledModule) {
    std::vector<TCity> list = standardList();
    list[1].Remembered = true; // the outdated region; the later mark wins while filling
    list[2].Remembered = false;
    writeList(list);
    setAutoload(true);
    // With autoload on and nothing loaded yet, FormShow ticks the box and starts a 250 ms timer.
    // Its tick opens the marked entry.
    menu.FormShow();
    EXPECT_TRUE(menu.RzCheckBox1->isChecked());
    EXPECT_TRUE(menu.Timer1.isActive());
    EXPECT_EQ(menu.Timer1.interval(), 250);
    // The tick is waited for up to 5 s; it must open the marked region and stop the timer.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !loads.isEmpty(); }, 5000));
    EXPECT_EQ(loads, QStringList{"Красноярский край"});
    EXPECT_FALSE(menu.Timer1.isActive());
    // The same state actions as a double click.
    EXPECT_FALSE(main.frame().Button_UpDate->isHidden());
    EXPECT_FALSE(main.frame().Panel_Right->isHidden());
}

TEST_F(Menu, AutoOpenSkipsAModuleThatIsNotInstalled) {
    std::vector<TCity> list = standardList();
    list[2].Remembered = false;
    list[3].Remembered = true; // Канск, not installed
    writeList(list);
    setAutoload(true);
    menu.FormShow();
    ASSERT_TRUE(menu.Timer1.isActive());
    ModalAnswerer boxes(QMessageBox::Yes);
    // The tick is called directly rather than waited for. A remembered module that is not
    // installed is neither opened nor offered, and the timer still stops.
    menu.Timer1Timer();
    EXPECT_TRUE(loads.isEmpty());
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_FALSE(menu.Timer1.isActive());

    // Nothing remembered: nothing selected, nothing opened.
    list[3].Remembered = false;
    writeList(list);
    // FormShow rebuilds from the rewritten list, so with no mark nothing becomes current and the
    // tick has nothing to open.
    menu.FormShow();
    EXPECT_EQ(menu.TreeView1->currentItem(), nullptr);
    menu.Timer1Timer();
    EXPECT_TRUE(loads.isEmpty());
}

TEST_F(Menu, AutoOpenOnlyBeforeTheFirstLoad) {
    writeList(standardList());
    setAutoload(true);
    // A visible RzBmpButton4 stands for a module already loaded in this run. While it shows,
    // autoload starts no timer, and with autoload off none starts either.
    menu.RzBmpButton4->show(); // a module has been loaded in this run
    menu.FormShow();
    EXPECT_FALSE(menu.Timer1.isActive());
    setAutoload(false);
    menu.RzBmpButton4->hide();
    menu.FormShow();
    EXPECT_FALSE(menu.Timer1.isActive());
}

TEST_F(Menu, KeysAndTheWindowManagerCannotCloseIt) {
    writeList(standardList());
    showMenu();
    // Escape, Alt+F4 and close() must all leave the dialog open, and it offers no close button.
    QTest::keyClick(&menu, Qt::Key_Escape);
    QTest::keyClick(&menu, Qt::Key_F4, Qt::AltModifier);
    menu.close();
    EXPECT_TRUE(menu.isVisible());
    EXPECT_FALSE(menu.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(Menu, ButtonsExitVisitTheSiteAndGoBack) {
    writeList(standardList());
    showMenu();
    // RzBmpButton1 opens the main site itself.
    QTest::mouseClick(menu.RzBmpButton1, Qt::LeftButton);
    EXPECT_EQ(opened, QList<QUrl>{QUrl(sites.Site)});
    // Button2 ends the program, here counted as one terminate call.
    QTest::mouseClick(menu.Button2, Qt::LeftButton);
    EXPECT_EQ(terminated, 1);

    menu.RzBmpButton4->show();
    // RzBmpButton4 closes the menu as rejected without opening anything.
    QTest::mouseClick(menu.RzBmpButton4, Qt::LeftButton);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(menu.result(), QDialog::Rejected);
    EXPECT_TRUE(loads.isEmpty());
}

TEST_F(Menu, MissingListShowsTheReadErrorAndKeepsTheTable) {
    // No list file is written, so FormShow cannot read one. It reports the error naming the native
    // path, with a critical icon, and builds the tree from main.CityModules.
    main.CityModules = {module("Россия", "none", true), module("Край", "Россия", true)};
    ModalAnswerer boxes;
    menu.FormShow();
    // The message names the file.
    EXPECT_EQ(boxes.texts(), QStringList{"Ошибка чтения файла " + QDir::toNativeSeparators(listPath())});
    EXPECT_EQ(boxes.icons().value(0), QMessageBox::Critical);
    ASSERT_EQ(menu.TreeView1->topLevelItemCount(), 1);
    EXPECT_EQ(menu.TreeView1->topLevelItem(0)->child(0)->text(0), QStringLiteral("Край"));
    EXPECT_EQ(terminated, 0);
}

// At the first show with no file and an empty table, the tree stays empty and ListNotice explains
// that no module is installed.
TEST_F(Menu, MissingListAtTheFirstShowGivesAnEmptyMenuThatSaysSo) {
    ModalAnswerer boxes;
    showMenu();
    EXPECT_EQ(boxes.texts(), QStringList{"Ошибка чтения файла " + QDir::toNativeSeparators(listPath())});
    EXPECT_EQ(menu.TreeView1->topLevelItemCount(), 0);
    EXPECT_TRUE(menu.ListNotice->isVisible());
    EXPECT_EQ(menu.ListNotice->text(), QStringLiteral("Не установлено ни одного модуля."));
    EXPECT_EQ(terminated, 0);
}

TEST_F(Menu, EmptyListSaysThatNoModuleIsInstalled) {
    writeList({});
    showMenu();
    EXPECT_EQ(menu.TreeView1->topLevelItemCount(), 0);
    EXPECT_TRUE(menu.ListNotice->isVisible());
    EXPECT_EQ(menu.ListNotice->text(), QStringLiteral("Не установлено ни одного модуля."));

    // A second show over a non-empty list hides the notice again.
    writeList(standardList());
    showMenu();
    EXPECT_FALSE(menu.ListNotice->isVisible());
}

namespace {

// A fixed 30-character prefix. Each readable line in the cases below is this prefix followed by
// name, '*' and parent.
const QString kLine = QStringLiteral("100101202405202003040520060708");

struct BadListCase {
    const char* description;
    QByteArray bytes;     // the list as it is deciphered
    QStringList notice;   // the notice after "Строка N файла <file> пропущена: ", by line
    bool damaged = false; // no line could be read: the table stays as it was
};

// Runs the Menu fixture once for each BadListCase.
class MenuOverABadList : public Menu, public ::testing::WithParamInterface<BadListCase> {};

} // namespace

TEST_P(MenuOverABadList, SaysWhatItSkippedAndNeverEndsTheProgram) {
    const BadListCase& c = GetParam();
    // A prior table entry, so the test can tell whether the tree came from the file or from the
    // old table.
    main.CityModules = {module("Прежний", "none", true)};
    QFile f(listPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Each case's bytes are enciphered before writing, so BadListCase.bytes holds the content as
    // the menu deciphers it.
    f.write(DataCipher::crypt(c.bytes, AppSettings::kModuleListPhrase));
    f.close();
    ModalAnswerer boxes;
    showMenu();
    EXPECT_EQ(terminated, 0) << c.description;
    // Skipped lines are reported in ListNotice, not in message boxes, and the program never ends.
    EXPECT_TRUE(boxes.texts().isEmpty()) << c.description;
    EXPECT_TRUE(menu.isVisible());
    ASSERT_TRUE(menu.ListNotice->isVisible()) << c.description;
    const QString file = QDir::toNativeSeparators(listPath());
    // When no line is readable, the notice says the file is damaged and the old table remains in
    // the tree.
    if (c.damaged) {
        EXPECT_EQ(menu.ListNotice->text(), "Файл " + file + " повреждён: ни одна его строка не прочитана.");
        EXPECT_TRUE(find("Прежний")) << c.description;
        return;
    }
    QStringList expected;
    for (const QString& line : c.notice) {
        // Fills %1 with the native file path.
        expected << line.arg(file);
    }
    EXPECT_EQ(menu.ListNotice->text().split('\n'), expected) << c.description;
    // The lines that could be read make the tree.
    EXPECT_TRUE(find("Россия")) << c.description;
    EXPECT_TRUE(find("Край")) << c.description;
    // Once any line is read, the file replaces the old table entirely.
    EXPECT_FALSE(find("Прежний")) << c.description;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MenuOverABadList,
    ::testing::Values(
        BadListCase{"a short line",
                    Cp1251::encode(kLine + "Россия*none\r\n1001\r\n" + kLine + "Край*Россия\r\n"),
                    {"Строка 2 файла %1 пропущена: в строке меньше 30 знаков."}},
        BadListCase{"a flag that is no digit",
                    Cp1251::encode("1x0100202001012020010120200101A*none\r\n" + kLine + "Россия*none\r\n" +
                                   kLine + "Край*Россия"),
                    {"Строка 1 файла %1 пропущена: знак 2 не цифра."}},
        BadListCase{"garbled bytes between good lines",
                    Cp1251::encode(kLine + "Россия*none\r\n") +
                        QByteArray("\x01\x98\xff\x00garbage\x07\x1b", 13) + "\r\n" +
                        Cp1251::encode(kLine + "Край*Россия\r\n"),
                    {"Строка 2 файла %1 пропущена: в строке меньше 30 знаков."}},
        BadListCase{
            "a name that climbs out of the program folder",
            Cp1251::encode(kLine + "Россия*none\r\n" + kLine + "../../home/user/x*Россия\r\n" + kLine +
                           "Край*Россия\r\n"),
            {"Строка 2 файла %1 пропущена: имя модуля «../../home/user/x» не годится для имени файла: в "
             "имени есть разделитель папок «/»."}},
        BadListCase{
            "a Windows name",
            Cp1251::encode(kLine + "Россия*none\r\n" + kLine + "Край*Россия\r\n" + kLine + "a:b*Край\r\n"),
            {"Строка 3 файла %1 пропущена: имя модуля «a:b» не годится для имени файла: в имени есть знак "
             "«:», недопустимый в имени файла."}},
        BadListCase{
            "only garbage", QByteArray("\x01\x98\xff\x00garbage\x07\x1b\r\n\x05\x06", 17), {}, true}));

TEST_F(Menu, OverTheLimitTheRestIsSkippedAndSaid) {
    std::vector<TCity> list{module("Россия", "none", true)};
    // 1000 entries in all: Россия and 999 regions under it.
    for (int i = 1; i < 1000; ++i) {
        list.push_back(module(QStringLiteral("Край %1").arg(i), "Россия", true));
    }
    writeList(list);
    showMenu();
    // The notice puts the limit at 256. Россия takes one place, so the tree keeps one region fewer
    // than kMaxCityModules.
    EXPECT_EQ(menu.TreeView1->topLevelItem(0)->childCount(), kMaxCityModules - 1);
    const QStringList notice = menu.ListNotice->text().split('\n');
    // 1000 lines minus 256 kept leaves 744 skipped. The first five are named one per line and the
    // sixth line counts the rest: 744 − 5 = 739.
    ASSERT_EQ(notice.size(), 6);
    EXPECT_EQ(notice[0], "Строка 257 файла " + QDir::toNativeSeparators(listPath()) +
                             " пропущена: в списке помещается не больше 256 модулей.");
    EXPECT_EQ(notice[5], QStringLiteral("Пропущено ещё строк: 739."));
}

TEST_F(Menu, SkippedLinesSurviveTheListBeingWrittenBack) {
    // This line is skipped on reading because its name contains a folder separator.
    const QByteArray bad = Cp1251::encode(kLine + "../x*Россия");
    QFile f(listPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(DataCipher::crypt(Cp1251::encode(FormatCityList(standardList())) + bad + "\r\n",
                              AppSettings::kModuleListPhrase));
    f.close();
    showMenu();
    doubleClick("Абакан");
    EXPECT_EQ(loads, QStringList{"Абакан"});
    std::vector<TCity> expected = standardList();
    for (TCity& c : expected) {
        c.Remembered = c.Name == "Абакан";
    }
    // The written file is the list with the new mark, followed by the skipped line unchanged.
    EXPECT_EQ(readFile(), Cp1251::encode(FormatCityList(expected)) + bad + "\r\n");
}

TEST_F(Menu, AModuleWithoutANameIsNotOpened) {
    std::vector<TCity> list = standardList();
    // An installed entry with an empty name under Россия; find("") matches it exactly.
    list.push_back(module("", "Россия", true));
    writeList(list);
    showMenu();
    QTreeWidgetItem* unnamed = find("");
    ASSERT_TRUE(unnamed);
    menu.TreeView1->setCurrentItem(unnamed);
    ModalAnswerer boxes;
    // Opening is refused with a message and nothing reaches ShowLoadScreen.
    menu.TreeView1DblClick();
    EXPECT_TRUE(loads.isEmpty());
    EXPECT_EQ(boxes.texts(), QStringList{"Модуль «» нельзя открыть: имя пустое."});
}

TEST_F(Menu, ListThatCannotBeWrittenIsReportedAndTheModuleStillOpens) {
    writeList(standardList());
    showMenu();
    ASSERT_TRUE(QFile::remove(listPath()));
    // A folder in the file's place makes the write fail.
    ASSERT_TRUE(QDir().mkpath(listPath())); // a folder where the file was
    ModalAnswerer boxes;
    doubleClick("Абакан");
    // The write error is reported, yet the module still opens.
    EXPECT_EQ(boxes.texts(), QStringList{"Ошибка записи файла " + QDir::toNativeSeparators(listPath())});
    EXPECT_EQ(loads, QStringList{"Абакан"});
}

TEST_F(Menu, AFullDiskKeepsTheListAndSaysSo) {
    writeList(standardList());
    const QByteArray before = readFile();
    showMenu();
    ModalAnswerer boxes;
    {
        // Inside this scope the test expects the list write to fail.
        const TFullDisk disk(0);
        ASSERT_TRUE(disk.active());
        doubleClick("Абакан");
    }
    // The file keeps its earlier bytes, and the check below finds no second file whose name starts
    // with datalist.edf, hidden ones included.
    EXPECT_EQ(readFile(), before);
    EXPECT_EQ(boxes.texts(), QStringList{"Ошибка записи файла " + QDir::toNativeSeparators(listPath())});
    EXPECT_EQ(loads, QStringList{"Абакан"});
    EXPECT_EQ(QDir(dir.filePath("DataA")).entryList({"datalist.edf*"}, QDir::Files | QDir::Hidden),
              QStringList{"datalist.edf"});
}

TEST_F(Menu, TheRememberBoxIsKeptInSetIni) {
    writeList(standardList());
    // set.ini already holds other keys, which must survive the box writing autoload.
    writeFile("set.ini", "[opt]\r\nmonitors=0\r\n[language]\r\nlanguage=none\r\n");
    showMenu();
    EXPECT_FALSE(menu.RzCheckBox1->isChecked());
    menu.KeepRememberedCity = true;
    QTest::mouseClick(menu.RzCheckBox1, Qt::LeftButton);
    EXPECT_FALSE(menu.KeepRememberedCity);
    // The default passed is the opposite of the expected value, so a missing key fails the check.
    EXPECT_TRUE(IniFile(dir.filePath("set.ini")).readBool(u"opt", u"autoload", false));
    EXPECT_EQ(IniFile(dir.filePath("set.ini")).readString(u"language", u"language", {}),
              QStringLiteral("none"));
    QTest::mouseClick(menu.RzCheckBox1, Qt::LeftButton);
    // The second click writes autoload off, again checked against the opposite default.
    EXPECT_FALSE(IniFile(dir.filePath("set.ini")).readBool(u"opt", u"autoload", true));
}

TEST_F(Menu, TheStoredLanguageIsAppliedAndTheMemoShowsItsTexts) {
    writeList(standardList());
    // set.ini names the language, and DataA/rus.ini supplies the [Menu] captions and the
    // [messages] text that replaces the fixture's version_from.
    writeFile("set.ini", "[language]\r\nlanguage=rus\r\n");
    writeFile("DataA/rus.ini", "[Menu]\r\nl1=Выберите модуль\r\nmemorize=Запомнить выбор\r\n"
                               "[messages]\r\nversion_from=Выпуск от\r\n");
    showMenu();
    EXPECT_EQ(menu.Label1->text(), QStringLiteral("Выберите модуль"));
    EXPECT_EQ(menu.RzCheckBox1->text(), QStringLiteral("Запомнить выбор"));
    EXPECT_EQ(memo().last(), "Выпуск от " + shortDate(kCurrent));
}

TEST_F(Menu, WithoutSetIniTheRussianLanguageFileGivesTheWords) {
    writeList(standardList());
    writeFile("DataA/rus.ini", "[Menu]\r\nl1=Выберите модуль\r\n[messages]\r\nversion_from=Выпуск от\r\n");
    // The messages are cleared first, so version_from can only come from rus.ini.
    main.Session.LangMessages.clear();
    showMenu();
    EXPECT_EQ(menu.Label1->text(), QStringLiteral("Выберите модуль"));
    EXPECT_EQ(main.Session.LangMessages.value(u"version_from"), QStringLiteral("Выпуск от"));
    EXPECT_EQ(memo().last(), "Выпуск от " + shortDate(kCurrent));

    // A "set.ini" that cannot be read (a folder in its place) falls back the same way.
    main.Session.LangMessages.clear();
    // A folder named set.ini makes the file unreadable, and the same fallback still fills the
    // messages.
    ASSERT_TRUE(QDir(dir.path()).mkdir("set.ini"));
    showMenu();
    EXPECT_EQ(main.Session.LangMessages.value(u"version_from"), QStringLiteral("Выпуск от"));
}
