// The sign-up form: a name of blanks is refused; otherwise the sign-up page opens with the keys
// in their order and every value intact, whatever characters it holds. The boxes of the small
// windows kept in "Opt.ini".
#include "app/AppSettings.h"
#include "app/FormBrowser.h"
#include "app/FormDlg.h"
#include "app/FormMain.h"
#include "app/FormPodskaz.h"
#include "app/FormReg.h"
#include "app/FormSendAnket.h"
#include "app/FormUpd.h"
#include "platform/ShellOpen.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// Fixture that records instead of performing the form's two outward effects. Each address handed
// to the shell opener is added to opened, and each message the form would show is added to
// messages, so the tests can compare them as lists.
class SignUpForm : public ::testing::Test {
protected:
    SignUpForm() {
        // SetShellOpenHandler returns the handler that was in place before. It is kept so the
        // destructor can put it back, because the new lambda captures this and must not outlive
        // the fixture.
        previous_ = SetShellOpenHandler([this](const QUrl& url) { opened << url; });
        form.ShowMessage = [this](const QString& text) { messages << text; };
        // The form is shown so the tests can check that it hides itself after a successful sign-up
        // and stays visible after a refusal.
        form.show();
    }
    // Puts back the handler saved in the constructor, so the global handler no longer points into
    // a destroyed fixture.
    ~SignUpForm() override { SetShellOpenHandler(previous_); }

    TFormReg form;
    QList<QUrl> opened;
    QStringList messages;

private:
    TShellOpenHandler previous_;
};

TEST_F(SignUpForm, ANameOfBlanksIsRefused) {
    // An empty name and a name of three blanks go through the same click. The expected list
    // therefore holds the same message twice, and a check that did not trim blanks would let the
    // second one through.
    for (const QString& name : {QString(), QStringLiteral("   ")}) {
        form.Name->setText(name);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
    }
    // Exactly one message per click, and only that message.
    EXPECT_EQ(messages, QStringList(2, QStringLiteral("Поле имя обязательно для заполнения")));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(form.isVisible());
    // The sign-up box stays unchecked, so a refused sign-up is not recorded as done.
    EXPECT_FALSE(form.Check_Reg->isChecked());
}

TEST_F(SignUpForm, TheAddressHoldsTheKeysInOrderAndTheValuesIntact) {
    // The values hold characters that have meaning in a URL (&, =, +, #, ?, %) as well as
    // non-Latin letters. A value sent unencoded would split into extra keys, lose its tail to a
    // fragment, or change its "+" on decoding.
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
    // Only the end of the path is checked, so the host may be anything.
    EXPECT_TRUE(url.path().endsWith(QStringLiteral("/add_z.php"))) << url.toString().toStdString();
    // An unencoded "#" in a value would start a fragment and cut the query short, so an empty
    // fragment shows this did not happen.
    EXPECT_TRUE(url.fragment().isEmpty());
    const QUrlQuery query(url);
    QStringList keys;
    // The keys are read as QUrlQuery splits them. A stray "&" or "=" from a value would appear
    // here as an extra or shifted key.
    for (const auto& item : query.queryItems(QUrl::FullyDecoded)) {
        keys << item.first;
    }
    // The order of the keys is checked, not only their set.
    EXPECT_EQ(keys, (QStringList{"nazv", "adres", "tel", "updates", "prim"}));
    // Parsed as a server does: split at "&" and "=", then decode, "+" included.
    QStringList values;
    // For a pair "k=v", section(u'=', 1) gives "v", and any later "=" stays in the value. The
    // fully encoded query is ASCII, so toLatin1 loses nothing before the percent-decoding.
    for (const QString& pair : url.query(QUrl::FullyEncoded).split(u'&')) {
        values << QUrl::fromPercentEncoding(pair.section(u'=', 1).toLatin1());
    }
    // Each typed value comes back unchanged and in key order, with "1" as the last value.
    EXPECT_EQ(values, (QStringList{name, city, firm, mail, "1"}));
    EXPECT_TRUE(messages.isEmpty());
    // After a successful sign-up the box is checked and the form hides. This is the opposite of
    // what the refusal test expects.
    EXPECT_TRUE(form.Check_Reg->isChecked());
    EXPECT_FALSE(form.isVisible());
}

} // namespace

