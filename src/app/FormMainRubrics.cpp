// The main window's part of the rubric tree: it builds the tree's feature over the rubric panel,
// forwards its handlers, and reads the module's tree files again when the filter is emptied.
#include "app/FormMain.h"

#include "app/AppSettings.h"
#include "app/MainFrame.h"
#include "app/ModuleFiles.h"
#include "app/TreeText.h"
#include "catalog/FirmLists.h"
#include "catalog/RubricTree.h"
#include "platform/Cp1251.h"

#include <QFrame>
#include <QPushButton>
#include <QTreeWidget>

void TFormMain::buildRubricTree() {
    const TRubricControls controls{TreeView1, TreeView2, frame().ComboBox_catalog,
                                   frame().Button_PoiskINCatalog};
    TCatalogHost& host = *this;
    TRubricTreeHost& treeHost = *this;
    rubricTree_ =
        std::make_unique<TRubricTree>(controls, host, Session, treeHost, LangMessages, *firmLists_, *Map);
}

bool TFormMain::reloadRubricTreeFiles() {
    // Both files are read before either tree changes, so that a damaged one leaves them as they were.
    std::array<std::optional<std::vector<TTreeTextNode>>, 2> trees;
    const QStringList suffixes{QStringLiteral(".qth"), QStringLiteral(".qtb")};
    for (int i = 0; i < 2; ++i) {
        const std::optional<QByteArray> bytes =
            ReadEncipheredFile(Session.OpenModule.Path + suffixes[i], AppSettings::kModuleFilePhrase,
                               AppSettings::kMaxModuleFileSize);
        if (!bytes || !(trees[std::size_t(i)] = ParseTreeText(Cp1251::decode(*bytes)))) {
            return false;
        }
    }
    FillTreeFromNodes(*TreeView1, *trees[0]);
    FillTreeFromNodes(*TreeView2, *trees[1]);
    return true;
}

void TFormMain::enableRightPanel(bool Enabled) {
    frame().Panel_Right->setEnabled(Enabled);
}

// ---- Forwards ----

bool TFormMain::LoadSuperTree() {
    return rubricTree_->LoadSuperTree();
}
void TFormMain::LoadSuperTreeFiltered() {
    rubricTree_->LoadSuperTreeFiltered();
}
void TFormMain::SetTreeNodeBold(QTreeWidgetItem* Node, bool Bold) {
    rubricTree_->SetTreeNodeBold(Node, Bold);
}
int TFormMain::FindNextRubricNode(const QString& Text) const {
    return rubricTree_->FindNextRubricNode(Text);
}
void TFormMain::TreeView1Change() {
    rubricTree_->TreeView1Change();
}
void TFormMain::TreeView1Collapsing() {
    rubricTree_->TreeView1Collapsing();
}
void TFormMain::TreeView1Collapsed() {
    rubricTree_->TreeView1Collapsed();
}
void TFormMain::TreeView1Expanded() {
    rubricTree_->TreeView1Expanded();
}
void TFormMain::ComboBox_catalogChange() {
    rubricTree_->ComboBox_catalogChange();
}
void TFormMain::ComboBox_catalogKeyPress(QChar& Key) {
    rubricTree_->ComboBox_catalogKeyPress(Key);
}
void TFormMain::Button_PoiskINCatalogClick() {
    rubricTree_->Button_PoiskINCatalogClick();
}
