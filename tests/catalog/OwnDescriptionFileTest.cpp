// The ".ops" exchange file: its bytes as the stream layout gives them, and the reader's refusals.
#include "catalog/OwnDescriptionFile.h"

#include "platform/Cp1251.h"

#include <gtest/gtest.h>

namespace {

// The stream built by hand from the layout: signature, class, object, the properties in order.
QByteArray expectedStream(const QList<QByteArray>& lines) {
    // Checks the .ops exchange file against a stream put together byte by byte: the TPF0
    // signature, the length-prefixed names of class, object and each property, a type byte and
    // value per property, and the memo's lines as a list of strings. Write takes records of an id
    // and a text, or raw lines, and writes each record as its id line, its text's lines and an end
    // line |end|. Read gives the records back or nothing at all. The tests check exact bytes,
    // round trips, and that any structural change, damage or trailing byte makes Read return
    // nothing.
    QByteArray b("TPF0");
    // Each name is one length byte followed by its bytes, so a name here must stay under 256
    // bytes.
    const auto name = [&b](const QByteArray& n) {
        b += char(n.size());
        b += n;
    };
    name("TMemo");
    name("Memo2");
    name("Left");
    b += '\x03';
    b += QByteArray::fromHex("0602"); // 518
    name("Top");
    b += '\x03';
    b += QByteArray::fromHex("2502"); // 549
    name("Width");
    b += '\x03';
    b += QByteArray::fromHex("db00"); // 219
    name("Height");
    b += '\x02';
    b += char(73);
    // With no lines the whole Lines.Strings property is left out, not written as an empty list.
    if (!lines.isEmpty()) {
        name("Lines.Strings");
        b += '\x01';
        for (const QByteArray& line : lines) {
            // Lines of up to 255 bytes take the form with one length byte; longer ones get a
            // four-byte length, low byte first, so 300 bytes gives 2C 01 00 00.
            if (line.size() <= 255) {
                b += '\x06';
                b += char(line.size());
            } else {
                b += '\x0c';
                const quint32 n = quint32(line.size());
                b += char(n & 0xFF);
                b += char((n >> 8) & 0xFF);
                b += char((n >> 16) & 0xFF);
                b += char(n >> 24);
            }
            b += line;
        }
        // A zero byte closes the list of lines.
        b += '\0';
    }
    name("ScrollBars");
    b += '\x07';
    name("ssBoth");
    name("TabOrder");
    b += '\x02';
    b += '\x02';
    name("Visible");
    b += '\x08';
    // The first of these zeros ends the properties and the last ends the child objects; cutting
    // off just this byte is the no end of child objects case below.
    b += '\0';
    b += '\0';
    return b;
}

} // namespace

TEST(OwnDescriptionFile, OneRecordIsTheStreamOfItsLinesAndReadsBack) {
    // The text is split at each \r\n, and each line is written through Cp1251::encode after the id
    // line.
    const QString text = QString::fromUtf8("Первая строка\r\nвторая O'Хара\r\nтретья");
    const QByteArray file = OwnDescriptionFile::Write({{4711, text}});
    EXPECT_EQ(file, expectedStream({"4711", Cp1251::encode(QString::fromUtf8("Первая строка")),
                                    Cp1251::encode(QString::fromUtf8("вторая O'Хара")),
                                    Cp1251::encode(QString::fromUtf8("третья")), "|end|"}));
    const auto back = OwnDescriptionFile::Read(file);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 1u);
    EXPECT_EQ((*back)[0].IDF, 4711);
    // Read joins the lines with \r\n again, so the text comes back exactly.
    EXPECT_EQ((*back)[0].Text, text);
}

TEST(OwnDescriptionFile, NoRecordsLeavesTheLinesOut) {
    const QByteArray file = OwnDescriptionFile::Write(std::vector<TOwnDescription>{});
    EXPECT_EQ(file, expectedStream({}));
    EXPECT_FALSE(file.contains("Lines.Strings"));
    const auto back = OwnDescriptionFile::Read(file);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->empty());
}

TEST(OwnDescriptionFile, LongLineIsALongStringReadBackWhole) {
    const QString line(300, u'ж');
    const QByteArray file = OwnDescriptionFile::Write({{7, line}, {8, QString()}});
    // Record 8's empty text is still written as one empty line between its id and end line, and it
    // reads back as an empty QString.
    EXPECT_EQ(file, expectedStream({"7", QByteArray(300, char(0xE6)), "|end|", "8", "", "|end|"}));
    const auto back = OwnDescriptionFile::Read(file);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[0].Text, line);
    EXPECT_EQ((*back)[1].Text, QString());
}

TEST(OwnDescriptionFile, CharacterOutsideTheCodePageIsAQuestionMark) {
    // ☕ has no byte in the code page, so it is written as ? and the round trip is not exact.
    const auto back = OwnDescriptionFile::Read(OwnDescriptionFile::Write({{1, QString::fromUtf8("чай ☕")}}));
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)[0].Text, QString::fromUtf8("чай ?"));
}

