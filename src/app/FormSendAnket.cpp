// The firm questionnaire.
#include "app/FormSendAnket.h"

#include "app/FormReg.h"
#include "platform/ShellOpen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

template <class Edit> Edit* field(const char* name, QWidget* parent) {
    auto* e = new Edit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

QString textOf(const QLineEdit* e) {
    return e->text();
}

QString textOf(const QPlainTextEdit* e) {
    return e->toPlainText();
}

} // namespace

TFormSendAnket::TFormSendAnket(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TFormSendAnket"));
    setWindowTitle(QStringLiteral("Бесплатная анкета для организаций"));
    // Position in this array matters: entries 0 to 7 caption the eight edits in order, 8 to 12 are
    // the asterisks, and 13 is the legend. The UTF-8 source text is decoded with fromUtf8 below.
    const char* const captions[] = {"Название организации:",
                                    "Виды деятельности:",
                                    "Адрес:",
                                    "Телефон:",
                                    "Факс:",
                                    "e-mail:",
                                    "Страница в интернете:",
                                    "Примечания:",
                                    "*",
                                    "*",
                                    "*",
                                    "*",
                                    "*",
                                    "- поля, обязательные для заполнения"};
    // The labels are named Label1 to Label14, and the five asterisks, indices 8 to 12, are
    // coloured red.
    for (int i = 0; i < 14; ++i) {
        Labels[i] = new QLabel(QString::fromUtf8(captions[i]), this);
        Labels[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        if (i >= 8 && i <= 12) {
            Labels[i]->setStyleSheet(QStringLiteral("color: red;"));
        }
    }
    name = field<QLineEdit>("name", this);
    vid = field<QPlainTextEdit>("vid", this);
    adres = field<QLineEdit>("adres", this);
    tel = field<QLineEdit>("tel", this);
    fax = field<QLineEdit>("fax", this);
    mail = field<QLineEdit>("mail", this);
    http = field<QLineEdit>("http", this);
    prim = field<QPlainTextEdit>("prim", this);
    // The two multi-line fields get a fixed 60-pixel height, so the grid rows they occupy do not
    // grow.
    vid->setFixedHeight(60);
    prim->setFixedHeight(60);

    auto* grid = new QGridLayout(this);
    QWidget* const edits[] = {name, vid, adres, tel, fax, mail, http, prim};
    for (int i = 0; i < 8; ++i) {
        // Right-and-top alignment lines each caption up with the first line of a tall edit beside
        // it.
        grid->addWidget(Labels[i], i, 0, Qt::AlignRight | Qt::AlignTop);
        grid->addWidget(edits[i], i, 1);
        // Asterisks 8 to 11 mark the first four fields, name, vid, adres and tel, which are the
        // ones Button1Click requires.
        if (i < 4) {
            grid->addWidget(Labels[8 + i], i, 2, Qt::AlignTop);
        }
    }
    auto* legend = new QHBoxLayout;
    // The fifth asterisk opens the legend line in row 8, followed by its explanation.
    legend->addWidget(Labels[12]);
    legend->addWidget(Labels[13]);
    legend->addStretch();
    grid->addLayout(legend, 8, 0, 1, 3);
    Button1 = new QPushButton(QStringLiteral("Отправить анкету"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Закрыть"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    grid->addLayout(buttons, 9, 0, 1, 3);
    connect(Button1, &QPushButton::clicked, this, &TFormSendAnket::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormSendAnket::Button2Click);
    ShowMessage = [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); };
    // Only a Yes answer counts as confirmation; closing the box counts as No.
    Confirm = [this](const QString& title, const QString& text) {
        return QMessageBox::question(this, title, text, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    };
}

TFormSendAnket::~TFormSendAnket() = default;

void TFormSendAnket::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Nothing is to fill this form in: the menu's questionnaire item opens a web page instead.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TFormSendAnket::Button1Click() {
    const std::pair<QString, const char*> required[] = {
        {textOf(name), "Необходимое поле Название организации не заполнено"},
        {textOf(vid), "Необходимое поле Вид деятельности не заполнено"},
        {textOf(adres), "Необходимое поле Адрес не заполнено"},
        {textOf(tel), "Необходимое поле Телефон не заполнено"}};
    // Fields are checked in order and only the first empty one is reported; the text is not
    // trimmed, so a field of spaces counts as filled.
    for (const auto& [text, message] : required) {
        if (text.isEmpty()) {
            ShowMessage(QString::fromUtf8(message));
            return;
        }
    }
    // On refusal the form stays open with everything still filled in.
    if (!Confirm(QStringLiteral("Уточнение"),
                 QStringLiteral("Вы уверены в правильности отсылаемой вами информации"))) {
        return;
    }
    // All eight fields are sent, the optional ones as empty values when blank.
    ShellOpen(MakerPageUrl(QStringLiteral("add_data.php"),
                           {{QStringLiteral("name"), textOf(name)},
                            {QStringLiteral("vid_d"), textOf(vid)},
                            {QStringLiteral("addr"), QStringLiteral("адрес") + textOf(adres)},
                            {QStringLiteral("tel"), textOf(tel)},
                            {QStringLiteral("fax"), textOf(fax)},
                            {QStringLiteral("mail"), textOf(mail)},
                            {QStringLiteral("http"), textOf(http)},
                            {QStringLiteral("prim"), textOf(prim)}}));
    // The window closes only once the page has been handed to the browser.
    close();
}

void TFormSendAnket::Button2Click() {
    close();
}
