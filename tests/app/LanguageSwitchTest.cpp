// Switching the interface language in the main window with a module open: the texts the window
// wrote itself (an open card, the firm count, the module menu, the data dates and the title) are
// written again in the new language.
#include "DemoWindow.h"

#include "app/FormAutor.h"
#include "app/FormDlg.h"
#include "app/FormMenu.h"
#include "app/FormPodskaz.h"
#include "app/FormReg.h"
#include "app/FormSendAnket.h"
#include "app/FormSmView.h"
#include "app/FormUpd.h"
#include "app/MainFrame.h"
#include "app/MainMenu.h"
#include "catalog/FirmList.h"
#include "catalog/FirmLists.h"
#include "catalog/RichContent.h"
#include "catalog/StationsPage.h"
#include "platform/FullDisk.h"
#include "platform/IniFile.h"
#include "platform/ProgramTitle.h"

#include <QDirIterator>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBox>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Fixture over the demo main window that reads expected captions straight from the language files,
// so the checks hold whatever those files contain.
class LanguageSwitch : public DemoWindow {
protected:
    QString text(const char* language, const char* section, const char* key) const {
        // Looks the key up in DataA/<language>.ini under ProgramDir; a missing key comes back as
        // "?", which the equality checks below would then compare against.
        return IniFile(main.ProgramDir + QStringLiteral("DataA/%1.ini").arg(QLatin1String(language)))
            .readString(QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("?"));
    }
    QString cardText() const {
        const TFirmList& list = *main.FirmLists().CatalogTable;
        // The card opened from row 0 is read at row 1; when row 1 is no card row the text is
        // empty.
        return list.isCardRow(1) ? list.row(1).Content.plainText() : QString();
    }
    QString memoText() const { return menu.Memo1->toPlainText(); }

    // Built on the window's own LangMessages, so a language switch through main reaches this menu
    // once it is set as the module menu.
    TFormMenu menu{main, main.Session.LangMessages};
};

TEST_F(LanguageSwitch, AChoiceThatCannotBeSavedKeepsTheOldOneAndSaysWhere) {
    const QByteArray before = "[opt]\r\nautoload=1\r\n[language]\r\nlanguage=rus\r\n";
    {
        QFile set(main.SetIniFile());
        ASSERT_TRUE(set.open(QIODevice::WriteOnly));
        set.write(before);
    }
    {
        // For as long as this object is in scope and active, the save that N24Click attempts is
        // expected to fail.
        const TFullDisk disk(0);
        ASSERT_TRUE(disk.active());
        main.N24Click();
    }
    QFile set(main.SetIniFile());
    ASSERT_TRUE(set.open(QIODevice::ReadOnly));
    EXPECT_EQ(set.readAll(), before);
    // Exactly one message: the failure is reported once and nothing else is shown.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Не удалось сохранить выбор языка в " +
                                       QDir::toNativeSeparators(main.SetIniFile()) + ": "))
        << messages[0].toStdString();
}

