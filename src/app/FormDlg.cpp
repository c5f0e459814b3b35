// The internet confirmation.
#include "app/FormDlg.h"

#include "app/AppSettings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Both references must outlive the dialog: its buttons and check box write through them.
TFormDlg::TFormDlg(bool& ShowInetDialog, int& Result, QWidget* parent)
    : QDialog(parent)
    , showInetDialog_(ShowInetDialog)
    , result_(Result) {
    setObjectName(QStringLiteral("TFormDlg"));
    auto* box = new QVBoxLayout(this);
    Message = new QLabel(this);
    Message->setObjectName(QStringLiteral("Message"));
    Message->setWordWrap(true);
    box->addWidget(Message);
    CheckBox1 = new QCheckBox(QStringLiteral("Больше не показывать это сообщение"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    box->addWidget(CheckBox1);
    auto* row = new QHBoxLayout;
    ButtonOk = new QPushButton(QStringLiteral("Ок"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonCancel = new QPushButton(QStringLiteral("Отмена"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    row->addStretch();
    row->addWidget(ButtonOk);
    row->addWidget(ButtonCancel);
    box->addLayout(row);
    connect(ButtonOk, &QPushButton::clicked, this, [this] {
        // Closing from the title bar writes nothing, so Result keeps whatever the caller put
        // there.
        result_ = 1;
        close();
    });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] {
        result_ = 0;
        close();
    });
    // The flag changes as soon as the box is toggled, even if the user then presses "Отмена";
    // unchecking the box sets it back to true.
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool checked) { showInetDialog_ = !checked; });
    FormCreate();
}

TFormDlg::~TFormDlg() = default;

void TFormDlg::FormCreate() {
    // Called from the constructor after the widgets exist; the title comes from the application
    // settings.
    setWindowTitle(AppSettings::kApplicationTitle);
    Message->setText(
        QStringLiteral("Для просмотра информации необходимо подключение к сети Интернет. Продолжить?"));
}
