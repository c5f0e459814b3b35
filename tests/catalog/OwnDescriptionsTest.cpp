// The own descriptions in the lists: the editor and what it refreshes, the lists by own texts,
// and export and import through the exchange file, none of which may lose a stored text.
#include "CatalogFeatureFixture.h"

#include "catalog/OwnDescriptionFile.h"
#include "catalog/OwnDescriptions.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace CatalogFixture;

namespace {

// Drives TOwnDescriptions, the editor panel and buttons for a user's own firm texts, against the
// fixture's catalogue and the user database's baseOpis table. An edit starts with a right-click on
// a catalogue or favourites row, followed by the matching menu handler. Saving and deleting are
// checked in baseOpis, in the catalogue's baseFirm mark, and in the own-description icon of each
// row that shows the firm. Export and import go through files at paths the fixture hands to the
// replaced dialogs, and an import replaces all texts or none. Messages shown to the user are
// collected in messages and compared through their language keys.
bool hasOwnIcon(const TFirmListRow& row) {
    for (const TRichParagraph& p : row.Content.paragraphs()) {
        for (const TRichItem& item : p.Items) {
            if (item.ItemKind == TRichItem::Kind::Image && item.Image == TListImage::OwnDescription) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

class OwnDescriptionsTest : public CatalogFeatures {
protected:
    void SetUp() override {
        CatalogFeatures::SetUp();
        // Both are children of window, which deletes them, so plain pointers are enough.
        panel = new QFrame(&window);
        search = new QWidget(&window);
        own = std::make_unique<TOwnDescriptions>(panel, search, host, host.Session, *lists);
        // These replace the file dialogs: each test sets exportPath or importPath before N16Click
        // or N17Click.
        own->SaveDialog_Export2 = [this] { return exportPath; };
        own->OpenDialog_Import2 = [this] { return importPath; };
        // A child counts as visible only while its window is shown, so without this every panel
        // visibility check would fail.
        window.show();
    }

    // The user database holding baseOpis, reached through QueryZametkaMap's connection; the
    // catalogue's baseFirm is on ADOConnection1.
    SqlConnection& user() { return *module.Data.QueryZametkaMap.connection(); }

    // The rows of baseOpis in table order.
    std::vector<std::pair<int, QString>> stored() {
        std::vector<std::pair<int, QString>> out;
        SqlQuery q(user());
        // rowid gives the rows in the order they were inserted here, so comparisons also check the
        // order an import wrote them in.
        q.setSql("SELECT IDF, MyOpis FROM baseOpis ORDER BY rowid");
        EXPECT_TRUE(q.open());
        for (; !q.eof(); q.next()) {
            out.emplace_back(q.fieldAt(0).asInteger(), q.fieldAt(1).asString());
        }
        return out;
    }

    // The tests expect boo here once a firm has a text, and an empty string after it is deleted.
    QString mark(int idf) {
        SqlQuery q(module.Data.ADOConnection1);
        q.setSql("SELECT MyOpis FROM baseFirm WHERE IDF = :i");
        q.setParam("i", idf);
        EXPECT_TRUE(q.open());
        return q.fieldAt(0).asString();
    }

    void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        // A failing ASSERT_TRUE leaves only writeFile; the calling test goes on and reads whatever
        // is at the path.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    void edit(TFirmList& table, int idf) {
        // The right-click sets the table's PopupRow, which the menu handler then gets.
        const int r = rowOf(idf, &table);
        ASSERT_GE(r, 0);
        // Catalogue and favourites have separate mouse and menu handlers, and the one used decides
        // OwnDescriptionSource, C or I.
        if (&table == lists->CatalogTable) {
            lists->RichView_CatalogRVMouseUp(r, Qt::RightButton, Qt::NoModifier);
            own->N_textZamClick(table.PopupRow);
        } else {
            lists->RichView_IzbranRVMouseUp(r, Qt::RightButton, Qt::NoModifier);
            own->N_textZam2Click(table.PopupRow);
        }
    }

    QFrame* panel = nullptr;
    QWidget* search = nullptr;
    std::unique_ptr<TOwnDescriptions> own;
    QString exportPath;
    QString importPath;
};

TEST_F(OwnDescriptionsTest, EditorShowsTheFirmsTextAndAnEmptyBoxForAFirmWithout) {
    listFirms();
    edit(*lists->CatalogTable, kMoika);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(own->Label15Tag, kMoika);
    EXPECT_EQ(own->Label16->text(), QString::fromUtf8("Автомойка Ромашка"));
    EXPECT_EQ(own->Memo1->toPlainText(), QString::fromUtf8("Хорошая мойка\nрядом с домом"));
    // Button4 deletes, and it is shown only when the firm has a stored text, hence hidden for the
    // bank.
    EXPECT_TRUE(own->Button4->isVisible());
    edit(*lists->CatalogTable, kBank);
    EXPECT_EQ(own->Memo1->toPlainText(), QString());
    EXPECT_FALSE(own->Button4->isVisible());
    EXPECT_EQ(own->OwnDescriptionSource, u'C');
}

TEST_F(OwnDescriptionsTest, OkOnAnEmptyTextClosesAndKeepsTheStoredText) {
    listFirms();
    edit(*lists->CatalogTable, kMoika);
    own->Memo1->clear();
    QTest::mouseClick(own->Button3, Qt::LeftButton);
    // An empty text closes the editor without deleting: baseOpis keeps its single row, the car
    // wash's.
    EXPECT_FALSE(panel->isVisible());
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0].first, kMoika);
}

TEST_F(OwnDescriptionsTest, AnApostropheTypedBecomesABlankWithTheMessage) {
    listFirms();
    edit(*lists->CatalogTable, kBank);
    // keyClicks types one character at a time, so the apostrophe is replaced as it arrives and the
    // message comes exactly once.
    QTest::keyClicks(own->Memo1, "O'K");
    EXPECT_EQ(own->Memo1->toPlainText(), QStringLiteral("O K"));
    EXPECT_EQ(messages, QStringList{lang.value(u"sym_no_ac")});
}

TEST_F(OwnDescriptionsTest, SavingRebuildsTheOpenCardAndGivesTheOtherListsRowTheIcon) {
    listFirms();
    // The favourites list holds only firm 102, the bank, which the later edit from favourites
    // relies on.
    listFirms(QStringLiteral("IDF = 102"), lists->IzbranTable);
    const int r = rowOf(kBank);
    click(r);
    ASSERT_TRUE(lists->CatalogTable->cardOpen(r));
    EXPECT_FALSE(hasOwnIcon(lists->IzbranTable->row(0)));
    edit(*lists->CatalogTable, kBank);
    own->Memo1->setPlainText(QString::fromUtf8("Вклад\nпод 5%"));
    QTest::mouseClick(own->Button3, Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    // The memo's \n is stored as \r\n, in a row after the existing one.
    EXPECT_EQ(stored().back(), std::make_pair(int(kBank), QString::fromUtf8("Вклад\r\nпод 5%")));
    EXPECT_EQ(mark(kBank), "boo");
    ASSERT_TRUE(lists->CatalogTable->cardOpen(r));
    // The open card is rebuilt in place with the new text rather than closed.
    EXPECT_TRUE(lists->CatalogTable->row(r + 1).Content.plainText().contains(QString::fromUtf8("под 5%")));
    EXPECT_TRUE(hasOwnIcon(lists->CatalogTable->row(r)));
    EXPECT_TRUE(hasOwnIcon(lists->IzbranTable->row(0)));

    // Deleting takes the text, the mark and the icons away.
    edit(*lists->IzbranTable, kBank);
    // Editing from favourites sets the source to I, and deleting there still clears the catalogue
    // row's icon.
    EXPECT_EQ(own->OwnDescriptionSource, u'I');
    QTest::mouseClick(own->Button4, Qt::LeftButton);
    // Only the car wash's row remains after the delete.
    EXPECT_EQ(stored().size(), 1u);
    EXPECT_EQ(mark(kBank), "");
    EXPECT_FALSE(hasOwnIcon(lists->CatalogTable->row(rowOf(kBank))));
    EXPECT_FALSE(hasOwnIcon(lists->IzbranTable->row(0)));
}

TEST_F(OwnDescriptionsTest, SavingAfterTheListChangedChangesOnlyTheEditedFirmsRows) {
    listFirms();
    edit(*lists->CatalogTable, kBank);
    // Another row right-clicked, then the list built again with other firms and a card open.
    lists->RichView_CatalogRVMouseUp(rowOf(kCafe), Qt::RightButton, Qt::NoModifier);
    // The list is rebuilt and another row was right-clicked after the editor opened, so neither
    // the rows nor PopupRow match the edited firm any more.
    listFirms(QStringLiteral("IDF IN (103, 104, 102)"));
    click(rowOf(kCafe));
    const TFirmListRow cafeBefore = lists->CatalogTable->row(rowOf(kCafe));
    const TFirmListRow cafeCard = lists->CatalogTable->row(rowOf(kCafe) + 1);
    // Saving must still reach the bank, so only the bank's rows may change.
    own->Memo1->setPlainText(QStringLiteral("note"));
    QTest::mouseClick(own->Button3, Qt::LeftButton);
    const TFirmListRow& cafe = lists->CatalogTable->row(rowOf(kCafe));
    // The cafe's row and open card keep their Serial and text, showing they were not rebuilt.
    EXPECT_EQ(cafe.Serial, cafeBefore.Serial);
    EXPECT_EQ(cafe.Content.plainText(), cafeBefore.Content.plainText());
    EXPECT_EQ(lists->CatalogTable->row(rowOf(kCafe) + 1).Serial, cafeCard.Serial);
    EXPECT_TRUE(hasOwnIcon(lists->CatalogTable->row(rowOf(kBank))));
    EXPECT_FALSE(lists->CatalogTable->cardOpen(rowOf(kBank)));
    // Three firm rows plus the cafe's open card.
    EXPECT_EQ(lists->CatalogTable->count(), 4);
}

TEST_F(OwnDescriptionsTest, AllFirmsWithATextByNameWithAHistoryRecord) {
    // Firm 999 has no catalogue entry, so only the catalogue's firms with a text are listed, by
    // name.
    CatalogFixture::exec(user(), "INSERT INTO baseOpis (IDF, MyOpis) VALUES (106, 'x'), (999, 'nowhere')");
    panel->show();
    QTest::mouseClick(own->Button_AllFirmOpis, Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(lists->CatalogTable->firmIds(), (std::vector<int>{kMoika, kPharmacy}));
    ASSERT_NE(lists->CatalogHistory.CurrentTUR, nullptr);
    // The list gets a history record of kind 0 with the parameter "0".
    EXPECT_EQ(lists->CatalogHistory.CurrentTUR->Kind, 0);
    EXPECT_EQ(lists->CatalogHistory.CurrentTUR->Param, "0");
    QTest::mouseClick(own->Button12, Qt::LeftButton);
    EXPECT_EQ(host.Pages.back(), PageCatalogPoisk);
    EXPECT_EQ(host.HistoryButtons.back(), std::make_pair(true, false));
}

TEST_F(OwnDescriptionsTest, SearchFindsApostropheAndMixedCaseCyrillic) {
    CatalogFixture::exec(user(), "INSERT INTO baseOpis (IDF, MyOpis) VALUES (:a, :b)",
                         {int(kCafe), QString::fromUtf8("Паб O'Хара, ПИВО")});
    // Blanks around the text and letter case differ from the stored text, and the apostrophe is
    // kept, yet the cafe is found.
    own->Edit_FindSob->setText(QString::fromUtf8("  o'хара, пИво "));
    QTest::keyClick(own->Edit_FindSob, Qt::Key_Return);
    EXPECT_EQ(lists->CatalogTable->firmIds(), std::vector<int>{kCafe});
    // A search empties its box afterwards.
    EXPECT_TRUE(own->Edit_FindSob->text().isEmpty());
    EXPECT_EQ(host.Pages.back(), PageCatalogPoisk);
    own->Edit_FindSob2->setText(QString::fromUtf8("МОЙКА"));
    panel->show();
    // The second box searches from the panel and hides it.
    QTest::mouseClick(own->SpeedButton3, Qt::LeftButton);
    EXPECT_EQ(lists->CatalogTable->firmIds(), std::vector<int>{kMoika});
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(own->Edit_FindSob2->text().isEmpty());
}

TEST_F(OwnDescriptionsTest, NoMatchEmptiesTheListWithoutARecord) {
    own->Button_AllFirmOpisClick();
    const TUR* before = lists->CatalogHistory.CurrentTUR;
    ASSERT_NE(before, nullptr);
    // A text no stored description contains: the list empties, while the history keeps its single
    // record and its current one.
    own->Edit_FindSob->setText(QStringLiteral("100%_"));
    own->Button6Click();
    EXPECT_EQ(lists->CatalogTable->firmCount(), 0);
    EXPECT_EQ(lists->CatalogHistory.CurrentTUR, before);
    EXPECT_EQ(lists->CatalogHistory.History.size(), 1);
}

TEST_F(OwnDescriptionsTest, ExportAndImportGiveTheTextsBack) {
    // The path has no extension; the export adds .ops, as the next lines expect.
    exportPath = temp.path() + "/texts";
    // Firm 999 has no catalogue entry, yet its text is exported and imported back.
    CatalogFixture::exec(user(), "INSERT INTO baseOpis (IDF, MyOpis) VALUES (999, :b)",
                         {QString::fromUtf8("один\r\nдва\r\nтри")});
    auto before = stored();
    own->N16Click();
    const QString file = exportPath + ".ops";
    ASSERT_TRUE(QFile::exists(file));
    // Emptying baseOpis first makes sure the texts afterwards come from the import.
    CatalogFixture::exec(user(), "DELETE FROM baseOpis");
    // The firms are listed before the import so the last check sees the row icon the import
    // refreshes.
    listFirms();
    importPath = file;
    own->N17Click();
    // The file's lines come back joined as the memo joins them.
    before[0].second.replace("\n", "\r\n");
    EXPECT_EQ(stored(), before);
    // The import says what it did.
    ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();
    EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(file))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral(": %1.").arg(before.size())))
        << messages[0].toStdString();
    EXPECT_TRUE(hasOwnIcon(lists->CatalogTable->row(rowOf(kMoika))));
}

