// The rubric tree of the rubric panel: the catalogue's kinds of activity in up to three levels,
// narrowed by the filter box, searched rubric by rubric, and a rubric chosen lists its firms in
// the catalogue list. The hidden twin tree keeps each rubric's id in its text.
#pragma once

#include "catalog/FeatureQuery.h"

#include <QObject>
#include <QString>

class QAbstractButton;
class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;
class TCatalogHost;
class TFirmLists;
class TLangMessages;
class TModuleSession;
class TPlentor;
class TRubricTreeHost;

// The controls of the rubric panel the tree works with; the window owns them.
struct TRubricControls {
    QTreeWidget* TreeView1 = nullptr;
    QTreeWidget* TreeView2 = nullptr;
    QComboBox* ComboBox_catalog = nullptr;
    QAbstractButton* Button_PoiskINCatalog = nullptr;
};

class TRubricTree : public QObject {
    Q_OBJECT
public:
    TRubricTree(const TRubricControls& controls, TCatalogHost& host, const TModuleSession& session,
                TRubricTreeHost& treeHost, TFirmLists& lists, const TPlentor& map);

    // The absolute index after which the next-rubric search looks; -1 from the first node on.
    int FindPosition = -1;
    // The absolute index of the rubric shown in bold, whose firms are listed.
    int BoldNode = 0;
    // Set while a branch is being collapsed: a selection it moves lists nothing.
    bool Collapsing = false;
    // Set while the trees are rebuilt: the selection of the first node lists nothing.
    bool Rebuilding = false;

    // Both trees from every rubric of the catalogue; false (after reporting it) when the
    // catalogue cannot be read.
    bool LoadSuperTree();
    // Both trees from the rubrics that match the filter text, with their relatives; only for a
    // text of 4 or more letters.
    void LoadSuperTreeFiltered();
    void SetTreeNodeBold(QTreeWidgetItem* Node, bool Bold);
    // The absolute index of the first node after FindPosition whose name holds Text; -1 when none.
    int FindNextRubricNode(const QString& Text) const;
    // The trees were read from the module's files: each rubric gets its id from the twin tree,
    // both are sorted when asked (the module writes them sorted), and the bold mark starts again.
    void TreesRead(bool Sort);

    void TreeView1Change();
    void TreeView1Collapsing();
    void TreeView1Collapsed();
    void TreeView1Expanded();
    void ComboBox_catalogChange();
    // A typed apostrophe or "[" becomes a blank.
    void ComboBox_catalogKeyPress(QChar& Key);
    void Button_PoiskINCatalogClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Fills both trees from baseV, only the rubric set the filter leaves when filtered.
    bool rebuild(const QString& filter);
    void showRebuilt();

    TRubricControls c_;
    TCatalogHost& host_;
    const TModuleSession& session_;
    TRubricTreeHost& treeHost_;
    const TLangMessages& lang_; // the session's
    TFirmLists& lists_;
    const TPlentor& map_;
    // The rubrics the trees are built from.
    TFeatureQuery query_;
};
