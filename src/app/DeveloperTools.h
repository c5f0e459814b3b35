// The hidden commands of the people who prepare module data: the synonym table rebuilt, the rubric
// trees written as plain files, the stops and routes, network banners and monument houses
// exported, the fixed banner replaced, a city opened directly. No control of them is ever shown.
#pragma once

#include "app/ModuleFiles.h"

#include <QObject>
#include <QString>

class QPushButton;
class QTreeWidget;
class QWidget;
class TModuleSession;
class TPlentor;

// What the commands ask of the main window.
class TDeveloperHost {
public:
    virtual ~TDeveloperHost() = default;
    virtual bool rebuildRubricTrees() = 0;
    virtual void developerMessage(const QString& text) = 0;
    virtual void closeMainWindow() = 0;
    virtual TModuleFileResult openCityMap(const QString& file) = 0;
    virtual bool connectCity(const QString& modulePath) = 0;
    virtual QString developerProgramDir() const = 0;
};

class TDeveloperTools : public QObject {
    Q_OBJECT
public:
    // The buttons go onto `panel` hidden; the trees are the rubric tree and its id twin.
    TDeveloperTools(QWidget* panel, TDeveloperHost& host, const TModuleSession& session, TPlentor& map,
                    QTreeWidget& treeView1, QTreeWidget& treeView2);

    QPushButton* Button1 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button13 = nullptr;
    QPushButton* Button16 = nullptr;
    QPushButton* Button17 = nullptr;
    QPushButton* Button18 = nullptr;
    QPushButton* Button20 = nullptr;
    QPushButton* Button21 = nullptr;

    // The folder of the commands' files; empty: the current folder.
    QString DeveloperFolder;
    QString developerPath(const QString& name) const;

    // One of the phrases typed into the phone box of the quick search: 0 the rubric trees written,
    // 1 the synonyms rebuilt.
    void developerPhrase(int Phrase);
    // True when the synonyms were replaced; shows "DONE" or "Failed aliases".
    bool RebuildAliases();
    // False (with a message) when the data cannot be read or the file not written.
    bool ExportMarshXml(const QString& file);
    void Button1Click() {}
    void Button7Click();
    void Button13Click();
    void Button16Click();
    void Button17Click();
    void Button18Click();
    void Button20Click();
    void Button21Click();
    // The hidden "Город" menu: a city's map and catalogue from the folder of the commands.
    void N14Click() { openCity(QStringLiteral("kras")); }
    void N15Click() { openCity(QStringLiteral("kansk")); }
    void N18Click() { openCity(QStringLiteral("abakan")); }
    // The map of a module of the program's data folder, without its catalogue.
    void Start_OpenCity(const QString& name);

private:
    QPushButton* button(QWidget* panel, const char* name, const QString& caption);
    void openCity(const QString& name);
    bool openMap(const QString& file);
    // The rubric trees rebuilt and shown folded.
    void showTreesFolded();
    bool writeFile(const QString& file, const QByteArray& bytes);

    TDeveloperHost& host_;
    const TModuleSession& session_;
    TPlentor& map_;
    QTreeWidget& treeView1_;
    QTreeWidget& treeView2_;
};
