// The sign-up form.
#include "app/FormReg.h"

#include "app/AppSettings.h"
#include "platform/ShellOpen.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

// Builds the query by hand rather than letting QUrl encode it, so every key and value arrives
// encoded exactly once, joined by '=' and '&' in the given order.
QUrl MakerPageUrl(const QString& page, const std::vector<std::pair<QString, QString>>& pairs) {
    QByteArray query;
    for (const auto& [key, value] : pairs) {
        if (!query.isEmpty()) {
            query += '&';
        }
        // toPercentEncoding encodes the UTF-8 bytes and leaves only unreserved characters, so a
        // value such as "a&b=c" becomes "a%26b%3Dc" and cannot split the query.
        query += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    QUrl url(AppSettings::sites().Site + QLatin1Char('/') + page);
    // The encoded query is pure ASCII, so fromLatin1 is exact; StrictMode makes QUrl take it as
    // given, with no further decoding or re-encoding.
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

namespace {

// These helpers sit in an anonymous namespace, so they do not collide with same-named helpers in
// other files.
QLabel* label(const char* name, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QLineEdit* edit(const char* name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

} // namespace

TFormReg::TFormReg(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TFormReg"));
    setWindowTitle(QStringLiteral("Бесплатная регистрация"));
    auto* grid = new QGridLayout(this);
    Label1 = label("Label1", QStringLiteral("Ваше имя:"), this);
    Label2 = label("Label2", QStringLiteral("Город:"), this);
    Label3 = label("Label3", QStringLiteral("Организация:"), this);
    Label4 = label("Label4", QStringLiteral("e-mail:"), this);
    Label5 = label("Label5", QStringLiteral("*"), this);
    Label5->setStyleSheet(QStringLiteral("color: red;"));
    Name = edit("Name", this);
    City = edit("City", this);
    Firm = edit("Firm", this);
    mail = edit("mail", this);
    int row = 0;
    for (auto [l, e] : {std::pair{Label1, Name}, std::pair{Label2, City}, std::pair{Label3, Firm},
                        std::pair{Label4, mail}}) {
        grid->addWidget(l, row, 0);
        grid->addWidget(e, row, 1);
        ++row;
    }
    // The red asterisk sits in column 2 of row 0, beside the name field, which is the only field
    // Button1Click requires.
    grid->addWidget(Label5, 0, 2);
    Check_Reg = new QCheckBox(QStringLiteral("Не выводить это окно при старте программы"), this);
    Check_Reg->setObjectName(QStringLiteral("Check_Reg"));
    // Rows 0 to 3 hold the four fields, the checkbox spans row 4, and the buttons take row 5.
    grid->addWidget(Check_Reg, row++, 0, 1, 3);
    Button1 = new QPushButton(QStringLiteral("Зарегистрироваться"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Закрыть"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    grid->addWidget(Button1, row, 0, 1, 2, Qt::AlignRight);
    grid->addWidget(Button2, row, 2);
    connect(Button1, &QPushButton::clicked, this, &TFormReg::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::close);
    // The default refusal is an information box titled with the window's title.
    ShowMessage = [this](const QString& text) { QMessageBox::information(this, windowTitle(), text); };
}

TFormReg::~TFormReg() = default;

void TFormReg::Button1Click() {
    // Only the test trims; the name itself is sent as typed, and the other fields are sent even
    // when empty.
    if (Name->text().trimmed().isEmpty()) {
        ShowMessage(QStringLiteral("Поле имя обязательно для заполнения"));
        return;
    }
    ShellOpen(MakerPageUrl(QStringLiteral("add_z.php"), {{QStringLiteral("nazv"), Name->text()},
                                                         {QStringLiteral("adres"), City->text()},
                                                         {QStringLiteral("tel"), Firm->text()},
                                                         {QStringLiteral("updates"), mail->text()},
                                                         {QStringLiteral("prim"), QStringLiteral("1")}}));
    // The box is ticked before the window closes, so anything reading Check_Reg afterwards sees
    // it; the click runs Button2's connected close.
    Check_Reg->setChecked(true);
    Button2->click();
}