TEST_F(LanguageSwitch, CardCounterMenuAndDatesFollowTheLanguage) {
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City)) << messages.join('\n').toStdString();
    main.setModuleMenu(&menu);
    menu.FormShow();
    ASSERT_TRUE(menu.TreeView1->currentItem());
    // Starts in Russian, so the loop's first pass to Ukrainian is a real change and its second
    // pass switches back.
    main.N22Click();

    SqlQuery query(data.ADOConnection1);
    query.setSql(QStringLiteral("SELECT * FROM baseFirm ORDER BY IDF LIMIT 3"));
    ASSERT_TRUE(query.open());
    main.FirmLists().CreateSPFirm(*main.FirmLists().CatalogTable, query, nullptr, false);
    query.close();
    main.RichView_CatalogRVMouseUp(0, Qt::LeftButton, Qt::ControlModifier);
    ASSERT_TRUE(main.FirmLists().CatalogTable->cardOpen(0));
    // Taken once: both languages must write this same date, each in its own words.
    const QDate date = main.Session.OpenModule.DataDate;

    struct TExpected {
        const char* Language;
        QLocale::Language Months;
    };
    // Ukrainian first and Russian second, so the texts must be rewritten on the way back as well
    // as on the way out.
    for (const TExpected& e : {TExpected{"ukr", QLocale::Ukrainian}, TExpected{"rus", QLocale::Russian}}) {
        if (e.Months == QLocale::Ukrainian) {
            main.N24Click();
        } else {
            main.N22Click();
        }
        // First three letters of the month name, lowercased; for March this is "бер" in Ukrainian
        // and "мар" in Russian.
        const QString month = QLocale(e.Months).monthName(date.month()).left(3).toLower();
        SCOPED_TRACE(e.Language);
        EXPECT_TRUE(cardText().contains(text(e.Language, "messages", "Contact"))) << cardText().toStdString();
        EXPECT_TRUE(main.frame().StatusPane_KolvoFirm->text().startsWith(
            text(e.Language, "messages", "am_firm_list")));
        EXPECT_TRUE(memoText().contains(text(e.Language, "messages", "version_from")))
            << memoText().toStdString();
        // The memo's date must match what the current LangMessages makes of it, not a fixed
        // string.
        EXPECT_TRUE(memoText().contains(main.Session.LangMessages.dateText(date)))
            << memoText().toStdString();
        EXPECT_EQ(menu.RzBmpButton2->text(), text(e.Language, "Menu", "b1"));
        EXPECT_EQ(menu.RzBmpButton4->text(), text(e.Language, "Menu", "b4"));
        // The extra page's group captions, in the order the groups stand.
        const QToolBox& groups = *main.stationsPage().GroupBar_Dop1;
        EXPECT_EQ(groups.itemText(0), text(e.Language, "Main", "dop1g1"));
        EXPECT_EQ(groups.itemText(1), text(e.Language, "Main", "dop1g3"));
        EXPECT_EQ(groups.itemText(2), text(e.Language, "Main", "dop1g2"));
        // The title names the program once, with the date in the language's month names.
        EXPECT_EQ(main.windowTitle(), text(e.Language, "messages", "iss") + " " + kCity + " (" +
                                          main.Session.LangMessages.dateText(date) + ")");
        // Both sides are lowercased, so the abbreviation matches a capitalised month too.
        EXPECT_TRUE(main.windowTitle().toLower().contains(month)) << main.windowTitle().toStdString();
    }
}

TEST_F(LanguageSwitch, TheSmallWindowsAndTheAboutBoxOfTheMenuFollowTheLanguage) {
    for (const char* language : {"ukr", "rus"}) {
        SCOPED_TRACE(language);
        // N24Click selects Ukrainian and N22Click selects Russian, the same pairing the previous
        // test uses.
        QLatin1String(language) == QLatin1String("ukr") ? main.N24Click() : main.N22Click();
        EXPECT_EQ(main.FormPodskaz->windowTitle(), text(language, "Podskaz", "f"));
        EXPECT_EQ(main.FormPodskaz->Button_PNext->text(), text(language, "Podskaz", "b1"));
        EXPECT_EQ(main.FormReg->Button1->text(), text(language, "Reg", "b1"));
        EXPECT_EQ(main.FormUpd->windowTitle(), text(language, "Upd", "f"));
        EXPECT_EQ(main.FormSendAnket->windowTitle(), text(language, "Reg", "f"));
        EXPECT_EQ(main.FormSendAnket->Labels[3]->text(), text(language, "Reg", "l4"));
        EXPECT_EQ(main.FormSmView->windowTitle(), text(language, "SmlView", "f"));
        // Every message box carries the program's title in the language chosen.
        EXPECT_EQ(ProgramTitle(), text(language, "messages", "iss"));
        main.mainMenu().N_Help_aboutClick();
        const QList<TFormAutor*> boxes = main.findChildren<TFormAutor*>();
        ASSERT_EQ(boxes.size(), 1);
        // The box the menu makes anew speaks the language too.
        EXPECT_EQ(boxes.front()->windowTitle(), text(language, "Author", "f"));
        EXPECT_EQ(boxes.front()->Label9->text(), text(language, "Author", "name"));
        EXPECT_EQ(boxes.front()->Button1->text(), text(language, "Texts", "about_ok"));
        qDeleteAll(boxes);
    }
}

// The platform appends an application display name to every window title; the titles already
// name the program, so none is set.
TEST(WindowTitle, NoApplicationDisplayNameIsSet) {
    // Walks every .cpp and .h file under the source tree, subfolders included, at the path fixed
    // at build time.
    QDirIterator it(QStringLiteral(QUELTO_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // A plain byte search, so the call text counts wherever it appears in a file, comments
        // included.
        EXPECT_FALSE(file.readAll().contains("setApplicationDisplayName(")) << file.fileName().toStdString();
    }
}

} // namespace
