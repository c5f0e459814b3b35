// A program folder that cannot be written: the settings, the favourites, the module list and the
// marks of imports go to the installation's own folder below the user's folder, the user is told
// once, and every open and exit goes without an error box. The mark of the shipped notes belongs
// to the installation, and an import that failed is not tried at every load.
#include "app/CityList.h"
#include "app/CityTree.h"
#include "app/FormMenu.h"
#include "app/MainMenu.h"
#include "platform/IniFile.h"
#include "platform/SettingsPlace.h"
#include "platform/SqlQuery.h"

#include "DemoWindow.h"
#include "ModalAnswerer.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <map>

namespace {

class ReadOnlyProgramFolder : public DemoWindow {
protected:
    ReadOnlyProgramFolder() {
        const QString program = QDir::cleanPath(main.ProgramDir);
        // Nothing below the program folder takes a new file, as on a read-only medium (the tests
        // may run as the administrator, whom file modes do not stop).
        readOnly = [program](const QString& folder) {
            const QString f = QDir::cleanPath(folder);
            return f != program && !f.startsWith(program + '/');
        };
        main.CanWriteFolder = readOnly;
        main.setModuleMenu(&menu);
        menu.FormCreate();
        menu.UseLoadScreen(load);
        main.TerminateHandler = [this] { menu.done(QDialog::Rejected); };
        load.Hooks.PlaceNotes = [this] { main.LoadModuleNotes(); };
        load.Hooks.ImportNotesFile = [this](const QString& file) {
            ++imports;
            return main.ImportZametkaFile(file);
        };
    }

    // Opens the module from the menu, as a double click does, and presses "Поехали:-)".
    void openFromMenu(const QString& name) {
        QTimer press;
        QObject::connect(&press, &QTimer::timeout, [this] {
            if (load.Button_Next->isVisible()) {
                QTest::mouseClick(load.Button_Next, Qt::LeftButton);
            }
        });
        press.start(0);
        QTimer::singleShot(0, &menu, [this, name] {
            const QList<QTreeWidgetItem*> nodes = menu.TreeView1->findItems(name, Qt::MatchRecursive);
            ASSERT_EQ(nodes.size(), 1);
            menu.TreeView1->setCurrentItem(nodes.front());
            menu.TreeView1DblClick();
        });
        menu.ShowModal();
        EXPECT_FALSE(menu.LoadFailed) << messages.join('\n').toStdString();
    }

    // Every file below a folder with a digest of its bytes.
    static std::map<QString, QByteArray> contentsOf(const QString& folder) {
        std::map<QString, QByteArray> files;
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            files[file] = QCryptographicHash::hash(readAll(file), QCryptographicHash::Sha1);
        }
        return files;
    }

    QString install() const { return TSettingsPlace::InstallFolderOf(main.ProgramDir, main.UserDataDir); }
    int toldReadOnly() const {
        return int(messages.filter(QStringLiteral("доступна только для чтения")).size());
    }

    TSettingsPlace::TCanWrite readOnly;
    TFormMenu menu{main, main.Session.LangMessages};
    ModalAnswerer answerer;
    int imports = 0;
};

TEST_F(ReadOnlyProgramFolder, KeepsTheSessionInTheInstallationsFolderAndSaysSoOnce) {
    // The module's databases are on the same medium.
    data.CanWriteFile = [](const QString&) { return false; };
    const std::map<QString, QByteArray> shipped = contentsOf(main.ProgramDir);
    openFromMenu(kCity);
    main.mainMenu().N_3dView->setChecked(true);
    main.Session.FavouriteFirmIds = {5, 6};
    // The module opened once more from the menu.
    openFromMenu(kCity);
    main.mainMenu().N_3dView->setChecked(true);
    main.Session.FavouriteFirmIds = {5, 6};
    ASSERT_TRUE(main.close());
    QCoreApplication::processEvents();

    EXPECT_TRUE(answerer.texts().isEmpty()) << answerer.texts().join('\n').toStdString();
    EXPECT_EQ(toldReadOnly(), 1) << messages.join('\n').toStdString();
    EXPECT_TRUE(messages.filter(QStringLiteral("Не удалось сохранить")).isEmpty())
        << messages.join('\n').toStdString();
    // Of the two opens only the first tries the shipped notes, which the read-only user database
    // refuses; nothing else is an error.
    EXPECT_EQ(imports, 1);
    EXPECT_EQ(messages.filter(QStringLiteral("Ошибка")).size(), 1) << messages.join('\n').toStdString();
    // The program folder is as it was shipped; the session is in the installation's folder.
    EXPECT_EQ(contentsOf(main.ProgramDir), shipped);
    EXPECT_TRUE(IniFile(install() + "Opt.ini").readBool(u"Opt", u"3d", false));
    EXPECT_EQ(readAll(install() + "DataA/" + kCity + ".dmy"), QByteArray("\x05\0\0\0\x06\0\0\0", 8));
    std::vector<TCity> listed;
    ASSERT_EQ(ReadCityFile(install() + "DataA/datalist.edf", "wm5184", listed), TCityFileResult::Ok);
    const auto city =
        std::find_if(listed.begin(), listed.end(), [](const TCity& c) { return c.Name == kCity; });
    ASSERT_NE(city, listed.end());
    EXPECT_TRUE(city->Remembered);

    // The next run of the same installation reads them back and says nothing more.
    TDataModule3 data2;
    TFormMain next{&data2};
    QStringList nextMessages;
    next.ShowMessage = [&](const QString& text) { nextMessages << text; };
    next.ProgramDir = main.ProgramDir;
    next.UserDataDir = main.UserDataDir;
    next.CanWriteFolder = readOnly;
    next.LoadCityFile();
    next.LoadOptIni();
    QCoreApplication::processEvents();
    EXPECT_TRUE(next.mainMenu().N_3dView->isChecked());
    const auto again = std::find_if(next.CityModules.begin(), next.CityModules.end(),
                                    [](const TCity& c) { return c.Name == kCity; });
    ASSERT_NE(again, next.CityModules.end());
    EXPECT_TRUE(again->Remembered);
    EXPECT_TRUE(nextMessages.isEmpty()) << nextMessages.join('\n').toStdString();
}

