// Telephone display, phone-change pieces, the redirect encoding and link payloads of firm cards.
#include "catalog/CardText.h"
#include "catalog/ListLink.h"

#include <gtest/gtest.h>

namespace {

// One FormatPhones input and the exact string it must return.
struct PhoneCase {
    const char* in;
    const char* out;
};

class FormatPhones : public ::testing::TestWithParam<PhoneCase> {};

TEST_P(FormatPhones, GroupsEachNumber) {
    // Compared as std::string so a failure prints both values readably.
    EXPECT_EQ(TCardText::FormatPhones(QString::fromUtf8(GetParam().in)).toStdString(), GetParam().out);
}

// Seven digits group 3-2-2, six 2-2-2, eleven starting with 8 split as 8-913-rest, five stay as
// is; after a parenthesised code the rest is grouped, but a leading 8 keeps it whole; spaces go,
// ",," and ';' become ", ", "=>" is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatPhones,
    ::testing::Values(PhoneCase{"1234567", "123-45-67"}, PhoneCase{"123456", "12-34-56"},
                      PhoneCase{"89131234567", "8-913-1234567"}, PhoneCase{"12345", "12345"},
                      PhoneCase{"(3912)654321", "(3912)65-43-21"},
                      PhoneCase{"8(3912)654321", "8(3912)654321"}, PhoneCase{" 123 45 67 ", "123-45-67"},
                      PhoneCase{"1234567,,7654321", "123-45-67, 765-43-21"},
                      PhoneCase{"2233445=>2233446;7654321", "223-34-45=>223-34-46, 765-43-21"},
                      PhoneCase{"a(b)c(d)", " a b c d"}, PhoneCase{"", ""}));

TEST(SplitPhoneLinks, TheNewNumberIsAPieceOfItsOwn) {
    // With "=>" the new number and the ", " part after it become pieces of their own; without it
    // the string stays one piece, and an empty string gives one empty piece.
    EXPECT_EQ(TCardText::SplitPhoneLinks("223-34-45=>223-34-46, 765-43-21"),
              (QStringList{"223-34-45", "=>223-34-46", ", 765-43-21"}));
    EXPECT_EQ(TCardText::SplitPhoneLinks("123-45-67, 765-43-21"), QStringList{"123-45-67, 765-43-21"});
    EXPECT_EQ(TCardText::SplitPhoneLinks(""), QStringList{""});
}

TEST(EncodeRedirUrl, EveryWindows1251ByteAsThreeDigits) {
    // Each Windows-1251 byte becomes three decimal digits: 'a' is 97, so "097"; 'я' is the single
    // byte 255.
    EXPECT_EQ(TCardText::EncodeRedirUrl("abc"), "097098099");
    EXPECT_EQ(TCardText::EncodeRedirUrl("a.ru/я"), "097046114117047255");
    EXPECT_EQ(TCardText::EncodeRedirUrl(""), "");
}

TEST(HasTwoCommas, CountsCommasAnywhere) {
    // Counts commas anywhere: adjacent or apart, two are enough, one is not.
    EXPECT_FALSE(TCardText::HasTwoCommas("Мира, 5"));
    EXPECT_TRUE(TCardText::HasTwoCommas("Мира,,5"));
    EXPECT_TRUE(TCardText::HasTwoCommas("a, b, c"));
}

TEST(ListLink, PayloadSurvivesTheAnchorWhateverTheTextHolds) {
    // Payloads hold commas, ampersands, percent signs, Cyrillic, empty and negative ids; each must
    // come back equal from toHref then fromHref.
    const TListLink links[] = {
        TListLink::address(106, "МИРА, 2-Я, 3", "МИРА, 2-Я", "3&x=1"),
        TListLink::web(101, "www.a.ru/?q=1&b=%20", "www.a.ru/?q=1&b=%20"),
        TListLink::web(102, "Подробнее", QString()),
        TListLink::email(101, "info@romashka.ru"),
        TListLink::rubric(101, 12, "Автосервис"),
        TListLink::page(101),
        TListLink::court(101, "Показать судебный участок"),
        TListLink::flags(101, "Поставить флажки"),
        TListLink::phoneChange(101, "=>223-34-46"),
        TListLink::other(-12, 7, "Маршрут 5, 7", "a=1&b"),
    };
    for (const TListLink& link : links) {
        const auto back = TListLink::fromHref(link.toHref());
        ASSERT_TRUE(back.has_value()) << link.toHref().toStdString();
        EXPECT_EQ(*back, link) << link.toHref().toStdString();
    }
    // Tag depends on the kind: rubric keeps the rubric id 12, page the firm id 5, and flags gives
    // -6 for firm 5.
    EXPECT_EQ(TListLink::rubric(5, 12, "x").Tag, 12);
    EXPECT_EQ(TListLink::page(5).Tag, 5);
    EXPECT_EQ(TListLink::flags(5, "x").Tag, -6);
}

TEST(ListLink, ForeignAnchorsAreNoLinks) {
    // A foreign scheme, an unknown kind, no query, a non-numeric or missing tag, a parameter
    // without '=' and the empty string all give no link.
    for (const char* href :
         {"http://example.com", "quelto:unknown?tag=1&firm=2", "quelto:page", "quelto:page?tag=x&firm=1",
          "quelto:page?firm=1", "quelto:page?tag=1&firm=2&broken", ""}) {
        EXPECT_FALSE(TListLink::fromHref(QString::fromUtf8(href)).has_value()) << href;
    }
}

} // namespace
