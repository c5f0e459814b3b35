// Names from data files that become file names: which are plain names on every desktop.
#include "platform/FileNames.h"

#include <gtest/gtest.h>

namespace {

// The description is printed only when a case fails. Safe is the verdict that both fault and
// isSafe must give.
struct NameCase {
    const char* description;
    QString name;
    bool safe;
};

class FileNameCheck : public ::testing::TestWithParam<NameCase> {};

// fault returns an empty string for an accepted name and a reason text for a refused one. isSafe
// must agree with it, and the reason is printed when the verdict is wrong.
TEST_P(FileNameCheck, RefusesWhatCouldLeadElsewhere) {
    const NameCase& c = GetParam();
    const QString fault = FileNames::fault(c.name);
    EXPECT_EQ(fault.isEmpty(), c.safe) << c.description << ": " << fault.toStdString();
    EXPECT_EQ(FileNames::isSafe(c.name), c.safe) << c.description;
}

// Accepted and refused cases are paired so they differ in one feature. One dot inside a name
// passes but two in a row do not. A device name alone or with an extension is refused, while
// "Console", which only begins with one, passes. 125 copies of one non-ASCII character pass and
// 200 do not, so the length limit lies between the two.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileNameCheck,
    ::testing::Values(
        NameCase{"a city", QStringLiteral("Красноярск"), true},
        NameCase{"words, digits and a hyphen", QStringLiteral("Усть-Илимск 2"), true},
        NameCase{"a semicolon is a file name character", QStringLiteral("Город;Data Source=x"), true},
        NameCase{"one dot inside", QStringLiteral("St. Petersburg"), true},
        NameCase{"empty", QString(), false}, NameCase{"a step up", QStringLiteral("../Город"), false},
        NameCase{"two dots alone", QStringLiteral(".."), false},
        NameCase{"two dots inside", QStringLiteral("a..b"), false},
        NameCase{"a slash", QStringLiteral("home/user"), false},
        NameCase{"a backslash", QStringLiteral("C:\\Windows"), false},
        NameCase{"a colon", QStringLiteral("C:"), false}, NameCase{"a tab", QStringLiteral("a\tb"), false},
        NameCase{"a line feed", QStringLiteral("a\nb"), false},
        NameCase{"a C1 control", QStringLiteral("a") + QChar(0x98), false},
        NameCase{"angle brackets", QStringLiteral("<a>"), false},
        NameCase{"a quote", QStringLiteral("a\"b"), false}, NameCase{"a pipe", QStringLiteral("a|b"), false},
        NameCase{"a question mark", QStringLiteral("a?"), false},
        NameCase{"a star", QStringLiteral("a*"), false},
        NameCase{"a trailing dot", QStringLiteral("Город."), false},
        NameCase{"a trailing space", QStringLiteral("Город "), false},
        NameCase{"a device", QStringLiteral("nul"), false},
        NameCase{"a device with an extension", QStringLiteral("COM1.txt"), false},
        NameCase{"a device name inside a word", QStringLiteral("Console"), true},
        NameCase{"too long for a file", QString(200, QChar(0x0416)), false},
        NameCase{"long but within the limit", QString(125, QChar(0x0416)), true}));

} // namespace
