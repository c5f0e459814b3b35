// The interface language: the default locale and Qt's own texts follow it, and it leaves no trace.
#include "platform/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Looks up a text in one of Qt's own translation contexts. It changes only while a Qt translation
// for the current language is installed.
QString qtCancel() {
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

TEST(InterfaceLanguage, DatesNumbersAndQtsOwnTextsFollowTheLanguage) {
    struct TCase {
        QLocale::Language Language;
        const char* Cancel;
        const char* Month; // in a date
        const char* Number;
    };
    // The default locale before any language object exists, compared again once that object is
    // destroyed.
    const QLocale before;
    {
        TInterfaceLanguage language;
        // Both languages are applied in turn to one object, so the second apply must replace the
        // first one's translation and locale. The expected number uses a no-break space between
        // digit groups and a comma before the decimals.
        for (const TCase& c : {TCase{QLocale::Ukrainian, "Скасувати", "13 грудня 2026", "2\u00a0835,04"},
                               TCase{QLocale::Russian, "Отмена", "13 декабря 2026", "2\u00a0835,04"}}) {
            SCOPED_TRACE(QLocale::languageToString(c.Language).toStdString());
            EXPECT_TRUE(language.apply(c.Language));
            EXPECT_EQ(language.language(), c.Language);
            EXPECT_EQ(InterfaceLocale().language(), c.Language);
            EXPECT_EQ(qtCancel(), QString::fromUtf8(c.Cancel));
            EXPECT_EQ(InterfaceLocale().toString(QDate(2026, 12, 13), QStringLiteral("d MMMM yyyy")),
                      QString::fromUtf8(c.Month));
            EXPECT_EQ(InterfaceLocale().toString(2835.04, 'f', 2), QString::fromUtf8(c.Number));
        }
    }
    // Gone with its owner: Qt's English and the locale found before.
    EXPECT_EQ(qtCancel(), QStringLiteral("Cancel"));
    EXPECT_EQ(QLocale(), before);
}

// The empty folder holds no Qt catalogue, so apply returns false. The default locale still
// switches to the new language, while Qt's texts stay English.
TEST(InterfaceLanguage, WithoutQtsCatalogueTheLocaleStillFollows) {
    const QTemporaryDir empty;
    TInterfaceLanguage language;
    EXPECT_FALSE(language.apply(QLocale::Ukrainian, empty.path()));
    EXPECT_EQ(InterfaceLocale().language(), QLocale::Ukrainian);
    EXPECT_EQ(qtCancel(), QStringLiteral("Cancel"));
}

} // namespace
