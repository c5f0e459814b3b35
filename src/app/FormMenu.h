// The module menu: the tree of city and region modules with their states; it opens a module,
// offers the download page of one that is not installed, and reopens the remembered module.
#pragma once

#include "app/CityList.h"
#include "app/MenuHost.h"
#include "catalog/OpenModule.h"

#include <QDialog>
#include <QStringList>
#include <QTimer>

#include <functional>

class TFormLoad;
class TLangMessages;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TFormMenu : public QDialog {
    Q_OBJECT
public:
    TFormMenu(TMenuHost& Host, const TLangMessages& Lang, QWidget* parent = nullptr);
    ~TFormMenu() override;

    // ---- Controls ----
    QLabel* Label1 = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QLabel* ListNotice = nullptr;        // what is wrong with the module list; hidden when nothing
    QCheckBox* RzCheckBox1 = nullptr;    // "Запомнить"
    QPushButton* Button1 = nullptr;      // "Открыть", hidden
    QPushButton* Button2 = nullptr;      // "Выход"
    QPushButton* RzBmpButton1 = nullptr; // the maker's web site
    QPushButton* RzBmpButton2 = nullptr; // open the selected module
    QPushButton* RzBmpButton3 = nullptr; // exit, hidden beside "Выход"
    QPushButton* RzBmpButton4 = nullptr; // back to the open module; shown once a module is loaded
    QTimer Timer1;                       // the auto-open, 250 ms

    // ---- State ----
    // While set, opening a module leaves the remembered mark where it is.
    bool KeepRememberedCity = false;
    // False while the tree is being filled: selections made then apply no module state.
    bool TreeBuilt = false;
    // The module last handed to the load screen, and its kind.
    QString ChosenModule;
    TModuleKind ChosenKind = TModuleKind::None;
    // Shows the load screen modally for the chosen module (UseLoadScreen sets it).
    std::function<void()> ShowLoadScreen;
    // Set when the module could not be opened: the menu then stays.
    bool LoadFailed = false;

    // Opens the chosen modules with this load screen, and offers the way back to a module it
    // opened.
    void UseLoadScreen(TFormLoad& load);
    // Shows "Вернуться" while a module is open.
    void setModuleOpen(bool open);

    // Prepares the menu as its show does, then runs it modally.
    int ShowModal();

    // ---- Handlers ----
    void FormCreate();
    void FormShow();
    void TreeView1Change();
    // The interface language changed: the texts the menu writes itself (the module's lines and
    // its data date) are written again in it.
    void Retranslate();
    void TreeView1DblClick();
    void Button2Click();
    void RzBmpButton1Click();
    void RzBmpButton4Click();
    void RzCheckBox1Click();
    void Timer1Timer();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

public slots:
    // The menu is left only through its own buttons.
    void reject() override {}

private:
    void buildLayout();
    // The notes on the list file, and a line when no module is installed.
    void showListNotice(QStringList notes);
    // False, with a message, when the name cannot name the module's files.
    bool canOpen(const QString& name);
    // The record of the node's module: the last of that name, else the first record, else null.
    const TCity* recordOf(const QTreeWidgetItem* node) const;
    // The memo's lines for a node: its name, the places its data cover, its version and state.
    QStringList memoLines(const QTreeWidgetItem* node) const;
    void markRemembered(const QString& name);
    void offerDownload(const QString& name);
    void openModule(const QString& name, TModuleKind kind);
    // "Наш сайт" is enabled where the site is configured, else its hint says why not.
    void updateSiteButton();

    TMenuHost& host_;
    const TLangMessages& lang_;
};