TEST_F(OwnDescriptionsTest, ImportOfAnEmptyFileEmptiesTheTexts) {
    importPath = temp.path() + "/empty.ops";
    // A valid file with no records is not refused: the import replaces every text with none.
    writeFile(importPath, OwnDescriptionFile::Write(std::vector<TOwnDescription>{}));
    own->N17Click();
    EXPECT_TRUE(stored().empty());
}

TEST_F(OwnDescriptionsTest, SameIdTwiceGivesTwoRowsWithTheLaterText) {
    importPath = temp.path() + "/twice.ops";
    writeFile(importPath,
              OwnDescriptionFile::Write(QStringList{"102", "old", "|end|", "102", "new", "|end|"}));
    own->N17Click();
    // Both records are written as rows, and both rows end up with the later text.
    EXPECT_EQ(stored(), (std::vector<std::pair<int, QString>>{{102, "new"}, {102, "new"}}));
}

TEST_F(OwnDescriptionsTest, DamagedFilesChangeNothing) {
    const auto before = stored();
    const QByteArray good = OwnDescriptionFile::Write({{5, QStringLiteral("a")}});
    QByteArray lengthPastEnd = good;
    // Split so \x01 does not take the digit 5 into the escape; the id's length byte becomes 250,
    // past the file's end.
    lengthPastEnd[lengthPastEnd.indexOf("\x06\x01"
                                        "5") +
                  1] = char(250);
    QByteArray otherName = good;
    otherName.replace("Lines.Strings", "Lines.Strinks");
    QByteArray lowerCase = good;
    lowerCase.replace("Lines.Strings", "lines.strings");
    // Each case is written to the same path in turn; each must leave baseOpis unchanged and add
    // one file_not_correct message, counted by n.
    const QByteArray cases[] = {
        otherName,
        lowerCase,
        OwnDescriptionFile::Write(QStringList{"5", "a"}),
        OwnDescriptionFile::Write(QStringList{"five", "a", "|end|"}),
        QByteArray("TPF1") + good.mid(4),
        good.left(good.size() / 2),
        lengthPastEnd,
        QByteArray("\x89PNG\r\n\x1a\n garbage of another kind"),
        QByteArray(),
    };
    importPath = temp.path() + "/bad.ops";
    int n = 0;
    for (const QByteArray& bytes : cases) {
        writeFile(importPath, bytes);
        own->N17Click();
        EXPECT_EQ(stored(), before) << n;
        ASSERT_EQ(messages.size(), ++n);
        EXPECT_EQ(messages.back(), lang.value(u"file_not_correct"));
    }
}

