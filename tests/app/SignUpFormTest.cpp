// The sign-up form: a name of blanks is refused; otherwise the sign-up page opens with the keys
// in their order and every value intact, whatever characters it holds. The boxes of the small
// windows kept in "Opt.ini".
#include "app/FormMain.h"
#include "app/FormPodskaz.h"
#include "app/FormReg.h"
#include "app/FormUpd.h"
#include "platform/ShellOpen.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

class SignUpForm : public ::testing::Test {
protected:
    SignUpForm() {
        previous_ = SetShellOpenHandler([this](const QUrl& url) { opened << url; });
        form.ShowMessage = [this](const QString& text) { messages << text; };
        form.show();
    }
    ~SignUpForm() override { SetShellOpenHandler(previous_); }

    TFormReg form;
    QList<QUrl> opened;
    QStringList messages;

private:
    TShellOpenHandler previous_;
};

TEST_F(SignUpForm, ANameOfBlanksIsRefused) {
    for (const QString& name : {QString(), QStringLiteral("   ")}) {
        form.Name->setText(name);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
    }
    EXPECT_EQ(messages, QStringList(2, QStringLiteral("Поле имя обязательно для заполнения")));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.Check_Reg->isChecked());
}

TEST_F(SignUpForm, TheAddressHoldsTheKeysInOrderAndTheValuesIntact) {
    const QString name = QStringLiteral("Иван & Co = 1+1 #2");
    const QString city = QStringLiteral("Красноярск?x=y");
    const QString firm = QStringLiteral("ООО «Ромашка» 100%");
    const QString mail = QStringLiteral("a+b@example.org");
    form.Name->setText(name);
    form.City->setText(city);
    form.Firm->setText(firm);
    form.mail->setText(mail);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    const QUrl url = opened.front();
    EXPECT_TRUE(url.path().endsWith(QStringLiteral("/add_z.php"))) << url.toString().toStdString();
    EXPECT_TRUE(url.fragment().isEmpty());
    const QUrlQuery query(url);
    QStringList keys;
    for (const auto& item : query.queryItems(QUrl::FullyDecoded)) {
        keys << item.first;
    }
    EXPECT_EQ(keys, (QStringList{"nazv", "adres", "tel", "updates", "prim"}));
    // Parsed as a server does: split at "&" and "=", then decode, "+" included.
    QStringList values;
    for (const QString& pair : url.query(QUrl::FullyEncoded).split(u'&')) {
        values << QUrl::fromPercentEncoding(pair.section(u'=', 1).toLatin1());
    }
    EXPECT_EQ(values, (QStringList{name, city, firm, mail, "1"}));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(form.Check_Reg->isChecked());
    EXPECT_FALSE(form.isVisible());
}

} // namespace

namespace {

// The boxes of the small windows are the "Opt.ini" keys "PodS", "rr" and "upd", both ways.
TEST(SmallWindowBoxes, TheyAreReadFromOptIniAndFollowedBack) {
    QTemporaryDir dir;
    TFormMain main;
    main.ProgramDir = dir.path() + u'/';
    QFile file(main.OptIniFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Opt]\r\nPodS=0\r\nrr=1\r\nupd=1\r\n");
    file.close();
    main.LoadOptIni();
    EXPECT_FALSE(main.FormPodskaz->Check_POdskazStart->isChecked());
    EXPECT_TRUE(main.FormReg->Check_Reg->isChecked());
    EXPECT_TRUE(main.FormUpd->CheckBox1->isChecked());
    main.FormPodskaz->Check_POdskazStart->setChecked(true);
    main.FormReg->Check_Reg->setChecked(false);
    main.FormUpd->CheckBox1->setChecked(false);
    EXPECT_TRUE(main.OptIni.TipsAtStart);
    EXPECT_FALSE(main.OptIni.SignUpChecked);
    EXPECT_FALSE(main.OptIni.NoUpdateReminder);
}

} // namespace
