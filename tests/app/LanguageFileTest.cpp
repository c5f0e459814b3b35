// Interface language files and the message dictionary.
#include "catalog/LanguageFile.h"
#include "LanguagePass.h"

#include "app/AppSettings.h"
#include "app/FormDlg.h"
#include "app/FormLoad.h"
#include "app/FormLoading.h"
#include "app/FormMain.h"
#include "app/FormMenu.h"
#include "app/FormOptions.h"
#include "app/FormPodskaz.h"
#include "app/FormReg.h"
#include "app/FormSendAnket.h"
#include "app/FormSmView.h"
#include "app/FormUpd.h"
#include "app/MainFrame.h"
#include "app/MainMenu.h"
#include "catalog/DataModule.h"
#include "catalog/FormAfisha.h"
#include "catalog/FormPrewiev.h"
#include "catalog/FormPrintSp.h"
#include "catalog/FormQuickReport.h"
#include "catalog/LangMessages.h"
#include "catalog/LanguageTable.h"
#include "map/Plentor.h"
#include "platform/Cp1251.h"
#include "platform/IniFile.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <tuple>

namespace {

// Writes a language file as the program ships them: Windows-1251 text.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QString& text) {
    // The text is stored as Windows-1251 bytes, and the path is returned for the caller to apply.
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Cp1251::encode(text));
    return path;
}

// A main window and two small secondary windows with the controls some keys name.
struct Windows {
    // The main window carries the seven named buttons and RzGroupBox3, and reg, anket and options
    // are separate windows found by object name. The kinds list starts with 67 entries of "kind",
    // so a test can see which ones the file overwrote or emptied.
    Windows() {
        main.setObjectName(QStringLiteral("FormMain"));
        for (const char* name : {"Button_MegaPoisk", "Button_FIND", "Button_FindTransport", "Button_FindLan",
                                 "Button_FindMTransport", "Button_FindNP", "Button_FindPTransport"}) {
            // The buttons are children of main, which owns them, so findChild can find them by
            // name.
            auto* b = new QPushButton(&main);
            b->setObjectName(QString::fromLatin1(name));
        }
        group3 = new QGroupBox(&main);
        group3->setObjectName(QStringLiteral("RzGroupBox3"));
        reg = std::make_unique<QWidget>();
        reg->setObjectName(QStringLiteral("TFormReg"));
        regLabel3 = new QLabel(reg.get());
        regLabel3->setObjectName(QStringLiteral("Label3"));
        anket = std::make_unique<QWidget>();
        anket->setObjectName(QStringLiteral("TFormSendAnket"));
        anketLabel4 = new QLabel(anket.get());
        anketLabel4->setObjectName(QStringLiteral("Label4"));
        options = std::make_unique<QWidget>();
        options->setObjectName(QStringLiteral("TFormOptions"));
        auto* tabs = new QTabWidget(options.get());
        // addTab reparents the page to the tab widget, which gives it an owner.
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("TabSheet5"));
        tabs->addTab(page, QStringLiteral("x"));
        combo = new QComboBox(options.get());
        combo->setObjectName(QStringLiteral("ComboBox_sglag"));
        // Three items are added so that index 1, which the fixture's cbox2 key sets, exists.
        combo->addItems({"a", "b", "c"});
        this->tabs = tabs;
        kinds = QStringList(67, QStringLiteral("kind"));
    }

    // The window callback returns main for the empty name, one of the three secondary windows by
    // object name, and null otherwise. All pointers refer to this object's members, so the targets
    // must not outlive it.
    LanguageTargets targets() {
        LanguageTargets t;
        t.window = [this](const QString& name) -> QWidget* {
            if (name.isEmpty()) {
                return &main;
            }
            for (QWidget* w : {reg.get(), anket.get(), options.get()}) {
                if (w->objectName() == name) {
                    return w;
                }
            }
            return nullptr;
        };
        t.kindNames = &kinds;
        t.notebookWords = &words;
        t.messages = &messages;
        return t;
    }

    QPushButton* button(const char* name) { return main.findChild<QPushButton*>(QString::fromLatin1(name)); }

    QWidget main;
    QGroupBox* group3 = nullptr;
    std::unique_ptr<QWidget> reg, anket, options;
    QLabel* regLabel3 = nullptr;
    QLabel* anketLabel4 = nullptr;
    QTabWidget* tabs = nullptr;
    QComboBox* combo = nullptr;
    QStringList kinds;
    std::array<QString, 6> words;
    TLangMessages messages;
};

