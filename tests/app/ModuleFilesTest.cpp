// The enciphered map and rubric trees of a module, read into the main window.
#include "app/AppSettings.h"
#include "app/FormMain.h"
#include "catalog/RubricTree.h"
#include "map/Plentor.h"
#include "platform/Cp1251.h"
#include "platform/DataCipher.h"
#include "platform/ZipFixture.h"

#include "ModalAnswerer.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class ModuleFiles : public ::testing::Test {
protected:
    ModuleFiles() {
        // Stands in for the control's reader: it keeps each byte array handed to it and returns
        // mapReadable, so a test can see what DecryptMap passes on and can make it refuse.
        form.ReadMapStream = [this](const QByteArray& bytes) {
            handed.append(bytes);
            return mapReadable;
        };
    }
    QString write(const QString& name, const QByteArray& plain,
                  const QString& phrase = AppSettings::kModuleFilePhrase) {
        // Writes `plain` enciphered with `phrase`, by default the program's module-file phrase.
        // EXPECT rather than ASSERT is used because the function returns a value.
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(DataCipher::crypt(plain, phrase));
        return path;
    }

    // One line object on the map, so a test can check that a failed load removes it.
    void addObject() {
        form.Map->SetInstrument(iLine);
        form.Map->AppendObject();
        form.Map->SetPixel(0, 1, 1);
        form.Map->SetPixel(1, 50, 40);
        form.Map->PostObject();
        ASSERT_EQ(form.Map->ObjectCount(), 1);
    }

    // A 13-byte header followed by 3000 bytes cycling through 0 to 250, 3013 bytes in all.
    static QByteArray mapFile() {
        QByteArray bytes("QOB map file ");
        for (int i = 0; i < 3000; ++i) {
            bytes += char(i % 251);
        }
        return bytes;
    }

    // The map entry "DummyFileName" lies between a text entry and "DummyFileName.bak"; the first
    // test expects exactly mapFile() to be handed on, so the reader has to pick the entry by its
    // exact name.
    static QByteArray archive() {
        return ZipFixture::build({{"notes.txt", "not the map", false, {}, {}},
                                  {"DummyFileName", mapFile(), true, {}, {}},
                                  {"DummyFileName.bak", "older", false, {}, {}}});
    }

    QTemporaryDir dir;
    TFormMain form;
    QList<QByteArray> handed;
    bool mapReadable = true;
};

} // namespace

TEST_F(ModuleFiles, MapFileReachesTheControlAndMovesTheProgressBar) {
    // The load screen's bar, moved as the loader moves it.
    QProgressBar bar;
    // The bar starts at 15 so that ending at 40 shows the callback moved it.
    bar.setValue(15);
    ModalAnswerer boxes;
    EXPECT_EQ(form.DecryptMap(write("city.qem", archive()), [&bar](int position) { bar.setValue(position); }),
              TModuleFileResult::Loaded);
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed.front(), mapFile());
    // 40 is the bar position the loader reports last.
    EXPECT_EQ(bar.value(), 40);
    EXPECT_TRUE(boxes.texts().isEmpty());
}

struct BrokenMap {
    const char* description;
    // The switch in the test below builds one broken file for each code.
    int kind; // 0 missing, 1 wrong phrase, 2 no entry, 3 truncated, 4 not an archive
};

class ModuleFilesBrokenMap : public ModuleFiles, public ::testing::WithParamInterface<BrokenMap> {};

