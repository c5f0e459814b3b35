// The load screen: construction and creation.
#include "app/FormLoad.h"

#include "app/FormMain.h"
#include "platform/ProgramFolders.h"

#include <QProgressBar>
#include <QVBoxLayout>

TFormLoad* FormLoad = nullptr;

TFormLoad::TFormLoad(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TFormLoad"));
    auto* layout = new QVBoxLayout(this);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    layout->addWidget(ProgressBar);
}

TFormLoad::~TFormLoad() = default;

void TFormLoad::FormCreate() {
    // Failures show up later, when working files cannot be written.
    if (FormMain && !FormMain->TempDir.isEmpty()) {
        ProgramFolders::makeFolder(FormMain->TempDir + QStringLiteral("temp/"));
    }
}