// The lines end in CRLF as in the shipped files. The fixture includes two keys for one control
// (b20 and b25), a value containing "=" (iss), and gaps in Types (no t1).
const QString kFixture = QStringLiteral("[Buttons]\r\nb20=Первая\r\nb25=Вторая\r\n"
                                        "[Panels]\r\np13=Осуществить поиск\r\np24=Рубрикатор\r\n"
                                        "[reg]\r\nl4=Телефон\r\n"
                                        "[OPTIONS]\r\nts1=Карта\r\ncbox2=Средне\r\n"
                                        "[Afisha]\r\nv2=событие\r\na6=Именины\r\n"
                                        "[Types]\r\nt0=Ничто\r\nt55=Стройка без данных\r\nt66=Флаг\r\n"
                                        "[transport]\r\nbus=автобус\r\n"
                                        "[Messages]\r\nstop=Остановка\r\niss=ИСС Квелто = город\r\n");

} // namespace

// Lookups ignore case, and the first entry added wins, so "STOP" finds "first". A value keeps its
// "=", and an unknown key gives a null string.
TEST(LangMessages, FirstMatchWithoutRegardToCase) {
    TLangMessages m;
    m.add(QStringLiteral("Stop"), QStringLiteral("first"));
    m.add(QStringLiteral("stop"), QStringLiteral("second"));
    m.add(QStringLiteral("eq"), QStringLiteral("a=b"));
    EXPECT_EQ(m.value(u"STOP"), QStringLiteral("first"));
    EXPECT_EQ(m.value(u"eq"), QStringLiteral("a=b"));
    EXPECT_TRUE(m.value(u"missing").isNull());
}

TEST(LanguageFile, SetsEveryTargetOfItsKeys) {
    QTemporaryDir dir;
    Windows w;
    ASSERT_TRUE(applyLanguageFile(writeFile(dir, "rus.ini", kFixture), w.targets()));
    // The later key wins where two name one control.
    EXPECT_EQ(w.group3->title(), QStringLiteral("Вторая"));
    // One key is the caption of one button and the hint of six others.
    EXPECT_EQ(w.button("Button_MegaPoisk")->text(), QStringLiteral("Осуществить поиск"));
    for (const char* name : {"Button_FIND", "Button_FindTransport", "Button_FindLan", "Button_FindMTransport",
                             "Button_FindNP", "Button_FindPTransport"}) {
        EXPECT_EQ(w.button(name)->toolTip(), QStringLiteral("Осуществить поиск")) << name;
    }
    // Two windows share one section.
    EXPECT_EQ(w.regLabel3->text(), QStringLiteral("Телефон"));
    EXPECT_EQ(w.anketLabel4->text(), QStringLiteral("Телефон"));
    EXPECT_EQ(w.tabs->tabText(0), QStringLiteral("Карта"));
    EXPECT_EQ(w.combo->itemText(1), QStringLiteral("Средне"));
    EXPECT_EQ(w.words[1], QStringLiteral("событие"));
    EXPECT_EQ(w.kinds[0], QStringLiteral("Ничто"));
    EXPECT_EQ(w.kinds[66], QStringLiteral("Флаг"));
    // t1 is not in the fixture, so kind 1 is set to an empty text instead of keeping "kind".
    EXPECT_TRUE(w.kinds[1].isEmpty()); // a key the file lacks empties its text
    EXPECT_EQ(w.messages.value(u"bus"), QStringLiteral("автобус"));
    // The message key "rubrics" reads Panels.p24 and gets ": " appended, so a message key can
    // differ from the ini key it reads.
    EXPECT_EQ(w.messages.value(u"rubrics"), QStringLiteral("Рубрикатор: "));
    EXPECT_EQ(w.messages.value(u"a6"), QStringLiteral("Именины"));
    EXPECT_EQ(w.messages.value(u"t55"), QStringLiteral("Стройка без данных"));
    EXPECT_EQ(w.messages.value(u"iss"), QStringLiteral("ИСС Квелто = город"));
}

// A second apply leaves exactly one dictionary entry per message row, the same as after the first
// apply, rather than adding more.
TEST(LanguageFile, ApplyingTwiceGivesTheSameDictionary) {
    QTemporaryDir dir;
    Windows w;
    const QString path = writeFile(dir, "rus.ini", kFixture);
    ASSERT_TRUE(applyLanguageFile(path, w.targets()));
    const QStringList once = w.messages.lines();
    ASSERT_TRUE(applyLanguageFile(path, w.targets()));
    EXPECT_EQ(w.messages.lines(), once);
    EXPECT_EQ(w.messages.count(), int(messageRows().size()));
}

