// A web page or letter from the main window's menu that no program takes: the user is told in
// the interface language and can copy the address.
#include "app/AppSettings.h"
#include "app/FormMain.h"
#include "app/MainMenu.h"
#include "app/ShellFailureBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct FailureCase {
    const char* language; // the language file, or "" for the program's own texts
    const char* action;   // "N4": the questionnaire page; "letter": a letter to the developers
    const char* words;    // the start of the message
    const char* copied;   // how what the copy button puts on the clipboard begins
};

class ShellFailure : public ::testing::TestWithParam<FailureCase> {
protected:
    ShellFailure() {
        // The questionnaire is offered only where the installation names its site.
        previousSites_ = AppSettings::replaceSites(
            {QStringLiteral("https://maker.test/"), {}, {}, {}, QStringLiteral("feedback@maker.test")});
        previous_ = SetShellOpenHandler([this](const QUrl& url) {
            tried << url;
            ShellOpenFailed(url);
        });
        main.ProgramDir = QStringLiteral(QUELTO_PROGRAM_DIR "/");
        main.ShowMessage = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
        main.Session.Loaded.FeedbackAddresses = QStringList({"map_error=map@maker.example"});
    }
    ~ShellFailure() override {
        SetShellOpenHandler(previous_);
        AppSettings::replaceSites(previousSites_);
    }

    TFormMain main;
    TShellFailureBox box{main.Session.LangMessages};
    QList<QUrl> tried;

private:
    TShellOpenHandler previous_;
    TSiteSettings previousSites_;
};

} // namespace

TEST_P(ShellFailure, TellsTheUserAndOffersTheAddress) {
    const FailureCase& c = GetParam();
    if (*c.language) {
        ASSERT_TRUE(main.TranslateQuelto(main.ProgramDir + "DataA/" + c.language + ".ini"));
    }
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    QApplication::clipboard()->clear();
    // As opening the menu does: its items follow the addresses configured.
    main.mainMenu().updateAddressItems();
    (QByteArray(c.action) == "N4" ? main.mainMenu().N4 : main.mainMenu().N_letter_map)->trigger();
    ASSERT_EQ(tried.size(), 1);

    // The box is over the main window and names what was meant.
    QMessageBox* shown = nullptr;
    QTRY_VERIFY((shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) != nullptr);
    EXPECT_EQ(shown->parentWidget(), &main);
    EXPECT_TRUE(shown->text().startsWith(QString::fromUtf8(c.words))) << shown->text().toStdString();
    // The text can be selected by hand, and the button copies the address.
    EXPECT_TRUE(shown->textInteractionFlags() & Qt::TextSelectableByMouse);
    auto* copy = shown->findChild<QPushButton*>(QStringLiteral("Button_CopyAddress"));
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->text().isEmpty());
    const QString boxText = shown->text();
    QTest::mouseClick(copy, Qt::LeftButton);
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.startsWith(QString::fromUtf8(c.copied))) << copied.toStdString();
    // The whole address the program meant, as the box shows it.
    EXPECT_EQ(copied, CopyableAddress(tried.front()));
    EXPECT_TRUE(boxText.endsWith(u'\n' + copied));
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShellFailure,
    ::testing::Values(
        FailureCase{"", "N4", "Не удалось запустить браузер.", "https://"},
        FailureCase{"rus", "letter", "Не удалось запустить почтовую программу.", "map@maker.example"},
        FailureCase{"ukr", "letter", "Не вдалося запустити поштову програму.", "map@maker.example"},
        FailureCase{"ukr", "N4", "Не вдалося запустити браузер.", "https://"}));

TEST(ShellFailureAddress, WhatIsOfferedToCopy) {
    EXPECT_EQ(CopyableAddress(QUrl(QStringLiteral("mailto:info@quelto.example?subject=Тема"))),
              QStringLiteral("info@quelto.example"));
    EXPECT_EQ(CopyableAddress(QUrl::fromLocalFile(QStringLiteral("/tmp/quelto/1b.chm"))),
              QStringLiteral("/tmp/quelto/1b.chm"));
    EXPECT_EQ(CopyableAddress(QUrl(QStringLiteral("https://quelto.example/get.php?action=x"))),
              QStringLiteral("https://quelto.example/get.php?action=x"));
}
