// The about box: a new one for each showing from the menu, with its built-in texts whatever the
// interface language, and its links underlined under the mouse and opened by a click.
#include "app/FormAutor.h"
#include "app/AppSettings.h"
#include "app/FormMain.h"
#include "app/MainMenu.h"
#include "platform/IniFile.h"
#include "platform/ShellOpen.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Drives the about box both through the main window's Help menu and directly. It checks that each
// showing builds a fresh modal box, with its title, author label and button text taken from the
// Ukrainian language file. It also checks that addresses missing from the site settings hide their
// labels, and that the two link labels underline on hover and pass the site and a mailto address
// to the shell-open handler. Tests that change the site settings or the handler restore the
// previous ones, so later tests see the original state. shownAbout returns the first visible about
// box among the top-level widgets, or null when none is shown.
TFormAutor* shownAbout() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<TFormAutor*>(w); box && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

TEST(AboutBox, EachShowingIsANewBoxInTheInterfaceLanguageAndItGoesWhenClosed) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.filePath("DataA")));
    // The language file is copied into a temporary program folder, so the main window reads it
    // from there and the expected texts come from the same copy.
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(QUELTO_PROGRAM_DIR "/DataA/ukr.ini"), dir.filePath("DataA/ukr.ini")));
    TFormMain main;
    // The separator is appended because the program folder is given as a prefix ending in one.
    main.ProgramDir = dir.path() + QLatin1Char('/');
    main.TerminateHandler = [] {};
    main.show();
    main.TranslateToUkrClick();
    main.mainMenu().N_Help_about->trigger();
    // A QPointer becomes null once the box is deleted, which is how the test later sees that
    // closing removed it.
    QPointer<TFormAutor> first = shownAbout();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isModal());
    const IniFile ukr(dir.filePath("DataA/ukr.ini"));
    EXPECT_EQ(first->windowTitle(), ukr.readString(u"Author", u"f", {}));
    EXPECT_EQ(first->Label9->text(), ukr.readString(u"Author", u"name", {}));
    EXPECT_EQ(first->Button1->text(), ukr.readString(u"Texts", u"about_ok", {}));
    QTest::mouseClick(first->Button1, Qt::LeftButton);
    // Objects scheduled with deleteLater are only destroyed when deferred-delete events are
    // dispatched; without this call the pointer would still be alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    main.mainMenu().N_Help_about->trigger();
    // The first box is gone by now, so a visible box found here can only be a new one.
    TFormAutor* second = shownAbout();
    ASSERT_NE(second, nullptr);
    second->close();
}

TEST(AboutBox, AddressesTheInstallationDoesNotNameAreLeftOut) {
    // replaceSites hands back the settings it replaced, so the test can put them back at its end.
    const TSiteSettings previous = AppSettings::replaceSites({});
    TFormAutor box;
    box.show();
    EXPECT_FALSE(box.Label1->isVisible());
    EXPECT_FALSE(box.Label2->isVisible());
    AppSettings::replaceSites(previous);
}

TEST(AboutBox, TheLinksUnderlineUnderTheMouseAndOpenTheSiteAndALetter) {
    const TSiteSettings sites{
        QStringLiteral("https://maker.test"), {}, {}, QStringLiteral("info@maker.test"), {}};
    const TSiteSettings previousSites = AppSettings::replaceSites(sites);
    QList<QUrl> opened;
    // Clicks are recorded instead of opened; the previous handler comes back before any assertion
    // can return early.
    const TShellOpenHandler previous = SetShellOpenHandler([&](const QUrl& url) { opened << url; });
    TFormAutor box;
    box.show();
    for (QLabel* label : {box.Label1, box.Label2}) {
        // Enter and Leave are sent straight to each label, so the underline toggles without moving
        // a real mouse.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(label, &enter);
        EXPECT_TRUE(label->font().underline()) << label->objectName().toStdString();
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(label, &leave);
        EXPECT_FALSE(label->font().underline()) << label->objectName().toStdString();
        // Label1 is clicked before Label2, so the site is expected first and the mail link second.
        QTest::mouseClick(label, Qt::LeftButton);
    }
    SetShellOpenHandler(previous);
    AppSettings::replaceSites(previousSites);
    // The checks come after the restore, so a failing ASSERT cannot leave the recording handler or
    // the test sites in place.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl(sites.Site));
    EXPECT_EQ(opened[1], QUrl(QStringLiteral("mailto:") + sites.Mail));
}

} // namespace