// A missing file makes the apply return false and leaves every target untouched, including the
// preset "kind" texts and a dictionary entry added beforehand.
TEST(LanguageFile, AMissingFileChangesNothing) {
    QTemporaryDir dir;
    Windows w;
    w.group3->setTitle(QStringLiteral("Встроенный"));
    w.messages.add(QStringLiteral("stop"), QStringLiteral("Остановка"));
    EXPECT_FALSE(applyLanguageFile(dir.filePath("none.ini"), w.targets()));
    EXPECT_EQ(w.group3->title(), QStringLiteral("Встроенный"));
    EXPECT_EQ(w.messages.value(u"stop"), QStringLiteral("Остановка"));
    EXPECT_EQ(w.kinds[0], QStringLiteral("kind"));
}

// writeLanguageFile writes the texts the targets hold now, and applying that output to fresh
// windows must reproduce them.
TEST(LanguageFile, WrittenTextsReadBackTheSame) {
    QTemporaryDir dir;
    Windows w;
    ASSERT_TRUE(applyLanguageFile(writeFile(dir, "rus.ini", kFixture), w.targets()));
    const QString out = dir.filePath("out.ini");
    ASSERT_TRUE(writeLanguageFile(out, w.targets()));
    Windows back;
    ASSERT_TRUE(applyLanguageFile(out, back.targets()));
    EXPECT_EQ(back.group3->title(), QStringLiteral("Вторая"));
    EXPECT_EQ(back.anketLabel4->text(), QStringLiteral("Телефон"));
    EXPECT_EQ(back.kinds, w.kinds);
    EXPECT_EQ(back.words, w.words);
    EXPECT_EQ(back.messages.value(u"stop"), QStringLiteral("Остановка"));
}

TEST(LanguageFile, TheMainWindowReportsAFileItCannotRead) {
    TFormMain main;
    QStringList shown;
    main.ShowMessage = [&](const QString& text) { shown << text; };
    QTemporaryDir dir;
    // A failed load is reported once through ShowMessage. The kind names then match the shipped
    // Russian file, trimmed.
    EXPECT_FALSE(main.TranslateQuelto(dir.filePath("missing.ini")));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Не удалось открыть языковой файл")));
    // Without a file the map's kinds keep the names the Russian file gives them.
    const IniFile russian(QStringLiteral(QUELTO_PROGRAM_DIR "/DataA/rus.ini"));
    ASSERT_EQ(main.Session.Memo3.size(), 67);
    for (int i = 0; i < 67; ++i) {
        EXPECT_EQ(main.Session.Memo3[i].trimmed(),
                  russian.readString(u"Types", QStringLiteral("t%1").arg(i), {}))
            << i;
    }
    // A readable file afterwards replaces the kind names and the messages.
    EXPECT_TRUE(main.TranslateQuelto(writeFile(dir, "ukr.ini", kFixture)));
    EXPECT_EQ(main.Session.Memo3[66], QStringLiteral("Флаг"));
    EXPECT_EQ(main.Session.LangMessages.value(u"stop"), QStringLiteral("Остановка"));
}

// The language files the program ships carry every key the scheme reads.
class ShippedLanguageFile : public ::testing::TestWithParam<const char*> {};

// Every control row, every message row's iniKey and all 67 Types keys t0 to t66 must exist. The
// last two checks confirm the file is decoded as Windows-1251.
TEST_P(ShippedLanguageFile, HasEveryKey) {
    const QString path = QStringLiteral(QUELTO_PROGRAM_DIR "/DataA/%1.ini").arg(QLatin1String(GetParam()));
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
    const IniFile ini(path);
    for (const ControlTextRow& row : controlTextRows()) {
        EXPECT_TRUE(ini.hasKey(QString::fromLatin1(row.section), QString::fromLatin1(row.key)))
            << row.section << " " << row.key;
    }
    for (const MessageRow& row : messageRows()) {
        EXPECT_TRUE(ini.hasKey(QString::fromLatin1(row.section), QString::fromLatin1(row.iniKey))) << row.key;
    }
    for (int i = 0; i < 67; ++i) {
        EXPECT_TRUE(ini.hasKey(u"Types", QStringLiteral("t%1").arg(i))) << i;
    }
    // Read in Windows-1251: a Cyrillic text comes back whole.
    EXPECT_FALSE(ini.readString(u"Types", u"t58", {}).contains(QChar::ReplacementCharacter));
    EXPECT_TRUE(ini.readString(u"Load", u"b1", {}).startsWith(QStringLiteral("По")));
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedLanguageFile, ::testing::Values("rus", "ukr"));

