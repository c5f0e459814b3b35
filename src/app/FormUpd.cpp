// The update reminder.
#include "app/FormUpd.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFormUpd::TFormUpd(QWidget* parent)
    : QDialog(parent) {
    // Object names let other code find these controls by name with findChild.
    setObjectName(QStringLiteral("TFormUpd"));
    setWindowTitle(QStringLiteral("Обновление"));
    auto* box = new QVBoxLayout(this);
    auto* notice = new QLabel(QStringLiteral("На сайте разработчика доступно обновление программы."), this);
    notice->setObjectName(QStringLiteral("Label_Notice"));
    box->addWidget(notice);
    CheckBox1 = new QCheckBox(QStringLiteral("Не напоминать об обновление"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    box->addWidget(CheckBox1);
    auto* row = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Обновить"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Закрыть"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    row->addStretch();
    row->addWidget(Button1);
    row->addWidget(Button2);
    box->addLayout(row);
    // Only Button2 is connected here. QDialog's close goes through its close event, which rejects
    // the dialog, so a modal exec() returns Rejected. Nothing here connects Button1 or reads
    // CheckBox1.
    connect(Button2, &QPushButton::clicked, this, &QDialog::close);
}

// Defaulted here; the labels, box and buttons are deleted as the dialog's children.
TFormUpd::~TFormUpd() = default;
