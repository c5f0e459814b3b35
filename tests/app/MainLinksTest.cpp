// The questionnaire and update addresses and the letters to the developers.
#include "app/MainLinks.h"
#include "catalog/LangMessages.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

const QString kSite = QStringLiteral("https://maker.example");
const QString kSecond = QStringLiteral("https://second.example/");

// Only the city name "Киев" sends the questionnaire to the second site, whose address also carries
// lng=ua; any other name, the empty one included, gets the first site's page.
TEST(MainLinks, QuestionnaireGoesToTheSecondSiteOnlyForKiev) {
    EXPECT_EQ(QuestionnaireUrl(QStringLiteral("Киев"), kSite, kSecond).toString(),
              QStringLiteral("https://second.example/index.php?id=anketa&lng=ua"));
    EXPECT_EQ(QuestionnaireUrl(QStringLiteral("Красноярск"), kSite, kSecond).toString(),
              QStringLiteral("https://maker.example/?id=anketa"));
    EXPECT_EQ(QuestionnaireUrl(QString(), kSite, kSecond).toString(),
              QStringLiteral("https://maker.example/?id=anketa"));
}

TEST(MainLinks, UpdateServicesPage) {
    // The services address is the given site with a fixed path and the fixed query t=0 and
    // serv_id=1.
    EXPECT_EQ(UpdateServicesUrl(kSite).toString(),
              QStringLiteral("https://maker.example/services.php?t=0&serv_id=1"));
}

// One letter topic: the key its address is looked up under in the address lines, and the words its
// subject starts with, each ending in a space so the module name follows after it.
struct LetterCase {
    TLetterTopic topic;
    const char* key;
    const char* words;
};

class LetterTable : public ::testing::TestWithParam<LetterCase> {};

TEST_P(LetterTable, SubjectEndsWithModuleAndDate) {
    const LetterCase& c = GetParam();
    EXPECT_EQ(LetterAddressKey(c.topic), QLatin1String(c.key));
    const QString name = QStringLiteral("Красноярский край");
    const QString date = QStringLiteral("01.02.2026");
    // The letter is built with default messages, which is why the subject words expected are the
    // Russian ones in the table below.
    const QUrl url = LetterUrl(TLangMessages(), QStringLiteral("maps@maker.example"), c.topic, name, date);
    ASSERT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url.path(), QStringLiteral("maps@maker.example"));
    // Everything outside plain ASCII letters and digits travels percent-encoded.
    const QString encoded = url.toString(QUrl::FullyEncoded);
    EXPECT_FALSE(encoded.contains(u' '));
    EXPECT_TRUE(encoded.startsWith(QStringLiteral("mailto:maps@maker.example?subject=")));
    const QString subject = QUrlQuery(url).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded);
    // Traced for the map topic: "Ошибка на карте города " + "Красноярский край" + " вер. от " +
    // "01.02.2026"; fully decoding the encoded query gives back the spaces and Cyrillic text
    // exactly.
    EXPECT_EQ(subject, QString::fromUtf8(c.words) + name + QStringLiteral(" вер. от ") + date);
    EXPECT_TRUE(subject.endsWith(QStringLiteral(" вер. от 01.02.2026")));
}

INSTANTIATE_TEST_SUITE_P(
    Topics, LetterTable,
    ::testing::Values(LetterCase{TLetterTopic::Map, "map_error", "Ошибка на карте города "},
                      LetterCase{TLetterTopic::Base, "db_error", "Ошибка в базе Quelto "},
                      LetterCase{TLetterTopic::Program, "app_error", "Ошибка в программе Quelto "},
                      LetterCase{TLetterTopic::Wishes, "wishes", "Предложение для разработчиков Quelto "}));

TEST(MainLinks, AnAddressCannotAddFieldsToTheLetter) {
    // A module's address list is data: a '?' or '&' in it stays part of the address.
    const QUrl url =
        LetterUrl(TLangMessages(), QStringLiteral("a@b.example?attach=/etc/passwd&x=1"), TLetterTopic::Map,
                  QStringLiteral("Город&subject=x"), QStringLiteral("01.01.2026"));
    // The '?' and '&' in the address and the "&subject=x" in the module name must stay inside
    // their own parts, so the letter carries a single query item, its subject.
    const QUrlQuery query(url);
    ASSERT_EQ(query.queryItems().size(), 1);
    EXPECT_EQ(query.queryItems()[0].first, QStringLiteral("subject"));
    EXPECT_TRUE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded)
                    .contains(QStringLiteral("Город&subject=x")));
    EXPECT_EQ(url.path(), QStringLiteral("a@b.example?attach=/etc/passwd&x=1"));
}

// Keys compare without regard to case and the first matching line wins, so "Map_Error" finds "a@x"
// and not the later "b@x"; the value is everything after the first '=', which keeps "w=x@y" whole,
// and a key with no line gives an empty string.
TEST(MainLinks, LineValueTakesTheFirstMatchingKeyWithoutRegardToCase) {
    const QStringList lines{QStringLiteral("map_error=a@x"), QStringLiteral("MAP_ERROR=b@x"),
                            QStringLiteral("wishes=w=x@y")};
    EXPECT_EQ(LineValue(lines, QStringLiteral("Map_Error")), QStringLiteral("a@x"));
    EXPECT_EQ(LineValue(lines, QStringLiteral("wishes")), QStringLiteral("w=x@y"));
    EXPECT_EQ(LineValue(lines, QStringLiteral("db_error")), QString());
}

} // namespace