TEST_F(OwnDescriptionsTest, DatabaseFailureHalfWayLeavesTheTextsAsTheyWere) {
    // The trigger aborts only the insert of id 666, the second record, after id 5 would already
    // have gone in.
    CatalogFixture::exec(user(), "CREATE TRIGGER refuse BEFORE INSERT ON baseOpis WHEN NEW.IDF = 666 "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const auto before = stored();
    importPath = temp.path() + "/fails.ops";
    writeFile(importPath, OwnDescriptionFile::Write({{5, QStringLiteral("a")}, {666, QStringLiteral("b")}}));
    own->N17Click();
    // Nothing of the half-done import remains, and one message reports it.
    EXPECT_EQ(stored(), before);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QString::fromUtf8("не изменены"))) << messages[0].toStdString();
}

// A firm without the catalogue's mark gets it with the imported text: its row shows the icon now.
TEST_F(OwnDescriptionsTest, ImportedDescriptionsShowTheirRowIconAtOnce) {
    ASSERT_TRUE(mark(kBank).isEmpty());
    listFirms();
    ASSERT_FALSE(hasOwnIcon(lists->CatalogTable->row(rowOf(kBank))));
    importPath = temp.path() + "/bank.ops";
    writeFile(importPath, OwnDescriptionFile::Write({{int(kBank), QStringLiteral("счёт")}}));
    own->N17Click();
    // The import sets the catalogue mark just as saving in the editor does.
    EXPECT_EQ(mark(kBank), "boo");
    EXPECT_TRUE(hasOwnIcon(lists->CatalogTable->row(rowOf(kBank))));
}