namespace {

// The boxes of the small windows are the "Opt.ini" keys "PodS", "rr" and "upd", both ways.
TEST(SmallWindowBoxes, TheyAreReadFromOptIniAndFollowedBack) {
    QTemporaryDir dir;
    TFormMain main;
    // ProgramDir is set, with its trailing "/", before OptIniFile is asked for. The test then
    // writes the ini at that path and expects LoadOptIni to read it.
    main.ProgramDir = dir.path() + u'/';
    QFile file(main.OptIniFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A section with CRLF line ends. PodS is 0 while rr and upd are 1, so the loading cannot pass
    // by leaving every box at the same default.
    file.write("[Opt]\r\nPodS=0\r\nrr=1\r\nupd=1\r\n");
    file.close();
    main.LoadOptIni();
    EXPECT_FALSE(main.FormPodskaz->Check_POdskazStart->isChecked());
    EXPECT_TRUE(main.FormReg->Check_Reg->isChecked());
    EXPECT_TRUE(main.FormUpd->CheckBox1->isChecked());
    // Each box is set to the opposite of what was loaded. The OptIni fields below can match only
    // if every toggle is followed back into OptIni, and no save is called in between.
    main.FormPodskaz->Check_POdskazStart->setChecked(true);
    main.FormReg->Check_Reg->setChecked(false);
    main.FormUpd->CheckBox1->setChecked(false);
    EXPECT_TRUE(main.OptIni.TipsAtStart);
    EXPECT_FALSE(main.OptIni.SignUpChecked);
    EXPECT_FALSE(main.OptIni.NoUpdateReminder);
}

} // namespace

namespace {

// The questionnaire, the browser window and the internet confirmation, which nothing shows.
class UnshownWindows : public ::testing::Test {
protected:
    // Same capture as the sign-up fixture, plus the questionnaire's confirmation. Confirm records
    // its title in messages and answers with confirm, which a test may change between clicks.
    UnshownWindows() {
        previous_ = SetShellOpenHandler([this](const QUrl& url) { opened << url; });
        anket.ShowMessage = [this](const QString& text) { messages << text; };
        anket.Confirm = [this](const QString& title, const QString&) {
            messages << title;
            // confirm is read when the question is asked, so setting it between clicks changes the
            // next answer.
            return confirm;
        };
    }
    ~UnshownWindows() override { SetShellOpenHandler(previous_); }