// Every message the code looks up by key is in the dictionary's table (and so in both files).
TEST(LanguageFile, EveryMessageKeyTheCodeUsesIsInTheTable) {
    // Table keys are lowercased because lookups ignore case.
    QSet<QString> known;
    for (const MessageRow& row : messageRows()) {
        known.insert(QString::fromLatin1(row.key).toLower());
    }
    // The pattern matches a lookup such as LangMessages.value(u"key") or valueOr on the listed
    // receivers and captures the literal key. Only literal u"..." keys are seen.
    const QRegularExpression use(
        QStringLiteral(R"re(\b(?:LangMessages|[Ll]ang_?|[Mm]essages_|texts)\.value(?:Or)?\(u"([^"]+)")re"));
    QDirIterator it(QStringLiteral(QUELTO_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = use.globalMatch(text); m.hasNext();) {
            const QString key = m.next().captured(1);
            EXPECT_TRUE(known.contains(key.toLower())) << key.toStdString() << " in " << path.toStdString();
        }
    }
}

// The language menu remembers the choice in "set.ini"; the developer switch does not.
TEST(LanguageFile, TheMenuSwitchRemembersTheLanguage) {
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("DataA"));
    writeFile(dir, "DataA/ukr.ini", kFixture);
    writeFile(dir, "DataA/rus.ini", kFixture);
    TFormMain main;
    main.ProgramDir = dir.path() + QLatin1Char('/');
    int rebuilt = 0;
    main.OnLanguageChanged = [&] { ++rebuilt; };
    // TranslateToUkrClick changes the language without writing set.ini, while N24Click and
    // N22Click write "ukr" and "rus" to it. OnLanguageChanged fires once for each of the three
    // switches.
    main.TranslateToUkrClick();
    EXPECT_FALSE(QFile::exists(dir.filePath("set.ini")));
    main.N24Click();
    EXPECT_EQ(IniFile(dir.filePath("set.ini")).readString(u"language", u"language", {}),
              QStringLiteral("ukr"));
    main.N22Click();
    EXPECT_EQ(IniFile(dir.filePath("set.ini")).readString(u"language", u"language", {}),
              QStringLiteral("rus"));
    EXPECT_EQ(rebuilt, 3);
}

namespace {

// The program's windows that the language scheme names, by their object names; the empty name is
// the main window.
struct RealWindows {
    // The load and menu windows are built here because the main window does not hold them. byName
    // maps each window name the scheme uses to an instance.
    RealWindows() {
        load.setObjectName(QStringLiteral("TFormLoad"));
        menu.setObjectName(QStringLiteral("TFormMenu"));
    }
    std::map<QString, QWidget*> byName() {
        return {{QString(), &main},
                {QStringLiteral("TFormLoad"), &load},
                {QStringLiteral("TFormMenu"), &menu},
                {QStringLiteral("TFormSmView"), main.FormSmView},
                {QStringLiteral("TFormPodskaz"), main.FormPodskaz},
                {QStringLiteral("TFormReg"), main.FormReg},
                {QStringLiteral("TFormUpd"), main.FormUpd},
                {QStringLiteral("TFormSendAnket"), main.FormSendAnket},
                {QStringLiteral("TFormOptions"), &main.options()},
                {QStringLiteral("TFormLoading"), &main.loadingWindow()},
                {QStringLiteral("TFormPrintSp"), &main.printDialog()},
                {QStringLiteral("TFormPrewiev"), &main.printDialog().preview()},
                {QStringLiteral("TFormQuickReport"), &main.printDialog().report()},
                {QStringLiteral("TFormAfisha"), &main.notebook()},
                {QStringLiteral("TFormDlg"), main.FormDlg}};
    }
    // The control a row names in its window; null when that window does not build it.
    QObject* target(const ControlTextRow& row) {
        // An unknown window name gives null. Otherwise findLanguageTarget looks up the row's
        // control by name inside that window.
        const auto windows = byName();
        const auto it = windows.find(QString::fromLatin1(row.window));
        return it == windows.end() ? nullptr
                                   : findLanguageTarget(it->second, QString::fromLatin1(row.control));
    }

    TFormMain main;
    TDataModule3 data;
    // Members are initialised in declaration order, so main and data exist before load and menu
    // take references to them.
    TFormLoad load{data, *main.Map, main.Session.LangMessages, main, main.Session};
    TFormMenu menu{main, main.Session.LangMessages};
};

// Controls the language scheme names that are not built yet; each later window or panel removes
// its own names from here as it lands, so the scheme and the windows stay in step.
QStringList missingControls() {
    // Notebook-word rows are skipped because they target AfishaWords and not a control. A name
    // reads "Window.control", with FormMain for the main window, and is listed once even when
    // several rows name it.
    RealWindows windows;
    QStringList missing;
    for (const ControlTextRow& row : controlTextRows()) {
        if (row.role == TextRole::NotebookWord) {
            continue;
        }
        const QString window = QString::fromLatin1(row.window);
        const QString name = (window.isEmpty() ? QStringLiteral("FormMain") : window) + QLatin1Char('.') +
                             QString::fromLatin1(row.control);
        if (!windows.target(row) && !missing.contains(name)) {
            missing << name;
        }
    }
    return missing;
}

} // namespace

// Each shipped file, applied as the language menu applies it, gives every control it names in the
// program's windows the file's text, and the messages, kind names and notebook words theirs.
TEST_P(ShippedLanguageFile, EveryControlItNamesShowsItsText) {
    const QString path = QStringLiteral(QUELTO_PROGRAM_DIR "/DataA/%1.ini").arg(QLatin1String(GetParam()));
    RealWindows windows;
    TFormMain& main = windows.main;
    ASSERT_TRUE(main.TranslateQuelto(path));
    const IniFile ini(path);
    const auto text = [&ini](const char* section, const char* key) {
        return ini.readString(QString::fromLatin1(section), QString::fromLatin1(key), {});
    };
    // Of two keys naming one text, the later.
    std::map<std::tuple<QObject*, int, int>, std::pair<QString, std::string>> expected;
    for (const ControlTextRow& row : controlTextRows()) {
        if (row.role == TextRole::NotebookWord) {
            // For a notebook word, the control field holds the word's index as digits.
            EXPECT_EQ(main.Session.AfishaWords[size_t(QByteArrayView(row.control).toInt())],
                      text(row.section, row.key))
                << row.key;
        } else if (QObject* target = windows.target(row)) {
            expected[{target, int(row.role), row.item}] = {text(row.section, row.key),
                                                           std::string(row.section) + '.' + row.key};
        }
    }
    // More than 300 distinct targets must be found, so the check cannot pass when the rows match
    // few controls.
    ASSERT_GT(expected.size(), 300u);
    for (const auto& [target, want] : expected) {
        const auto& [control, role, item] = target;
        EXPECT_FALSE(want.first.isEmpty()) << want.second;
        EXPECT_EQ(controlText(control, role, item), want.first) << want.second;
    }
    // A message is its key's text, the first of two rows of one key.
    QSet<QString> seen;
    // Only the first row of each lowercased key is checked, matching the dictionary, where the
    // first of two case-insensitive keys wins.
    for (const MessageRow& row : messageRows()) {
        if (!seen.contains(QString::fromLatin1(row.key).toLower())) {
            seen.insert(QString::fromLatin1(row.key).toLower());
            EXPECT_EQ(main.Session.LangMessages.value(QString::fromLatin1(row.key)),
                      text(row.section, row.iniKey) + QLatin1String(row.suffix))
                << row.key;
        }
    }
    ASSERT_EQ(main.Session.Memo3.size(), 67);
    for (int i = 0; i < 67; ++i) {
        EXPECT_EQ(main.Session.Memo3[i], ini.readString(u"Types", QStringLiteral("t%1").arg(i), {})) << i;
    }
}

TEST(LanguageFile, EveryNamedControlExistsOrIsStillToBeBuilt) {
    const QStringList missing = missingControls();
    QFile pending(QStringLiteral(QUELTO_SOURCE_DIR "/tests/app/PendingLanguageControls.txt"));
    ASSERT_TRUE(pending.open(QIODevice::ReadOnly | QIODevice::Text));
    // The pending file lists one "Window.control" name per line. The two loops below check it
    // against the missing controls in both directions.
    QStringList expected = QString::fromUtf8(pending.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& name : missing) {
        EXPECT_TRUE(expected.contains(name))
            << name.toStdString() << " is named by the language scheme but missing";
    }
    for (const QString& name : expected) {
        EXPECT_TRUE(missing.contains(name))
            << name.toStdString() << " exists now: remove it from the pending list";
    }
}

// The language file in use gives every window its texts: with a file whose every text names its
// own key, each text a window shows is one of those names, unless the user never sees it, it is
// data, or it reads the same in both languages the program ships.
TEST(LanguageFile, EveryTextTheWindowsShowComesFromTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lang.ini"));
    // The file's keys do not heed case; a message and a control may read one key.
    const auto marker = [](const char* section, const char* key) {
        return QStringLiteral("%1.%2").arg(QLatin1String(section), QLatin1String(key)).toLower();
    };
    QSet<QString> markers;
    {
        IniFile ini(path);
        const auto write = [&](const char* section, const char* key) {
            ini.writeString(QString::fromLatin1(section), QString::fromLatin1(key), marker(section, key));
            markers.insert(marker(section, key));
        };
        for (const ControlTextRow& row : controlTextRows()) {
            write(row.section, row.key);
        }
        for (const MessageRow& row : messageRows()) {
            write(row.section, row.iniKey);
        }
        // The file is written out, and the block releases it before the main window reads it.
        ASSERT_TRUE(ini.updateFile());
    }
    RealWindows windows;
    TFormMain& main = windows.main;
    ASSERT_TRUE(main.TranslateQuelto(path));

    const TMainMenu& menu = main.mainMenu();
    // The developers' buttons and menu, never shown.
    QSet<const QWidget*> unseen{main.frame().Panel1, menu.N13};
    for (const QTabBar* bar : main.findChildren<QTabBar*>()) {
        if (bar->isHidden()) {
            unseen.insert(bar); // pages switched by the window's own buttons
        }
    }
    // Dates and the calendar's month names, which follow the interface locale.
    for (const auto& [name, window] : windows.byName()) {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (qobject_cast<QDateTimeEdit*>(w) || qobject_cast<QCalendarWidget*>(w)) {
                unseen.insert(w);
                for (const QMenu* months : w->findChildren<QMenu*>()) {
                    unseen.insert(months);
                }
            }
        }
    }
    // Each language named in its own tongue; the blink time counted in seconds, "сек." in both.
    const QList<const QObject*> sameEverywhere{menu.N22, menu.N24, menu.N13->menuAction(),
                                               main.options().Label_displtimeblink};
    // A text found in both shipped files reads the same in either language and so is allowed
    // without a marker.
    const QSet<QString> sameInBoth =
        languageFileTexts(QStringLiteral(QUELTO_PROGRAM_DIR "/DataA/rus.ini"))
            .intersect(languageFileTexts(QStringLiteral(QUELTO_PROGRAM_DIR "/DataA/ukr.ini")));
    QStringList notFromTheFile;
    for (const auto& [name, window] : windows.byName()) {
        TShownTexts shown;
        collectShownTexts(window, shown, unseen);
        for (const auto& [key, text] : shown) {
            if (!markers.contains(text.Text) && !sameInBoth.contains(text.Text) &&
                !sameEverywhere.contains(key.first) && text.Text != AppSettings::kApplicationTitle &&
                text.Text != u"i") {
                notFromTheFile << text.Where + QStringLiteral(" \"") + text.Text + u'"';
            }
        }
    }
    // Sorting and removing duplicates keeps the failure message short and stable.
    notFromTheFile.sort();
    notFromTheFile.removeDuplicates();
    EXPECT_TRUE(notFromTheFile.isEmpty()) << notFromTheFile.join(u'\n').toStdString();
}

namespace {

TEST(DateText, DatesFollowTheInterfaceLanguage) {
    // A fresh dictionary writes dates with Russian month names in the genitive. setDateLanguage
    // switches the month names to another language and back.
    TLangMessages lang;
    EXPECT_EQ(lang.dateText(QDate(2026, 12, 13)), QStringLiteral("13 декабря 2026"));
    lang.setDateLanguage(QLocale::Ukrainian);
    EXPECT_EQ(lang.dateText(QDate(2026, 12, 13)), QStringLiteral("13 грудня 2026"));
    lang.setDateLanguage(QLocale::Russian);
    EXPECT_EQ(lang.dateText(QDate(2004, 1, 9)), QStringLiteral("9 января 2004"));
}

} // namespace
