// The main window made over a program folder as the program makes it at its start (the folder's
// dictionary "zal.mcr" for the word search, its settings, the loader's steps), and a module opened
// by the loader as the module menu opens it: shared by every benchmark that runs the program.
#pragma once

#include "app/FormLoad.h"
#include "app/FormMain.h"
#include "app/FormOptions.h"
#include "catalog/DataModule.h"
#include "catalog/MorfSearch.h"

#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <memory>

// A copy of a program folder, so that what a benchmark opens writes nothing into the build's.
inline bool copyFolder(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + file.mid(from.size());
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target)) {
            return false;
        }
    }
    return true;
}

class TBenchModuleOpen {
public:
    // The run's working and user folders go below the program folder, so that a benchmark leaves
    // the user's own alone. Banners stand still: their timer would run into the figures.
    explicit TBenchModuleOpen(const QString& ProgramDir) {
        main.ProgramDir = ProgramDir;
        main.Session.TempDir = ProgramDir + QStringLiteral("bench-temp/");
        main.UserDataDir = ProgramDir + QStringLiteral("bench-user/");
        main.ShowMessage = [this](const QString& text) { failure = text; };
        main.FormCreate();
        main.Session.WordSearch = std::make_unique<SearchEngine>(
            ProgramDir + QStringLiteral("zal.mcr"), [this](const QString& text) { failure = text; });
        main.LoadCityFile();
        load.Hooks.PlaceNotes = [this] { main.LoadModuleNotes(); };
        load.Hooks.ImportNotesFile = [this](const QString& file) { return main.ImportZametkaFile(file); };
        main.ConnectNotebookSteps(load.Hooks);
        main.ConnectListSteps(load.Hooks);
        load.FormCreate();
        main.options().FormCreate(main.SetIniFile());
    }

    // Opens the module and waits for the load's end; false with `failure` saying why.
    bool open(const QString& Name, TModuleKind Kind = TModuleKind::City) {
        QEventLoop loop;
        bool loaded = false;
        QObject::connect(&load, &TFormLoad::Finished, &loop, [&](bool ok) {
            loaded = ok;
            loop.quit();
        });
        load.StartLoad(Name, Kind);
        loop.exec();
        return loaded;
    }

    TDataModule3 data;
    TFormMain main{&data};
    TFormLoad load{data, *main.Map, main.Session.LangMessages, main, main.Session};
    QString failure; // the last message shown
};
