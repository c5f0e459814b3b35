// The tips window.
#include "app/FormPodskaz.h"

#include "platform/SqlDataSet.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QShowEvent>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Auto-default is off, so pressing Enter in the window does not step through the tips or close it.
QPushButton* button(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

TFormPodskaz::TFormPodskaz(SqlDataSet* tips, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint)
    , tips_(tips) {
    setObjectName(QStringLiteral("TFormPodskaz"));
    setWindowTitle(QStringLiteral("Подсказки"));
    auto* box = new QVBoxLayout(this);
    StatusPane_capton = new QLabel(this);
    StatusPane_capton->setObjectName(QStringLiteral("StatusPane_capton"));
    StatusPane_capton->setFrameShape(QFrame::StyledPanel);
    QFont bold = StatusPane_capton->font();
    bold.setBold(true);
    StatusPane_capton->setFont(bold);
    Panel_Memo = new QTextBrowser(this);
    Panel_Memo->setObjectName(QStringLiteral("Panel_Memo"));
    Panel_Memo->setOpenExternalLinks(true);
    // Together with SetFixedSize below, this keeps the window one size whatever a tip's length; a
    // long text scrolls inside the browser instead.
    Panel_Memo->setFixedSize(380, 180);
    box->addWidget(StatusPane_capton);
    box->addWidget(Panel_Memo);
    auto* row = new QHBoxLayout;
    Label_No = new QLabel(this);
    Label_No->setObjectName(QStringLiteral("Label_No"));
    Button_PPrev = button("Button_PPrev", QStringLiteral("Предыдущая"), this);
    Button_PNext = button("Button_PNext", QStringLiteral("Следующая"), this);
    Button_PClose = button("Button_PClose", QStringLiteral("Закрыть"), this);
    row->addWidget(Label_No, 1);
    row->addWidget(Button_PPrev);
    row->addWidget(Button_PNext);
    row->addWidget(Button_PClose);
    box->addLayout(row);
    Check_POdskazStart = new QCheckBox(QStringLiteral("Показывать при старте"), this);
    Check_POdskazStart->setObjectName(QStringLiteral("Check_POdskazStart"));
    // Checked by default, so the box starts ticked unless some caller unticks it.
    Check_POdskazStart->setChecked(true);
    box->addWidget(Check_POdskazStart);
    box->setSizeConstraint(QLayout::SetFixedSize);
    connect(Button_PNext, &QPushButton::clicked, this, &TFormPodskaz::Button_PNextClick);
    connect(Button_PPrev, &QPushButton::clicked, this, &TFormPodskaz::Button_PPrevClick);
    connect(Button_PClose, &QPushButton::clicked, this, &TFormPodskaz::Button_PCloseClick);
}

TFormPodskaz::~TFormPodskaz() = default;

void TFormPodskaz::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, such as a restore after minimising;
    // only a show requested by the program re-centres the window and draws a new random tip.
    if (!event->spontaneous()) {
        FormShow();
    }
}

void TFormPodskaz::FormShow() {
    if (QWidget* over = parentWidget()) {
        // Subtracting the window's own centre from the parent's centre gives the top-left corner
        // that puts the two centres together.
        move(over->geometry().center() - rect().center());
    }
    const int count = tips_ && tips_->isActive() ? tips_->recordCount() : 0;
    if (count > 0) {
        // bounded(count) yields 0..count-1 while record numbers start at 1, hence the +1: five
        // tips give 1 to 5.
        tips_->setRecNo(int(QRandomGenerator::global()->bounded(count)) + 1);
    }
    showTip();
}

void TFormPodskaz::Button_PNextClick() {
    if (!tips_ || !tips_->isActive() || tips_->isEmpty()) {
        return;
    }
    // Wraps round: on record 3 of 3, Next goes back to record 1.
    if (tips_->recNo() >= tips_->recordCount()) {
        tips_->first();
    } else {
        tips_->next();
    }
    showTip();
}

void TFormPodskaz::Button_PPrevClick() {
    if (!tips_ || !tips_->isActive() || tips_->isEmpty()) {
        return;
    }
    // Wraps the other way: on record 1, Prev jumps to the last record, recordCount.
    if (tips_->recNo() <= 1) {
        tips_->setRecNo(tips_->recordCount());
    } else {
        tips_->prior();
    }
    showTip();
}

void TFormPodskaz::Button_PCloseClick() {
    close();
}

void TFormPodskaz::showTip() {
    // A module without tips shows an empty tip and nowhere to go.
    const bool any = tips_ && tips_->isActive() && !tips_->isEmpty();
    Button_PPrev->setEnabled(any);
    Button_PNext->setEnabled(any);
    // With no tips this reads "0 из 0", and both navigation buttons are disabled above.
    Label_No->setText(QString::number(any ? tips_->recNo() : 0) + QStringLiteral(" из ") +
                      QString::number(any ? tips_->recordCount() : 0));
    StatusPane_capton->setText(any ? tips_->fieldByName(u"Title").asString() : QString());
    Panel_Memo->setText(any ? tips_->fieldByName(u"Text").asString() : QString());
}