    TFormSendAnket anket;
    QList<QUrl> opened;
    QStringList messages;
    bool confirm = true;

private:
    TShellOpenHandler previous_;
};

TEST_F(UnshownWindows, ShowingTheQuestionnaireClosesIt) {
    anket.show();
    // The check comes after the pending events are processed, so a hide that is queued on showing
    // also counts.
    QCoreApplication::processEvents();
    EXPECT_FALSE(anket.isVisible());
}

TEST_F(UnshownWindows, TheQuestionnaireStopsAtTheFirstEmptyRequiredField) {
    struct Case {
        const char* name;
        const char* vid;
        const char* adres;
        const char* tel;
        const char* message;
    };
    // Each case fills one more field than the one before. The message names the first empty field
    // in the order name, kind, address, phone. In the second case, a phone filled while the kind
    // is empty still stops at the kind.
    for (const Case& c : {Case{"", "", "", "", "Необходимое поле Название организации не заполнено"},
                          Case{"Ромашка", "", "", "1", "Необходимое поле Вид деятельности не заполнено"},
                          Case{"Ромашка", "Цветы", "", "", "Необходимое поле Адрес не заполнено"},
                          Case{"Ромашка", "Цветы", "Мира, 1", "", "Необходимое поле Телефон не заполнено"}}) {
        // Cleared for each case, so every case expects exactly one message.
        messages.clear();
        anket.name->setText(QString::fromUtf8(c.name));
        anket.vid->setPlainText(QString::fromUtf8(c.vid));
        anket.adres->setText(QString::fromUtf8(c.adres));
        anket.tel->setText(QString::fromUtf8(c.tel));
        // click() is used rather than a mouse click because the window is never shown here.
        anket.Button1->click();
        EXPECT_EQ(messages, QStringList{QString::fromUtf8(c.message)});
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(UnshownWindows, AConfirmedQuestionnaireOpensThePageWithItsKeysInOrder) {
    anket.name->setText(QStringLiteral("ООО «А&Б»"));
    anket.vid->setPlainText(QStringLiteral("Цветы\nСемена=1"));
    anket.adres->setText(QStringLiteral("Мира, 1 #2"));
    anket.tel->setText(QStringLiteral("+7 123"));
    anket.http->setText(QStringLiteral("http://a.example/?x=1"));
    // First answer no: the question is asked, so its title is the only message, and no page opens.
    // Then answer yes: exactly one page opens.
    confirm = false;
    anket.Button1->click();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Уточнение")});
    EXPECT_TRUE(opened.isEmpty());
    confirm = true;
    anket.Button1->click();
    ASSERT_EQ(opened.size(), 1);
    const QUrl url = opened.front();
    EXPECT_TRUE(url.path().endsWith(QStringLiteral("/add_data.php")));
    QStringList keys;
    QStringList values;
    // The query is split by hand, as in the sign-up test. A "&", "=" or "#" left unencoded in a
    // value would break the key list or the values.
    for (const QString& pair : url.query(QUrl::FullyEncoded).split(u'&')) {
        keys << pair.section(u'=', 0, 0);
        values << QUrl::fromPercentEncoding(pair.section(u'=', 1).toLatin1());
    }
    // fax, mail and prim are left empty but are still sent as keys, in this fixed order.
    EXPECT_EQ(keys, (QStringList{"name", "vid_d", "addr", "tel", "fax", "mail", "http", "prim"}));
    // The address is sent with a fixed prefix before the typed text. The newline and the "=" in
    // the kind come back unchanged.
    EXPECT_EQ(values, (QStringList{"ООО «А&Б»", "Цветы\nСемена=1", "адресМира, 1 #2", "+7 123", "", "",
                                   "http://a.example/?x=1", ""}));
}

// The mark in front of the address is dropped for each showing, not from the address itself.
TEST_F(UnshownWindows, TheBrowserWindowOpensTheSameAddressEachTime) {
    const QString address = QStringLiteral("*http://novostroy.example/dom?id=5");
    TFormBrowser browser(address);
    // The window is shown twice because the mark is dropped at each showing. Both showings must
    // open the same address without its leading mark, and the window hides each time.
    for (int i = 0; i < 2; ++i) {
        browser.show();
        QCoreApplication::processEvents();
        EXPECT_FALSE(browser.isVisible());
    }
    // The caller's string still holds the mark, so the address itself was not changed.
    EXPECT_EQ(address, QStringLiteral("*http://novostroy.example/dom?id=5"));
    EXPECT_EQ(opened, (QList<QUrl>(2, QUrl(QStringLiteral("http://novostroy.example/dom?id=5")))));
}

TEST(InternetConfirmation, TheButtonsAnswerAndTheBoxStopsTheQuestion) {
    bool show = true;
    int result = -1;
    // The dialog writes through references into show and result, which the test reads after each
    // action.
    TFormDlg dialog(show, result);
    EXPECT_EQ(dialog.windowTitle(), AppSettings::kApplicationTitle);
    EXPECT_EQ(dialog.Message->text(),
              QStringLiteral("Для просмотра информации необходимо подключение к сети Интернет. Продолжить?"));
    dialog.show();
    QTest::mouseClick(dialog.ButtonOk, Qt::LeftButton);
    // OK sets result to 1 and hides the dialog. Cancel then sets it to 0.
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(dialog.isVisible());
    dialog.show();
    QTest::mouseClick(dialog.ButtonCancel, Qt::LeftButton);
    EXPECT_EQ(result, 0);
    // The box alone changes show, with no button pressed. Checking it sets show to false and
    // unchecking sets it back, so show always holds the opposite of the box.
    dialog.CheckBox1->setChecked(true);
    EXPECT_FALSE(show);
    dialog.CheckBox1->setChecked(false);
    EXPECT_TRUE(show);
}

} // namespace
