// The main window's part of the rubric tree: it builds the tree's feature over the rubric panel,
// and reads the module's tree files again when the filter is emptied.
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
    rubricTree_ = std::make_unique<TRubricTree>(controls, host, Session, treeHost, *firmLists_, *Map);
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