TEST_F(ReadOnlyProgramFolder, AFailedImportOfTheShippedNotesIsRecordedAndTriedAgainOnlyOnceItCanWork) {
    // The module's databases cannot be written either.
    data.CanWriteFile = [](const QString&) { return false; };
    ASSERT_TRUE(QFile::exists(main.ProgramDir + "DataA/Sport.zam"));
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    QCoreApplication::processEvents();
    EXPECT_EQ(imports, 1);
    const auto toldImportFailed = [this] {
        return int(messages.filter(QStringLiteral("заметки из файла не загружены")).size());
    };
    EXPECT_EQ(toldImportFailed(), 1) << messages.join('\n').toStdString();
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    QCoreApplication::processEvents();
    EXPECT_EQ(imports, 1);
    EXPECT_EQ(toldImportFailed(), 1) << messages.join('\n').toStdString();
    EXPECT_EQ(toldReadOnly(), 1);
    EXPECT_TRUE(IniFile(install() + "DataA/imports.ini")
                    .readString(u"notes", kCity, QString())
                    .endsWith(";readonly"));

    // The user database takes writes again: the notes come in, once.
    data.CanWriteFile = [](const QString&) { return true; };
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    EXPECT_EQ(imports, 2);
    SqlQuery q(*data.QueryZametkaMap.connection());
    q.setSql("SELECT count(*) FROM Group_zametka WHERE Name = :name");
    q.setParam("name", QStringLiteral("Стартуют ВСЕ"));
    ASSERT_TRUE(q.open()) << q.errorString().toStdString();
    EXPECT_EQ(q.fieldAt(0).asInteger(), 1);
}

class TwoInstallations : public ReadOnlyProgramFolder {};

TEST_F(TwoInstallations, EachImportsTheShippedNotesOnceWhateverTheOtherDid) {
    main.CanWriteFolder = WriteAccess::canWriteFolder;
    const QString first = main.ProgramDir;
    // A second, fresh installation of the same demo for the same user; its shipped notes are the
    // same file to the byte and the second.
    QTemporaryDir secondDir;
    const QString second = secondDir.path() + '/';
    QDir().mkpath(second + "DataA");
    for (const QString& file : QDir(first + "DataA").entryList(QDir::Files)) {
        ASSERT_TRUE(QFile::copy(first + "DataA/" + file, second + "DataA/" + file));
    }
    const QDateTime stamp = QFileInfo(first + "DataA/Sport.zam").lastModified();
    {
        QFile f(second + "DataA/Sport.zam");
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    const auto startGroups = [this] {
        SqlQuery q(*data.QueryZametkaMap.connection());
        q.setSql("SELECT count(*) FROM Group_zametka WHERE Name = :name");
        q.setParam("name", QStringLiteral("Стартуют ВСЕ"));
        EXPECT_TRUE(q.open()) << q.errorString().toStdString();
        return q.fieldAt(0).asInteger();
    };

    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    EXPECT_EQ(imports, 1);
    EXPECT_EQ(startGroups(), 1);

    main.ProgramDir = second;
    main.LoadCityFile();
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    EXPECT_EQ(imports, 2);
    EXPECT_EQ(startGroups(), 1);
    EXPECT_TRUE(main.Session.OpenModule.Path.startsWith(second));
    // The marks lie beside each installation's user database, none in the user's folder.
    EXPECT_TRUE(
        IniFile(first + "DataA/imports.ini").readString(u"notes", kCity, QString()).endsWith(";done"));
    EXPECT_TRUE(
        IniFile(second + "DataA/imports.ini").readString(u"notes", kCity, QString()).endsWith(";done"));
    EXPECT_FALSE(QFileInfo::exists(main.UserDataDir + "imports.ini"));

    // Each again: nothing more.
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    main.ProgramDir = first;
    main.LoadCityFile();
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City));
    EXPECT_EQ(imports, 2);
}

} // namespace
