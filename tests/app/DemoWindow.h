// The main window over a copy of the demo modules the build writes, opened through the real load
// screen, for tests that work the window as the user does.
#pragma once

#include "app/FormLoad.h"
#include "app/FormMain.h"
#include "catalog/DataModule.h"
#include "catalog/MorfSearch.h"
#include "map/Plentor.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class DemoWindow : public ::testing::Test {
protected:
    static inline const QString kCity = QStringLiteral("Красноярск");
    static inline const QString kRegion = QStringLiteral("Красноярский край");

    DemoWindow() {
        // The loader's steps that show the module in the window, wired as the start-up wires them.
        main.ConnectMapSteps(load.Hooks);
        main.ConnectTopBannersStep(load.Hooks);
        main.ProgramDir = program.path() + u'/';
        main.Session.TempDir = work.path() + u'/';
        main.UserDataDir = work.path() + QStringLiteral("/user/");
        main.ShowMessage = [this](const QString& text) { messages.append(text); };
        main.Session.WordSearch = std::make_unique<SearchEngine>(QString(), [](const QString&) {});
        main.ReadMapStream = [this](const QByteArray& bytes) {
            return main.Map->LoadFromStream(QByteArrayView(bytes)).Status == TMapLoadStatus::Ok;
        };
        const QDir source(QStringLiteral(QUELTO_PROGRAM_DIR "/DataA"));
        QDir().mkpath(main.ProgramDir + "DataA");
        for (const QString& file : source.entryList(QDir::Files)) {
            QFile::copy(source.filePath(file), main.ProgramDir + "DataA/" + file);
        }
        // The program's own note library beside them.
        QFile::copy(QStringLiteral(QUELTO_PROGRAM_DIR "/Libzam.dll"), main.ProgramDir + "Libzam.dll");
        main.LoadCityFile();
    }

    // A file's bytes; none when it cannot be read.
    static QByteArray readAll(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Runs a load to its end; true when it loaded.
    bool runLoad(const QString& name, TModuleKind kind) {
        QSignalSpy finished(&load, &TFormLoad::Finished);
        load.StartLoad(name, kind);
        EXPECT_TRUE(finished.wait(60000));
        const bool loaded = !finished.isEmpty() && finished.front().front().toBool();
        // The demo's own map, not an empty one.
        EXPECT_TRUE(!loaded || main.Map->ObjectCount() > 10) << main.Map->ObjectCount();
        return loaded;
    }

    QTemporaryDir program;
    QTemporaryDir work;
    TDataModule3 data;
    TFormMain main{&data};
    TFormLoad load{data, *main.Map, main.Session.LangMessages, main, main.Session};
    QStringList messages;
};