// Texts stored with lines like the file's end line export to a file that gives them back.
TEST_F(OwnDescriptionsTest, MarkerLikeLinesExportAndImportTheSame) {
    // Each stored text has a line like the end line: exactly |end|, |end| between other lines, or
    // |end| with a trailing blank.
    CatalogFixture::exec(user(), "DELETE FROM baseOpis");
    for (const auto& [id, text] :
         std::vector<std::pair<int, QString>>{{int(kMoika), QStringLiteral("|end|")},
                                              {int(kBank), QStringLiteral("до\r\n|end|\r\n\r\nпосле")},
                                              {int(kCafe), QStringLiteral("5\r\n|end| ")}}) {
        CatalogFixture::exec(user(), "INSERT INTO baseOpis (IDF, MyOpis) VALUES (:a, :b)", {id, text});
    }
    const auto before = stored();
    exportPath = temp.path() + "/markers";
    own->N16Click();
    CatalogFixture::exec(user(), "DELETE FROM baseOpis");
    importPath = exportPath + ".ops";
    own->N17Click();
    // The texts come back exactly, and the export refused none of them.
    EXPECT_EQ(stored(), before);
    // Nothing refused: the only message is the import's count.
    ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();
    EXPECT_TRUE(messages[0].endsWith(QStringLiteral(": 3."))) << messages[0].toStdString();
}

