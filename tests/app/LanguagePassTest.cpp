// The Ukrainian interface over every window with the demo city open: each text a window shows is
// in the language chosen, Qt's own dialogs included.
#include "LanguagePass.h"
#include "DemoWindow.h"

#include "app/AppDialogs.h"
#include "app/AppSettings.h"
#include "app/FormMenu.h"
#include "app/FormOptions.h"
#include "app/MainLinks.h"
#include "app/MainMenu.h"
#include "catalog/FirmList.h"
#include "catalog/FormAfisha.h"
#include "catalog/FormPrintSp.h"
#include "catalog/RichContent.h"
#include "map/Plentor.h"
#include "mapui/MapStatus.h"
#include "mapui/RouteFinderPanel.h"
#include "platform/IniFile.h"
#include "platform/InterfaceLanguage.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

namespace {

class LanguagePass : public DemoWindow {
protected:
    LanguagePass() { main.setModuleMenu(&menu); }

    // Every window of the program as it stands: the main window, its small windows, the module
    // menu, the load screen and the about box. Left out: the map control's editing windows and
    // menus, which the main window's maps never offer, and texts that are data or the same in
    // every language.
    TShownTexts everyWindow() {
        TShownTexts all;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // The map's dialogs, and its node and centre menus, which have no owner.
            bool mapEditing = QByteArrayView(w->metaObject()->className()).startsWith("TQob") ||
                              w->findChild<QAction*>(QStringLiteral("AlignPixel")) ||
                              w->findChild<QAction*>(QStringLiteral("ReinitCentre"));
            for (const QObject* p = w->parent(); p && !mapEditing; p = p->parent()) {
                mapEditing = qobject_cast<const TPlentor*>(p);
            }
            if (!mapEditing) {
                collectShownTexts(w, all);
            }
        }
        const TMainMenu& m = main.mainMenu();
        const QList<const QObject*> notLanguage{
            // the hidden developer menu of city names, and each language named in its own tongue
            m.N13, m.N13->menuAction(), m.N14, m.N15, m.N18, m.N22, m.N24,
            // the module's streets and districts, its theatres
            main.findChild<QComboBox*>(QStringLiteral("ComboBox_MP_Adres")),
            main.findChild<QComboBox*>(QStringLiteral("DistrictBox")),
            main.notebook().RzPageControl2->tabBar(),
            // the module's date on the load screen, written at each load
            load.Label1};
        std::erase_if(all, [&](const auto& shown) {
            return notLanguage.contains(shown.first.first) ||
                   shown.second.Text == AppSettings::kApplicationTitle;
        });
        return all;
    }

    TFormMenu menu{main, main.Session.LangMessages};
};

TEST_F(LanguagePass, EveryTextOfEveryWindowIsUkrainianInTheUkrainianInterface) {
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City)) << messages.join('\n').toStdString();
    menu.FormShow();
    main.mainMenu().N_Help_aboutClick();
    main.N22Click();
    const TShownTexts russian = everyWindow();
    main.N24Click();
    const TShownTexts ukrainian = everyWindow();
    const QSet<QString> keyed = languageFileTexts(main.ProgramDir + QStringLiteral("DataA/ukr.ini"));
    const QStringList russianLeft = textsLeftInRussian(russian, ukrainian, keyed);
    EXPECT_TRUE(russianLeft.isEmpty()) << russianLeft.size() << " texts stay Russian:\n"
                                       << russianLeft.join(u'\n').toStdString();
}

// Qt's own dialogs as the program opens them: the colour dialog of the options window, the save
// dialog of the notes export and the print dialog of the business notebook.
TEST_F(LanguagePass, QtsOwnDialogsSpeakTheInterfaceLanguage) {
    struct TDialog {
        const char* Name;
        std::function<void(QWidget*)> Open;
    };
    QPrinter printer;
    const TDialog dialogs[] = {
        {"colour", [](QWidget* p) { QColorDialog::getColor(Qt::red, p); }},
        {"file",
         [](QWidget* p) {
             QFileDialog d(p, QString(), QString(), QStringLiteral("*.zam"));
             d.setAcceptMode(QFileDialog::AcceptSave);
             d.exec();
         }},
        {"print",
         [&printer](QWidget* p) {
             QPrintDialog d(&printer, p);
             d.exec();
         }},
        {"question", [](QWidget* p) { AskYesNo(p, QStringLiteral("?")); }},
    };
    for (const char* language : {"ukr", "rus"}) {
        SCOPED_TRACE(language);
        QLatin1String(language) == QLatin1String("ukr") ? main.N24Click() : main.N22Click();
        for (const TDialog& d : dialogs) {
            SCOPED_TRACE(d.Name);
            TShownTexts shown;
            QTimer::singleShot(0, [&shown] {
                QWidget* dialog = QApplication::activeModalWidget();
                ASSERT_NE(dialog, nullptr);
                collectShownTexts(dialog, shown);
                dialog->close();
            });
            d.Open(&main);
            const QStringList english = textsLeftInEnglish(shown);
            EXPECT_TRUE(english.isEmpty()) << english.join(u'\n').toStdString();
            EXPECT_FALSE(shown.empty());
        }
    }
}

} // namespace