TEST_P(ModuleFilesBrokenMap, ShowsTheReadErrorAndClearsTheOldMap) {
    addObject();
    QString path;
    switch (GetParam().kind) {
    case 0:
        path = dir.filePath("missing.qem");
        break;
    case 1:
        // The archive is enciphered with a different phrase, so it fails to decipher.
        path = write("city.qem", archive(), QStringLiteral("503917247"));
        break;
    case 2:
        path = write("city.qem", ZipFixture::build({{"Other", mapFile(), true, {}, {}}}));
        break;
    case 3:
        // The archive is cut short by 30 bytes.
        path = write("city.qem", archive().left(archive().size() - 30));
        break;
    default:
        // 5000 bytes that are no archive at all.
        path = write("city.qem", QByteArray(5000, 'x'));
        break;
    }
    ModalAnswerer boxes;
    // Every broken case has to give the same ReadError result and the same single message.
    EXPECT_EQ(form.DecryptMap(path), TModuleFileResult::ReadError) << GetParam().description;
    // The message names the file it could not read.
    EXPECT_EQ(boxes.texts(),
              QStringList{QStringLiteral("Ошибка чтения файла ") + QDir::toNativeSeparators(path)});
    EXPECT_EQ(boxes.icons().value(0), QMessageBox::Critical);
    // The earlier map is removed even though nothing was read, and the control's reader is never
    // called.
    EXPECT_EQ(form.Map->ObjectCount(), 0);
    EXPECT_TRUE(handed.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, ModuleFilesBrokenMap,
                         ::testing::Values(BrokenMap{"missing file", 0}, BrokenMap{"wrong phrase", 1},
                                           BrokenMap{"no map entry", 2}, BrokenMap{"truncated archive", 3},
                                           BrokenMap{"not an archive", 4}));

TEST_F(ModuleFiles, MapTheControlCannotReadClearsItWithoutAMessage) {
    addObject();
    // The reader now refuses the bytes: the result is FormatError with no message box, and the map
    // is still cleared.
    mapReadable = false;
    ModalAnswerer boxes;
    EXPECT_EQ(form.DecryptMap(write("city.qem", archive())), TModuleFileResult::FormatError);
    EXPECT_EQ(form.Map->ObjectCount(), 0);
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(ModuleFiles, RubricTreesLoadFromCp1251TreeText) {
    // Loading the first tree resets BoldNode to 0, and loading the second leaves it at 3, as the
    // checks below show.
    form.rubricTree().BoldNode = 7;
    // Tabs give the depth and CRLF ends each line: Автомобили and Банки are the two top-level
    // nodes, and Шиномонтаж lies two levels under Автомобили.
    const QString text = QStringLiteral("Автомобили\r\n\tАвтосервисы\r\n\t\tШиномонтаж\r\nБанки\r\n");
    EXPECT_EQ(form.DecryptSuperTree1(write("city.qth", Cp1251::encode(text))), TModuleFileResult::Loaded);
    EXPECT_EQ(form.rubricTree().BoldNode, 0);
    ASSERT_EQ(form.TreeView1->topLevelItemCount(), 2);
    EXPECT_EQ(form.TreeView1->topLevelItem(0)->child(0)->child(0)->text(0), QStringLiteral("Шиномонтаж"));

    form.rubricTree().BoldNode = 3;
    const QString ids = QStringLiteral("Автомобили #1\r\n\tАвтосервисы #12\r\n");
    EXPECT_EQ(form.DecryptSuperTree2(write("city.qtb", Cp1251::encode(ids))), TModuleFileResult::Loaded);
    EXPECT_EQ(form.rubricTree().BoldNode, 3);
    EXPECT_EQ(form.TreeView2->topLevelItem(0)->child(0)->text(0), QStringLiteral("Автосервисы #12"));
    // Loading the second tree leaves the first one as it was.
    EXPECT_EQ(form.TreeView1->topLevelItemCount(), 2);
}

TEST_F(ModuleFiles, EmptyTreeFileLeavesNoNodes) {
    ASSERT_EQ(form.DecryptSuperTree1(write("a.qth", "A\r\n\tB")), TModuleFileResult::Loaded);
    // An empty file still counts as Loaded, and it clears the nodes of the earlier load.
    EXPECT_EQ(form.DecryptSuperTree1(write("b.qth", QByteArray())), TModuleFileResult::Loaded);
    EXPECT_EQ(form.TreeView1->topLevelItemCount(), 0);
}

TEST_F(ModuleFiles, TreeErrors) {
    ASSERT_EQ(form.DecryptSuperTree2(write("a.qtb", "A\r\n\tB")), TModuleFileResult::Loaded);
    ModalAnswerer boxes;
    // A missing file gives ReadError with one message and keeps the tree loaded before.
    EXPECT_EQ(form.DecryptSuperTree2(dir.filePath("missing.qtb")), TModuleFileResult::ReadError);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Ошибка чтения файла ") +
                                         QDir::toNativeSeparators(dir.filePath("missing.qtb"))});
    // Nothing read, nothing replaced.
    EXPECT_EQ(form.TreeView2->topLevelItemCount(), 1);

    // Jumping from depth 0 to depth 3 is a FormatError. The message count stays at 1, so no box is
    // shown for it.
    EXPECT_EQ(form.DecryptSuperTree2(write("bad.qtb", "A\r\n\t\t\tB")), TModuleFileResult::FormatError);
    EXPECT_EQ(boxes.texts().size(), 1);
}

TEST_F(ModuleFiles, TreeFileThatDeciphersToNoTreeIsDamaged) {
    ASSERT_EQ(form.DecryptSuperTree1(write("a.qth", "A\r\n\tB")), TModuleFileResult::Loaded);
    // Enciphered with another phrase: the bytes decipher to garbage, never to one garbage node.
    const QByteArray text =
        Cp1251::encode(QStringLiteral("Автомобили\r\n\tАвтосервисы\r\n\t\tШиномонтаж\r\n"));
    // Unlike a missing file, a tree that fails to decipher clears the nodes loaded before.
    EXPECT_EQ(form.DecryptSuperTree1(write("b.qth", text, QStringLiteral("503917247"))),
              TModuleFileResult::FormatError);
    EXPECT_EQ(form.TreeView1->topLevelItemCount(), 0);
}