// A text with a character the file's code page lacks is not exported at all: the file would give
// it back changed, and an import replaces every text.
TEST_F(OwnDescriptionsTest, ATextTheFileCannotCarryKeepsTheExportBack) {
    // ☕ has no byte in the file's code page.
    CatalogFixture::exec(user(), "INSERT INTO baseOpis (IDF, MyOpis) VALUES (:a, :b)",
                         {int(kBank), QString::fromUtf8("чай ☕")});
    exportPath = temp.path() + "/refused";
    own->N16Click();
    // No file is written at all, and the message names the refused firm by its id.
    EXPECT_FALSE(QFile::exists(exportPath + ".ops"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(lang.value(u"ops_no_cp")));
    EXPECT_TRUE(messages[0].contains(QString::number(kBank)));
}

// The editor keeps a text the exchange file could not give back, and says why.
TEST_F(OwnDescriptionsTest, TheEditorRefusesTextsTheFileCannotCarry) {
    listFirms();
    const auto before = stored();
    struct Case {
        const char* Text;
        const char16_t* Key;
    };
    // One text with a line exactly |end| and one with a character outside the code page, each with
    // the message key it must raise.
    for (const Case& c : {Case{"первая\n|end|\nвторая", u"end_no_ac"}, Case{"чай ☕", u"sym_no_cp"}}) {
        messages.clear();
        edit(*lists->CatalogTable, kBank);
        own->Memo1->setPlainText(QString::fromUtf8(c.Text));
        own->Button3Click();
        EXPECT_EQ(messages, QStringList{lang.value(c.Key)}) << c.Text;
        EXPECT_FALSE(lang.value(c.Key).isEmpty());
        // The panel stays open and baseOpis is unchanged; Button5 closes the panel before the next
        // case.
        EXPECT_TRUE(own->Panel_TextZam->isVisible());
        EXPECT_EQ(stored(), before);
        own->Button5Click();
    }
    // A line that only looks like it is fine.
    edit(*lists->CatalogTable, kBank);
    // The leading blank makes the line differ from the end line, so the text is saved and the
    // panel closes.
    own->Memo1->setPlainText(QStringLiteral(" |end|"));
    own->Button3Click();
    EXPECT_FALSE(own->Panel_TextZam->isVisible());
}

TEST_F(OwnDescriptionsTest, AllFirmsWithADescriptionWhenThereIsNoneSaySoInOneRow) {
    // With no texts the list shows one notice row and counts no firm.
    CatalogFixture::exec(user(), "DELETE FROM baseOpis");
    own->Button_AllFirmOpisClick();
    ASSERT_EQ(lists->CatalogTable->count(), 1);
    EXPECT_TRUE(lists->CatalogTable->isNoticeRow(0));
    EXPECT_EQ(lists->CatalogTable->firmCount(), 0);
    EXPECT_EQ(lists->CatalogTable->row(0).Content.plainText(), lang.value(u"opis_none"));
}

// The editor's caption and the refused character's message in both languages.
TEST(OwnDescriptionTexts, SayTheRightThingsInBothLanguages) {
    // Each language file in the program's DataA folder is loaded into a fresh message table.
    for (const char* file : {"rus.ini", "ukr.ini"}) {
        TLangMessages messages;
        LanguageTargets language;
        language.messages = &messages;
        ASSERT_TRUE(
            applyLanguageFile(QStringLiteral(QUELTO_PROGRAM_DIR "/DataA/") + QLatin1String(file), language));
        // The apostrophe message must contain an apostrophe and no | character.
        EXPECT_TRUE(messages.value(u"sym_no_ac").contains(u'\'')) << file;
        EXPECT_FALSE(messages.value(u"sym_no_ac").contains(u'|')) << file;
        for (const char16_t* key :
             {u"end_no_ac", u"sym_no_cp", u"ops_no_cp", u"opis_none", u"memo_end_no_ac"}) {
            EXPECT_FALSE(messages.value(key).isEmpty()) << file;
        }
        // The editor's label, not the options window's scale.
        const QString caption = IniFile(QStringLiteral(QUELTO_PROGRAM_DIR "/DataA/") + QLatin1String(file))
                                    .readString(u"Panels", u"p18", QString());
        // Panels' p18 must be the editor's caption, containing опис, and not a scale label.
        EXPECT_TRUE(caption.contains(QStringLiteral("опис"))) << file;
        EXPECT_FALSE(caption.contains(QStringLiteral("Масштаб"))) << file;
    }
}