namespace {

// Run by CTest once more under the C locale: nothing here may come from the process locale.
class InterfaceFormats : public DemoWindow {};

TEST_F(InterfaceFormats, DatesNumbersAndTheCalendarFollowTheInterfaceLanguage) {
    struct TCase {
        const char* Language;
        QLocale::Language Locale;
        const char* Measured; // 2835.04 m
        const char* Month;    // December on its own
    };
    const QDate date(2026, 12, 13);
    for (const TCase& c : {TCase{"ukr", QLocale::Ukrainian, "2\u00a0835,04", "грудень"},
                           TCase{"rus", QLocale::Russian, "2\u00a0835,04", "декабрь"}}) {
        SCOPED_TRACE(c.Language);
        QLatin1String(c.Language) == QLatin1String("ukr") ? main.N24Click() : main.N22Click();
        EXPECT_EQ(InterfaceLocale().language(), c.Locale);
        EXPECT_EQ(QLocale().language(), c.Locale);

        // The status line's measured lengths.
        main.mapStatus().MapMeasure(2835.04, 12.5);
        EXPECT_EQ(main.mapStatus().StatusPane2->text(), main.Session.LangMessages.value(u"length") +
                                                            QString::fromUtf8(c.Measured) +
                                                            QStringLiteral(" м."));

        // The short date of the letters and the notebook, in the language's own format.
        const QString shortDate = ShortDateText(date);
        EXPECT_EQ(shortDate, QLocale(c.Locale).toString(date, QLocale::ShortFormat));
        EXPECT_TRUE(shortDate.startsWith(QStringLiteral("13.12."))) << shortDate.toStdString();

        // The notebook's calendar names its months and starts its weeks as the language does.
        auto* calendar = main.notebook().findChild<QCalendarWidget*>();
        ASSERT_NE(calendar, nullptr);
        calendar->setSelectedDate(date);
        calendar->showSelectedDate();
        EXPECT_EQ(calendar->locale().language(), c.Locale);
        EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
        auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        ASSERT_NE(month, nullptr);
        EXPECT_EQ(month->text().toLower(), QString::fromUtf8(c.Month)) << month->text().toStdString();
    }
}

} // namespace

namespace {

// What the window wrote itself is written again when the language changes: the route finder's
// empty boxes and the measured lengths.
TEST_F(LanguagePass, StatusTextsAreWrittenAgainInTheNewLanguage) {
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City)) << messages.join('\n').toStdString();
    main.N22Click();
    main.mapStatus().MapMeasure(2835.04, 12.5);
    for (const char* language : {"ukr", "rus"}) {
        SCOPED_TRACE(language);
        QLatin1String(language) == QLatin1String("ukr") ? main.N24Click() : main.N22Click();
        const IniFile file(main.ProgramDir + QStringLiteral("DataA/%1.ini").arg(QLatin1String(language)));
        const auto text = [&](const char* section, const char* key) {
            return file.readString(QString::fromLatin1(section), QString::fromLatin1(key),
                                   QStringLiteral("?"));
        };
        EXPECT_EQ(main.routeFinderPanel().Edit_ost1->text(), text("Texts", "rf_choose"));
        EXPECT_EQ(main.routeFinderPanel().Edit_ost2->text(), text("Texts", "rf_choose"));
        EXPECT_TRUE(main.mapStatus().StatusPane2->text().startsWith(text("messages", "length")));
        EXPECT_TRUE(main.mapStatus().StatusPane3->text().startsWith(text("messages", "segment")));
    }
}

} // namespace