// Any difference from the layout is refused, the list's name first among them: a file whose lines
// hide under another name would otherwise import as no texts at all.
TEST(OwnDescriptionFile, AnyStructuralDifferenceIsRefused) {
    const QByteArray good = expectedStream({"5", "hello", "|end|"});
    ASSERT_TRUE(OwnDescriptionFile::Read(good));
    const auto replaced = [&good](const QByteArray& from, const QByteArray& to) {
        QByteArray b = good;
        // Only the first occurrence is replaced; EXPECT_GE reports a pattern that is not in the
        // stream, so a mistyped case shows up as such.
        const qsizetype at = b.indexOf(from);
        EXPECT_GE(at, 0) << from.toStdString();
        return b.replace(at, from.size(), to);
    };
    // The explicit QByteArray lengths count every byte, each name's length byte included; \x0d is
    // 13, the length of Lines.Strings.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"the list under another name", replaced("\x0dLines.Strings", "\x0dLines.Strinks")},
        {"the list's name in lower case", replaced("\x0dLines.Strings", "\x0dlines.strings")},
        {"another class", replaced("\x05TMemo", "\x05TMemx")},
        {"another object", replaced("\x05Memo2", "\x05Memo3")},
        {"two properties swapped", replaced(QByteArray("\x04Left\x03\x06\x02\x03Top\x03\x25\x02", 15),
                                            QByteArray("\x03Top\x03\x25\x02\x04Left\x03\x06\x02", 15))},
        {"a property more", replaced("\x07Visible\x08", QByteArray("\x07Visible\x08\x03Tag\x02\x01", 15))},
        {"a property missing", replaced(QByteArray("\x08TabOrder\x02\x02", 11), QByteArray())},
        {"another scroll bar", replaced("\x06ssBoth", "\x06ssNone")},
        {"shown", replaced("\x07Visible\x08", "\x07Visible\x09")},
        {"a line that is no string", replaced("\x06\x05hello", QByteArray("\x02\x05", 2))},
        {"a byte after the end", good + '\0'},
    };
    // Each case differs from good in one place, and each must make Read return nothing.
    for (const auto& c : cases) {
        EXPECT_FALSE(OwnDescriptionFile::Read(c.bytes)) << c.what;
    }
    // The place and size of the hidden control are not the layout's structure.
    EXPECT_TRUE(
        OwnDescriptionFile::Read(replaced(QByteArray("\x04Left\x03\x06\x02", 8), "\x04Left\x02\x07")));
}

// Every export imports again to the same texts, lines that look like the file's markers included:
// a text line "|end|" is written as a long string, which reads back as text.
TEST(OwnDescriptionFile, MarkerLikeLinesRoundTrip) {
    const std::vector<TOwnDescription> texts = {
        {1, QStringLiteral("|end|")},
        {2, QStringLiteral("до\r\n|end|\r\nпосле")},
        {3, QStringLiteral(" |end|\r\n|END|\r\n||end||")},
        {4, QStringLiteral("12\r\n\r\n13")},
        {5, QString()},
        {6, QStringLiteral("#Memo_End_Text#\r\n")},
        {7, QStringLiteral("Lines.Strings\r\nTPF0")},
    };
    // The texts include a lone |end| line, one between other lines, variants that differ by blank
    // or case, empty lines and the stream's own words, and each must come back as written.
    const auto back = OwnDescriptionFile::Read(OwnDescriptionFile::Write(texts));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ((*back)[i].IDF, texts[i].IDF);
        EXPECT_EQ((*back)[i].Text, texts[i].Text) << i;
    }
    // CarriesText is false for a text with a line exactly |end| or with a character outside the
    // code page, and true when the line only has a blank before |end|.
    EXPECT_FALSE(OwnDescriptionFile::CarriesText(QStringLiteral("до\r\n|end|")));
    EXPECT_FALSE(OwnDescriptionFile::CarriesText(QString::fromUtf8("чай ☕")));
    EXPECT_TRUE(OwnDescriptionFile::CarriesText(QStringLiteral(" |end|\r\nO'Hara")));
}

TEST(OwnDescriptionFile, DamagedFilesAreRefused) {
    const QByteArray good =
        OwnDescriptionFile::Write({{12, QStringLiteral("a\r\nb")}, {13, QStringLiteral("c")}});
    // Index 3 is the last signature byte, so this turns TPF0 into TPF1.
    QByteArray wrongSignature = good;
    wrongSignature[3] = '1';
    QByteArray lengthPastEnd = good;
    // The literal is split so the hex escape \x02 does not take in the digits 12; the byte after
    // the string mark is the id's length, set here to 200, which runs past the end of this short
    // file.
    lengthPastEnd[lengthPastEnd.indexOf("\x06\x02"
                                        "12") +
                  1] = char(200);
    // Write with a QStringList writes the lines as given, so records with no end line or with an
    // id that is no number can be made.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"no end of the last record", OwnDescriptionFile::Write(QStringList{"12", "a", "|end|", "13", "c"})},
        {"an id that is not a number", OwnDescriptionFile::Write(QStringList{"12x", "a", "|end|"})},
        {"a wrong signature", wrongSignature},
        {"a cut file", good.left(good.size() - 20)},
        {"no end of child objects", good.left(good.size() - 1)},
        {"a string length past the end", lengthPastEnd},
        {"an unlisted value type",
         QByteArray("TPF0\x05TMemo\x05Memo2\x04Left\x05", 22) + QByteArray(12, '\0')},
        {"nothing", QByteArray()},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(OwnDescriptionFile::Read(c.bytes)) << c.what;
    }
    EXPECT_TRUE(OwnDescriptionFile::Read(good));
}

TEST(OwnDescriptionFile, SameIdTwiceGivesTwoRecords) {
    // The second id has a leading blank and still reads as 5; both records are kept, in file
    // order.
    const auto back = OwnDescriptionFile::Records({"5", "old", "|end|", " 5", "new", "|end|"});
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[1].IDF, 5);
    EXPECT_EQ((*back)[1].Text, QStringLiteral("new"));
}
