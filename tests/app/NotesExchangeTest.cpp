// The notes exchange file through the main window: the export of the menu and the tab, the import
// through the dialog and without it, with the decisions a file's form and damage lead to.
#include "NotesFixture.h"

#include "app/MainMenu.h"
#include "catalog/FirmList.h"
#include "mapui/NoteExchangeFile.h"
#include "mapui/NoteMessages.h"
#include "mapui/NoteStore.h"
#include "platform/Cp1251.h"

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using CatalogFixture::exec;

// Fixture for the exchange tests. Each test starts with both note tables empty, so the only groups
// and notes are the ones it adds. Every confirmation question is recorded in `questions` and
// answered with `answer`.
class NotesExchange : public Notes {
protected:
    // The tables are cleared only after Notes::SetUp has opened the module's user database.
    // Confirm is swapped for a lambda so no modal question blocks the test. `answer` is read each
    // time a question is asked, so a test can change it before importing.
    void SetUp() override {
        Notes::SetUp();
        exec(user(), "DELETE FROM Zametka");
        exec(user(), "DELETE FROM Group_zametka");
        page().Confirm = [this](const QString& text) {
            questions << text;
            return answer;
        };
    }
    // Unlike the fixture's addNote, this takes the note's text and always stores ID_object 0. The
    // map object is then made when the notes are loaded.
    void note(int id, int group, int x, int y, const QString& title, const QString& text,
              const QString& image, int scale) {
        exec(user(),
             "INSERT INTO Zametka (ID, ID_group, ID_object, X, Y, Title, Text, Image, Scale) "
             "VALUES (:a, :b, 0, :d, :e, :f, :g, :h, :i)",
             {id, group, x, y, title, text, image, scale});
    }
    // Every file lives under the fixture's temporary directory.
    QString path(const QString& name) const { return temp.path() + u'/' + name; }
    // Stubs the save dialog to return `file`, then exports through menu item N8. Returns the bytes
    // of exactly that path, or an empty array when it was not written. Tests use the empty array
    // to show a refused export.
    QByteArray exportFile(const QString& file) {
        page().SaveDialog_ExportZametkaMap = [file] { return file; };
        form->mainMenu().N8->trigger();
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The ASSERT ends only this helper when it fails, not the calling test, so the test goes on
    // and fails at its own checks.
    void writeFile(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Imports through the tab's Button11, with the open dialog stubbed to return `file`.
    void importByDialog(const QString& file) {
        page().OpenDialog_ImportZametkaMap = [file] { return file; };
        page().Button11->click();
    }
    // The storage classes of the coordinates: whole numbers, never text.
    QString typeOfX() { return dbText("SELECT group_concat(DISTINCT typeof(X) || typeof(Y)) FROM Zametka"); }
    // The table name is pasted straight into the SQL, so only fixed names are passed.
    int count(const char* table) { return dbInt(QStringLiteral("SELECT count(*) FROM ") + table); }

    // The text of every question put through Confirm, in the order asked.
    QStringList questions;
    // The reply Confirm gives; true unless a test changes it.
    bool answer = true;
};

// The groups are inserted as 2 then 1, and their notes as 5, 7, 3. The file lists group 1's notes
// 3 and 7 first, then group 2's note 5. This shows the order is by group id, then note id, not by
// insertion.
TEST_F(NotesExchange, ExportWritesTheGoldenFileByGroupIdThenNoteId) {
    addGroup(2, QStringLiteral("Работа"), 0);
    addGroup(1, QStringLiteral("Кафе д'Артаньян"), 1);
    // The text mixes LF and CRLF breaks. The golden file expects each piece on its own CRLF line.
    note(5, 2, 100, 200, QStringLiteral("Офис"), QStringLiteral("строка 1\nстрока 2\r\nстрока 3"),
         QStringLiteral("ZAM2.BMP"), 0);
    note(7, 1, 30, 40, QStringLiteral("Кофе"), QStringLiteral("коротко"), QStringLiteral("ZAM3.BMP"), 0);
    // Empty text still writes one empty line between the memo markers.
    note(3, 1, -5, 7, QStringLiteral("Встреча у д'Артаньяна"), QString(), QStringLiteral("ZAM1.BMP"), 1);
    // The page is reloaded after the direct inserts so the export sees these rows.
    form->LoadModuleNotes();
    // Without an extension the file gets the exchange file's own.
    const QByteArray file = exportFile(path("notes"));
    EXPECT_FALSE(QFile::exists(path("notes")));
    QFile written(path("notes.zam"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The four marker lines frame each block and its memo text.
    const QString start = QStringLiteral("-=-=-=-=-=-=-=-=-=-=-#Start_Save_Data#-=-=-=-=-=-=-=-=-=-=-");
    const QString memo = QStringLiteral("-=-=-=-=-=-=-=-=-=-=-#Memo_Start_Text#-=-=-=-=-=-=-=-=-=-=-");
    const QString memoEnd = QStringLiteral("-=-=-=-=-=-=-=-=-=-=-#Memo_End_Text#-=-=-=-=-=-=-=-=-=-=-");
    const QString end = QStringLiteral("-=-=-=-=-=-=-=-=-=-=-#End_Save_Data#-=-=-=-=-=-=-=-=-=-=-");
    const QString kafe = QStringLiteral("Кафе д'Артаньян");
    // The first line is the owning module's name, written once. Each block then holds: start
    // marker, group id, group name, filter, X, Y, title, memo, image, scale, end marker.
    const QStringList lines{QStringLiteral("Город"),
                            start,
                            "1",
                            kafe,
                            "1",
                            "-5",
                            "7",
                            QStringLiteral("Встреча у д'Артаньяна"),
                            memo,
                            "",
                            memoEnd,
                            "ZAM1.BMP",
                            "1",
                            end,
                            start,
                            "1",
                            kafe,
                            "1",
                            "30",
                            "40",
                            QStringLiteral("Кофе"),
                            memo,
                            QStringLiteral("коротко"),
                            memoEnd,
                            "ZAM3.BMP",
                            "0",
                            end,
                            start,
                            "2",
                            QStringLiteral("Работа"),
                            "0",
                            "100",
                            "200",
                            QStringLiteral("Офис"),
                            memo,
                            QStringLiteral("строка 1"),
                            QStringLiteral("строка 2"),
                            QStringLiteral("строка 3"),
                            memoEnd,
                            "ZAM2.BMP",
                            "0",
                            end};
    // The whole file is CP1251 with CRLF after every line, the last one included.
    const QByteArray golden = Cp1251::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    EXPECT_EQ(written.readAll(), golden);
    // A successful export shows no message at all.
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// A group with no notes gives nothing to export. The tab's Button10 writes no file and shows
// exactly one message.
TEST_F(NotesExchange, AModuleWithoutNotesWritesNoFileAndSaysSo) {
    addGroup(1, QStringLiteral("Пустая"), 0);
    form->LoadModuleNotes();
    // The tab button uses the same save-dialog hook as the menu item.
    page().SaveDialog_ExportZametkaMap = [this] { return path("none.zam"); };
    page().Button10->click();
    EXPECT_FALSE(QFile::exists(path("none.zam")));
    EXPECT_EQ(messages.size(), 1);
}

// A stored note the file cannot carry keeps the whole export back, and says which.
TEST_F(NotesExchange, ANoteTheFileCannotCarryKeepsTheExportBack) {
    addGroup(1, QStringLiteral("А"), 0);
    note(1, 1, 10, 10, QStringLiteral("целая"), QStringLiteral("текст"), QStringLiteral("ZAM1.BMP"), 0);
    // The second note's text holds the memo end marker on a line of its own, which would close its
    // memo early when the file is read back.
    note(2, 1, 20, 20, QStringLiteral("с концом"), QStringLiteral("а\r\n#Memo_End_Text#\r\nб"),
         QStringLiteral("ZAM1.BMP"), 0);
    form->LoadModuleNotes();
    // The refusal is whole: the valid note "целая" is not written either.
    EXPECT_TRUE(exportFile(path("refused.zam")).isEmpty());
    EXPECT_FALSE(QFile::exists(path("refused.zam")));
    ASSERT_EQ(messages.size(), 1);
    // The one message starts with the zam_no_cp text and names only the offending note's title.
    EXPECT_TRUE(messages[0].startsWith(form->Session.LangMessages.value(u"zam_no_cp")));
    EXPECT_TRUE(messages[0].contains(QStringLiteral("с концом")));
    EXPECT_FALSE(messages[0].contains(QStringLiteral("целая")));
}

// Group 4 is hidden (filter 1) and group 6 is shown. The exported file is then read back into the
// emptied tables.
TEST_F(NotesExchange, ARoundTripIntoAnEmptyDatabaseKeepsEveryFieldAndJoinsTextLinesByCarriageReturns) {
    addGroup(4, QStringLiteral("Дом"), 1);
    addGroup(6, QStringLiteral("Д'Арт"), 0);
    note(2, 4, 11, 12, QStringLiteral("Первая"), QStringLiteral("раз\r\nдва\r\nтри"),
         QStringLiteral("ZAM4.BMP"), 1);
    note(9, 6, -1, 99, QStringLiteral("Вторая"), QString(), QStringLiteral("ZAM1.BMP"), 0);
    form->LoadModuleNotes();
    exportFile(path("trip.zam"));
    exec(user(), "DELETE FROM Zametka");
    exec(user(), "DELETE FROM Group_zametka");
    // Reloaded after the deletes so the page no longer holds the removed rows before importing.
    form->LoadModuleNotes();
    importByDialog(path("trip.zam"));
    // The count in the message is the 2 notes added.
    EXPECT_EQ(messages, QStringList{NoteMessages::Imported(form->Session.LangMessages, path("trip.zam"), 2)});
    EXPECT_EQ(dbText("SELECT group_concat(ID || ':' || Name || ':' || Filter, ',') FROM "
                     "(SELECT * FROM Group_zametka ORDER BY ID)"),
              QStringLiteral("4:Дом:1,10:Д'Арт:0"));
    // A new group: the file's id plus the largest; a note: the largest before the import plus its
    // count among the notes inserted.
    EXPECT_EQ(
        dbText("SELECT group_concat(ID || ':' || ID_group || ':' || X || ':' || Y || ':' || Title || ':' || "
               "Image || ':' || Scale, ',') FROM (SELECT * FROM Zametka ORDER BY ID)"),
        QStringLiteral("1:4:11:12:Первая:ZAM4.BMP:1,2:10:-1:99:Вторая:ZAM1.BMP:0"));
    // The CRLF breaks of the file come back joined by lone CR characters.
    EXPECT_EQ(dbText("SELECT Text FROM Zametka WHERE ID = 1"), QStringLiteral("раз\rдва\rтри"));
    // The empty text of note 9 comes back empty.
    EXPECT_EQ(dbText("SELECT Text FROM Zametka WHERE ID = 2"), QString());
    // X and Y are stored with integer storage class, so values parsed from the file are not kept
    // as text.
    EXPECT_EQ(typeOfX(), QStringLiteral("integerinteger"));
    // The shown group's note is on the map, the hidden one's is not.
    EXPECT_EQ(markers().size(), 1u);
    // Both groups are listed, the hidden one included, even though only one marker is shown.
    EXPECT_EQ(page().ZametkaTable->count(), 2);
}

// Two notes of the group "Импорт" as another installation wrote them.
TNoteExchangeBlock fileNote(const QString& title, const QString& group = QStringLiteral("Импорт")) {
    // Every block shares group id 3 and one name, so the groups merge on import unless a test
    // passes another name. Scale is left at its default.
    TNoteExchangeBlock b;
    b.GroupId = 3;
    b.GroupName = group;
    b.X = 120;
    b.Y = 130;
    b.Title = title;
    b.Text = QStringLiteral("текст");
    b.Image = QStringLiteral("ZAM1.BMP");
    return b;
}

// Splitting on LF keeps each line's trailing CR, so a replacement gets a CR appended to stay a
// CRLF line. A null `with` (QByteArray(), unlike "") deletes the line instead. For example,
// replaceLine(file, 0, QByteArray()) drops the module line.
QByteArray replaceLine(const QByteArray& file, int line, const QByteArray& with) {
    QList<QByteArray> lines = file.split('\n');
    lines[line] = with.isNull() ? QByteArray() : with + '\r';
    if (with.isNull()) {
        lines.removeAt(line);
    }
    return lines.join('\n');
}

// OtherModule names another module. Older drops the module line. BrokenSecondBlock spoils the
// second block's start line. TextForX puts letters into the first block's X.
enum class Shape { ThisModule, OtherModule, Older, BrokenSecondBlock, TextForX };

// One row of the decision table checked by the parameterised test below.
struct ImportCase {
    const char* name;
    Shape shape;
    bool answer;
    int notes;  // notes stored after the import
    bool asked; // the older form's question was put
    // The message shown: "", "imported" (the count of notes added), "file_err" (by key, then the
    // count) or a text of its own.
    const char* said;
};

// Parameterised over ImportCase, with the exchange fixture's setup.
class NotesImportDecisions : public NotesExchange, public ::testing::WithParamInterface<ImportCase> {};

// Each case writes a two-note file, damages it according to `shape`, and imports it through the
// dialog.
TEST_P(NotesImportDecisions, TheFormAndDamageOfAFileDecideWhatIsStored) {
    const ImportCase& c = GetParam();
    // Only OtherModule writes a module name other than the loaded module's own.
    const QString owner = c.shape == Shape::OtherModule ? QStringLiteral("Село") : module.Name();
    QByteArray file = NoteExchangeFile::Write(
        owner, {fileNote(QStringLiteral("первая")), fileNote(QStringLiteral("вторая"))});
    // Lines: 0 the module, 1 a start line, 2 group id, 3 name, 4 filter, 5 X; the second block starts at 14.
    if (c.shape == Shape::Older) {
        // Without the module line the file starts at a start marker. This is the older form, which
        // makes the import ask before loading.
        file = replaceLine(file, 0, QByteArray());
    } else if (c.shape == Shape::BrokenSecondBlock) {
        file = replaceLine(file, 14, "ничего");
    } else if (c.shape == Shape::TextForX) {
        file = replaceLine(file, 5, "12a");
    }
    writeFile(path("in.zam"), file);
    form->LoadModuleNotes();
    // Set before the import, because Confirm reads `answer` only when the question is put.
    answer = c.answer;
    importByDialog(path("in.zam"));
    EXPECT_EQ(count("Zametka"), c.notes);
    EXPECT_EQ(questions.size(), c.asked ? 1 : 0);
    if (c.asked) {
        EXPECT_EQ(questions.value(0),
                  QStringLiteral(
                      "Старый формат. Возможно заметки относятся к другому городу\rВсе равно загрузить?"));
    }
    const QString said = QString::fromUtf8(c.said);
    const QString imported = NoteMessages::Imported(form->Session.LangMessages, path("in.zam"), c.notes);
    // Maps `said` to the expected messages: none; the imported text; file_err, a newline, then the
    // imported text with the stored count; or the literal text itself.
    EXPECT_EQ(messages, said.isEmpty()       ? QStringList()
                        : said == "imported" ? QStringList{imported}
                        : said == "file_err"
                            ? QStringList{form->Session.LangMessages.value(u"file_err") + '\n' + imported}
                            : QStringList{said});
    // What was stored is on the map and in the list at once.
    EXPECT_EQ(int(markers().size()), c.notes);
    // All notes of a file share the group "Импорт", so the list has one row when any were stored.
    EXPECT_EQ(page().ZametkaTable->count(), c.notes > 0 ? 1 : 0);
    // With no rows, group_concat yields NULL, which reads back as an empty string.
    EXPECT_EQ(typeOfX(), c.notes > 0 ? QStringLiteral("integerinteger") : QString());
}

// The last lambda names each instance after its case's `name`.
INSTANTIATE_TEST_SUITE_P(
    Files, NotesImportDecisions,
    ::testing::Values(ImportCase{"this_module", Shape::ThisModule, true, 2, false, "imported"},
                      ImportCase{"other_module", Shape::OtherModule, true, 0, false, "Не тот город!"},
                      ImportCase{"older_form_yes", Shape::Older, true, 2, true, "imported"},
                      ImportCase{"older_form_no", Shape::Older, false, 0, true, ""},
                      ImportCase{"broken_second_block", Shape::BrokenSecondBlock, true, 1, false, "file_err"},
                      ImportCase{"text_for_x", Shape::TextForX, true, 0, false, "file_err"}),
    [](const ::testing::TestParamInfo<ImportCase>& info) { return std::string(info.param.name); });

// The loader's ImportZametkaFile adds a file's notes only once and stays silent. The dialog path
// adds them again on every import.
TEST_F(NotesExchange, TheLoadersImportAddsNothingTwiceWhileTheDialogsImportDoubles) {
    writeFile(path("two.zam"), NoteExchangeFile::Write(module.Name(), {fileNote(QStringLiteral("а")),
                                                                       fileNote(QStringLiteral("б"))}));
    form->LoadModuleNotes();
    EXPECT_TRUE(form->ImportZametkaFile(path("two.zam")));
    EXPECT_TRUE(form->ImportZametkaFile(path("two.zam")));
    // Two reads by the loader leave only the first read's two notes.
    EXPECT_EQ(count("Zametka"), 2);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString(); // the loader's says nothing
    importByDialog(path("two.zam"));
    importByDialog(path("two.zam"));
    // 2 from the loader plus 2 for each of the two dialog imports gives 6.
    EXPECT_EQ(count("Zametka"), 6);
    // The group is matched by name each time, so there is still only one.
    EXPECT_EQ(count("Group_zametka"), 1);
    EXPECT_EQ(messages,
              QStringList(2, NoteMessages::Imported(form->Session.LangMessages, path("two.zam"), 2)));
    messages.clear();
    // The loader returns false for a file it cannot open, and this is its only case that shows a
    // message.
    EXPECT_FALSE(form->ImportZametkaFile(path("missing.zam")));
    EXPECT_EQ(messages.size(), 1);
}

// "РАБОТА" matches the stored "Работа" in spite of the different case. The blanks around "  Дача "
// are dropped, so both "Дача" notes share one new group.
TEST_F(NotesExchange, AGroupOfAnExistingNameIsReusedAndBlanksAroundANameMakeNoSecondGroup) {
    addGroup(9, QStringLiteral("Работа"), 0);
    writeFile(
        path("groups.zam"),
        NoteExchangeFile::Write(module.Name(), {fileNote(QStringLiteral("а"), QStringLiteral("РАБОТА")),
                                                fileNote(QStringLiteral("б"), QStringLiteral("  Дача ")),
                                                fileNote(QStringLiteral("в"), QStringLiteral("  Дача "))}));
    form->LoadModuleNotes();
    importByDialog(path("groups.zam"));
    EXPECT_EQ(messages,
              QStringList{NoteMessages::Imported(form->Session.LangMessages, path("groups.zam"), 3)});
    // The existing group 9 is reused and no group is made for "РАБОТА".
    EXPECT_EQ(dbInt("SELECT ID_group FROM Zametka WHERE Title = 'а'"), 9);
    // A new group: the file's id plus the largest one.
    EXPECT_EQ(
        dbText("SELECT group_concat(ID || ':' || Name, ',') FROM (SELECT * FROM Group_zametka ORDER BY ID)"),
        QStringLiteral("9:Работа,12:Дача"));
    // The group id is the file's 3 plus the largest existing 9, which gives 12.
    EXPECT_EQ(dbInt("SELECT count(*) FROM Zametka WHERE ID_group = 12"), 2);
}

// A file body that holds no note block at all.
struct GarbageCase {
    const char* name;
    QByteArray bytes;
};

class NotesGarbage : public NotesExchange, public ::testing::WithParamInterface<GarbageCase> {};

// Each garbage file is tried through both import paths. Each path shows the NoNotes message and
// leaves the existing group and note untouched.
TEST_P(NotesGarbage, AFileWithoutANoteIsNamedAndNothingIsStored) {
    addGroup(1, QStringLiteral("Своя"), 0);
    note(1, 1, 10, 20, QStringLiteral("была"), QStringLiteral("т"), QStringLiteral("ZAM1.BMP"), 0);
    writeFile(path("junk.zam"), GetParam().bytes);
    form->LoadModuleNotes();
    for (const bool dialog : {true, false}) {
        messages.clear();
        if (dialog) {
            importByDialog(path("junk.zam"));
        } else {
            // The loader still returns true here: the file was read, and the user was told there
            // were no notes.
            EXPECT_TRUE(form->ImportZametkaFile(path("junk.zam"))); // read, told, not tried again
        }
        EXPECT_EQ(messages, QStringList{NoteMessages::NoNotes(form->Session.LangMessages, path("junk.zam"))});
        EXPECT_EQ(count("Zametka"), 1);
        EXPECT_EQ(count("Group_zametka"), 1);
    }
}

// Binary passes its length, 9, so the embedded NUL byte is kept. ModuleLineOnly holds a module
// line with no blocks.
INSTANTIATE_TEST_SUITE_P(Files, NotesGarbage,
                         ::testing::Values(GarbageCase{"Empty", QByteArray()},
                                           GarbageCase{"Binary", QByteArray("\x89PNG\r\n\x1a\0\x01", 9)},
                                           GarbageCase{"OneLine", "just some words"},
                                           GarbageCase{"TextWithoutMarkers",
                                                       "first line\r\nsecond\r\nthird\r\n"},
                                           GarbageCase{"ModuleLineOnly", Cp1251::encode(u"Тестовый\r\n")}),
                         [](const auto& info) { return std::string(info.param.name); });

// The existing note sits two below TNoteStore::kLargestId. The expectation below shows that id is
// 2147483647.
TEST_F(NotesExchange, AnImportPastTheLargestIdIsRefusedWholeWithItsReason) {
    addGroup(1, QStringLiteral("Импорт"), 0);
    note(TNoteStore::kLargestId - 2, 1, 1, 1, QStringLiteral("верхняя"), QString(),
         QStringLiteral("ZAM1.BMP"), 0);
    std::vector<TNoteExchangeBlock> blocks;
    // Five new notes would need ids past the largest, so the whole file is refused.
    for (int i = 0; i < 5; ++i) {
        blocks.push_back(fileNote(QString::number(i)));
    }
    writeFile(path("five.zam"), NoteExchangeFile::Write(module.Name(), blocks));
    form->LoadModuleNotes();
    importByDialog(path("five.zam"));
    // Refused whole: not even the notes that would fit are stored.
    EXPECT_EQ(count("Zametka"), 1);
    EXPECT_EQ(messages, QStringList{NoteMessages::IdsExhausted(form->Session.LangMessages)});
    // Two fit: they get the two ids left.
    blocks.resize(2);
    writeFile(path("two.zam"), NoteExchangeFile::Write(module.Name(), blocks));
    importByDialog(path("two.zam"));
    EXPECT_EQ(dbText("SELECT group_concat(ID) FROM (SELECT ID FROM Zametka ORDER BY ID)"),
              QStringLiteral("2147483645,2147483646,2147483647"));
}

// Imports 100,000 notes straight through TNoteStore, without the dialog, to check that the ids
// stay unique and consecutive.
TEST_F(NotesExchange, AHundredThousandNotesAreImportedWithIdsOneByOne) {
    addGroup(1, QStringLiteral("Старая"), 0);
    note(40, 1, 1, 1, QStringLiteral("была"), QString(), QStringLiteral("ZAM1.BMP"), 0);
    std::vector<TNoteExchangeBlock> blocks(100'000, fileNote(QStringLiteral("н")));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        blocks[i].Title = QString::number(i);
        // Group ids 1 to 3 repeat; their names repeat in step, as "Группа 0" to "Группа 2".
        blocks[i].GroupId = 1 + int(i % 3);
        blocks[i].GroupName = QStringLiteral("Группа %1").arg(i % 3);
    }
    // The store works on the fixture's user connection, the same one the page uses.
    TNoteStore store(&user());
    const TNoteImportOutcome outcome = store.importBlocks(blocks, false);
    ASSERT_TRUE(outcome.Ok) << store.errorString().toStdString();
    EXPECT_EQ(outcome.Inserted, 100'000);
    EXPECT_EQ(count("Zametka"), 100'001);
    EXPECT_EQ(dbInt("SELECT count(DISTINCT ID) FROM Zametka"), 100'001);
    // The ids run on from the existing 40, so the last one is 40 + 100,000 = 100,040.
    EXPECT_EQ(dbInt("SELECT max(ID) FROM Zametka"), 40 + 100'000);
    // Each note under its own group, the groups made once with the file's id plus the largest.
    EXPECT_EQ(
        dbText("SELECT group_concat(ID || ':' || Name, ',') FROM (SELECT * FROM Group_zametka ORDER BY ID)"),
        QStringLiteral("1:Старая,2:Группа 0,4:Группа 1,7:Группа 2"));
    // The title holds i, so i % 3 must match the group name's digit for every note.
    EXPECT_EQ(dbInt("SELECT count(*) FROM Zametka AS z JOIN Group_zametka AS g ON g.ID = z.ID_group "
                    "WHERE g.Name = 'Группа ' || (CAST(z.Title AS INTEGER) % 3)"),
              100'000);
}

TEST_F(NotesExchange, AnOverlongNoteTextIsRefusedInTheFileAndInThePanel) {
    TNoteExchangeBlock big = fileNote(QStringLiteral("большая"));
    // The text is one character longer than TNoteStore::kLargestText.
    big.Text = QString(TNoteStore::kLargestText + 1, u'ж');
    writeFile(path("big.zam"),
              NoteExchangeFile::Write(module.Name(), {fileNote(QStringLiteral("малая")), big}));
    form->LoadModuleNotes();
    importByDialog(path("big.zam"));
    // The small note before it is not kept either; the refusal is whole.
    EXPECT_EQ(count("Zametka"), 0);
    EXPECT_EQ(messages, QStringList{NoteMessages::TextTooLong(form->Session.LangMessages)});

    TNoteStore store(&user());
    addGroup(1, QStringLiteral("Своя"), 0);
    TNote n;
    n.GroupId = 1;
    n.Title = QStringLiteral("край");
    // A text of exactly kLargestText is accepted.
    n.Text = QString(TNoteStore::kLargestText, u'ж');
    EXPECT_TRUE(store.insertNote(n));
    n.Text += u'ж';
    // The same limit holds on update. The stored text keeps its earlier length.
    EXPECT_FALSE(store.updateNote(n));
    EXPECT_EQ(store.failure(), TNoteFailure::TextTooLong);
    EXPECT_EQ(dbInt("SELECT length(Text) FROM Zametka"), TNoteStore::kLargestText);
}

// Menu items N8 (export) and N9 (import) are enabled even before the notes are loaded.
TEST_F(NotesExchange, TheMenuItemsAndTheTabButtonsAreThere) {
    EXPECT_TRUE(form->mainMenu().N8->isEnabled());
    EXPECT_TRUE(form->mainMenu().N9->isEnabled());
    form->LoadModuleNotes();
    EXPECT_TRUE(page().Button10->isEnabled());
    EXPECT_EQ(page().Button11->text(), QStringLiteral("Импорт заметок"));
    int asked = 0;
    // The stubbed dialog returns an empty path, so the import is abandoned. `asked` shows N9
    // reached the same open dialog as the tab's button.
    page().OpenDialog_ImportZametkaMap = [&asked] {
        ++asked;
        return QString();
    };
    form->mainMenu().N9->trigger();
    EXPECT_EQ(asked, 1);
}

} // namespace
