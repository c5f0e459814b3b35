// The notes exchange file from bytes to blocks and back, without a database: the layout written,
// the form of a file, and damaged files read up to where they break.
#include "mapui/NoteExchangeFile.h"
#include "platform/Cp1251.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The module name that written files begin with, and that Read compares the first line against.
const QString kModule = QStringLiteral("Город");

// X is 10 times the group, so each block can be spotted in the expected bytes: group 4 gives X 40,
// and group 1 gives X 10.
TNoteExchangeBlock block(int group, const QString& name, const QString& title, const QString& text) {
    TNoteExchangeBlock b;
    b.GroupId = group;
    b.GroupName = name;
    b.Filter = 0;
    b.X = 10 * group;
    b.Y = -3;
    b.Title = title;
    b.Text = text;
    b.Image = QStringLiteral("ZAM2.BMP");
    b.Scale = 1;
    return b;
}

// Every line ends with CR LF, the last one included, and the whole text is encoded into the
// Windows-1251 code page.
QByteArray crlf(const QStringList& lines) {
    return Cp1251::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

// Lists a block's lines in the order Write puts them: start marker, group id, group name, filter,
// X, Y, title, memo start, text lines, memo end, image, scale, end marker. Y is always 5 here, and
// a scale passed in as "" gives an empty scale line.
QStringList blockLines(const QString& gid, const QString& x, const QStringList& text,
                       const QString& scale = "0") {
    QStringList out{NoteExchangeFile::kStartMarker,
                    gid,
                    QStringLiteral("Группа"),
                    "0",
                    x,
                    "5",
                    QStringLiteral("Заголовок"),
                    NoteExchangeFile::kMemoStartMarker};
    out << text << NoteExchangeFile::kMemoEndMarker << "ZAM1.BMP" << scale << NoteExchangeFile::kEndMarker;
    return out;
}

TEST(NoteExchangeFile, WritesTheModuleLineAndOneMarkedBlockPerNoteInWindows1251WithCrLf) {
    // The first text breaks its lines with CR LF, LF and CR in turn, and each kind of break
    // becomes a separate line. The second block's empty text is written as one empty line between
    // the memo markers.
    const QByteArray file = NoteExchangeFile::Write(
        kModule, {block(4, QStringLiteral("Д'Арт"), QStringLiteral("Один"), QStringLiteral("а\r\nб\nв\rг")),
                  block(1, QStringLiteral("Б"), QStringLiteral("Два"), QString())});
    const QByteArray expected = crlf({kModule,
                                      "-=-=-=-=-=-=-=-=-=-=-#Start_Save_Data#-=-=-=-=-=-=-=-=-=-=-",
                                      "4",
                                      QStringLiteral("Д'Арт"),
                                      "0",
                                      "40",
                                      "-3",
                                      QStringLiteral("Один"),
                                      "-=-=-=-=-=-=-=-=-=-=-#Memo_Start_Text#-=-=-=-=-=-=-=-=-=-=-",
                                      QStringLiteral("а"),
                                      QStringLiteral("б"),
                                      QStringLiteral("в"),
                                      QStringLiteral("г"),
                                      "-=-=-=-=-=-=-=-=-=-=-#Memo_End_Text#-=-=-=-=-=-=-=-=-=-=-",
                                      "ZAM2.BMP",
                                      "1",
                                      "-=-=-=-=-=-=-=-=-=-=-#End_Save_Data#-=-=-=-=-=-=-=-=-=-=-",
                                      "-=-=-=-=-=-=-=-=-=-=-#Start_Save_Data#-=-=-=-=-=-=-=-=-=-=-",
                                      "1",
                                      QStringLiteral("Б"),
                                      "0",
                                      "10",
                                      "-3",
                                      QStringLiteral("Два"),
                                      "-=-=-=-=-=-=-=-=-=-=-#Memo_Start_Text#-=-=-=-=-=-=-=-=-=-=-",
                                      "",
                                      "-=-=-=-=-=-=-=-=-=-=-#Memo_End_Text#-=-=-=-=-=-=-=-=-=-=-",
                                      "ZAM2.BMP",
                                      "1",
                                      "-=-=-=-=-=-=-=-=-=-=-#End_Save_Data#-=-=-=-=-=-=-=-=-=-=-"});
    EXPECT_EQ(file, expected);
    // "Город" in the code page, then CR LF.
    EXPECT_EQ(file.left(7), QByteArray("\xC3\xEE\xF0\xEE\xE4\r\n"));
    // 59 is 21 characters of "-=" dashes on each side plus the 17 characters of
    // "#Start_Save_Data#".
    EXPECT_EQ(NoteExchangeFile::kStartMarker.size(), 59);
}

TEST(NoteExchangeFile, ReadsBackWhatItWroteWithTextLinesJoinedBySingleCarriageReturns) {
    const std::vector<TNoteExchangeBlock> blocks{
        block(2, QStringLiteral("Кафе"), QStringLiteral("Обед"), QStringLiteral("один\r\nдва\r\nтри")),
        block(3, QStringLiteral("  Пробел "), QStringLiteral("Пусто"), QString())};
    // Read goes over the bytes Write produced, with the same module name, so the form is
    // ThisModule.
    const TNoteExchangeContent read =
        NoteExchangeFile::Read(NoteExchangeFile::Write(kModule, blocks), kModule);
    EXPECT_EQ(read.Form, TNoteFileForm::ThisModule);
    EXPECT_EQ(read.Stop, TNoteFileStop::None);
    ASSERT_EQ(read.Blocks.size(), 2u);
    // Text lines written with CR LF come back joined by single CRs: "один\r\nдва\r\nтри" reads as
    // "один\rдва\rтри".
    EXPECT_EQ(read.Blocks[0].Text, QStringLiteral("один\rдва\rтри"));
    EXPECT_EQ(read.Blocks[0].GroupId, 2);
    EXPECT_EQ(read.Blocks[0].X, 20);
    EXPECT_EQ(read.Blocks[0].Y, -3);
    EXPECT_EQ(read.Blocks[0].Scale, 1);
    EXPECT_EQ(read.Blocks[0].Image, QStringLiteral("ZAM2.BMP"));
    // The group name's leading and trailing spaces survive the file itself.
    EXPECT_EQ(read.Blocks[1].GroupName, QStringLiteral("  Пробел ")); // trimmed where it is stored
    // The one empty line written for an empty text reads back as an empty text, not as a lone CR.
    EXPECT_EQ(read.Blocks[1].Text, QString());
}

// Lines like the file's markers read back as text, all but the memo's end, which the file cannot
// carry: such a text is refused before it is written.
TEST(NoteExchangeFile, MarkerLikeTextLinesRoundTripAndTheMemoEndIsRefused) {
    // The text has lines that hold the start, end and memo-start markers, a bare start tag, an
    // empty line and "5". Read keeps all of them inside the memo. The second block, read after it,
    // shows that Read came out of the memo at the right line.
    const QString text = NoteExchangeFile::kStartMarker + u'\r' + NoteExchangeFile::kEndMarker + u'\r' +
                         NoteExchangeFile::kMemoStartMarker + QStringLiteral("\r#Start_Save_Data#\r\r5");
    ASSERT_TRUE(NoteExchangeFile::CarriesText(text));
    const TNoteExchangeContent read = NoteExchangeFile::Read(
        NoteExchangeFile::Write(
            kModule, {block(2, QStringLiteral("Кафе"), QStringLiteral("Обед"), text),
                      block(3, QStringLiteral("Кафе"), QStringLiteral("Ужин"), QStringLiteral("x"))}),
        kModule);
    EXPECT_EQ(read.Stop, TNoteFileStop::None);
    ASSERT_EQ(read.Blocks.size(), 2u);
    EXPECT_EQ(read.Blocks[0].Text, text);
    EXPECT_EQ(read.Blocks[1].Title, QStringLiteral("Ужин"));
    // Refused texts are: a line holding the memo end tag after other text, the memo end marker
    // itself, and a character the Windows-1251 code page has no byte for.
    for (const QString& refused : {QStringLiteral("а\r#Memo_End_Text#"), NoteExchangeFile::kMemoEndMarker,
                                   QString::fromUtf8("чай ☕")}) {
        EXPECT_FALSE(NoteExchangeFile::CarriesText(refused)) << refused.toStdString();
    }
    TNoteExchangeBlock b = block(2, QStringLiteral("Кафе"), QStringLiteral("Обед"), QStringLiteral("x"));
    EXPECT_TRUE(NoteExchangeFile::CarriesBlock(b));
    // CarriesBlock checks the title too, not only the text.
    b.Title = QString::fromUtf8("☕");
    EXPECT_FALSE(NoteExchangeFile::CarriesBlock(b));
}

// One file's bytes and what Read has to make of them.
struct ReadCase {
    const char* name;
    QByteArray file;
    TNoteFileForm form;
    TNoteFileStop stop;
    // How many blocks Read keeps, counting only those read before the file breaks.
    std::size_t blocks;
    QString lastText; // of the last block read
};

class NoteExchangeRead : public ::testing::TestWithParam<ReadCase> {};

// The blocks read before the break are kept. lastText checks that the last good block was read
// whole: in broken_second_block that is the first block's "текст", even though the second block
// fails.
TEST_P(NoteExchangeRead, ReadsUpToWhereTheFileBreaks) {
    const ReadCase& c = GetParam();
    const TNoteExchangeContent read = NoteExchangeFile::Read(c.file, kModule);
    EXPECT_EQ(read.Form, c.form);
    EXPECT_EQ(read.Stop, c.stop);
    ASSERT_EQ(read.Blocks.size(), c.blocks);
    if (c.blocks > 0) {
        EXPECT_EQ(read.Blocks.back().Text, c.lastText);
    }
}

// One whole block: group 1, X 7, text "текст". Cases build their files from it and from slices of
// it: mid(1) drops the start marker, and mid(0, kOne.size() - 1) drops the end marker.
const QStringList kOne = blockLines("1", "7", {QStringLiteral("текст")});

// Joins lines with LF alone and leaves the last line without a break, unlike crlf.
QByteArray withLf(const QStringList& lines) {
    return Cp1251::encode(lines.join(u'\n'));
}

// With no module line, a file that opens with a block is the older form, while an empty or
// different first line counts as another module's. In missing_end_marker the next start marker is
// taken as the end line, so the second block meets its group id where a start marker belongs. In
// cut_inside_a_text, mid(0, 9) keeps the lines up to the text line "a". 99999999999 is above
// 2147483647, the largest 32-bit int. A 1 MiB run without a break is one line. Group id 0 is
// refused like text, and in markers_inside_lines the end line holds "whatever" yet the block
// stands.
INSTANTIATE_TEST_SUITE_P(
    Files, NoteExchangeRead,
    ::testing::Values(
        ReadCase{"this_module", crlf(QStringList{kModule} + kOne + kOne), TNoteFileForm::ThisModule,
                 TNoteFileStop::None, 2, QStringLiteral("текст")},
        // LF alone ends lines too, and the last line needs no break.
        ReadCase{"lf_only", withLf(QStringList{kModule} + kOne), TNoteFileForm::ThisModule,
                 TNoteFileStop::None, 1, QStringLiteral("текст")},
        ReadCase{"older_form", crlf(kOne), TNoteFileForm::OlderForm, TNoteFileStop::None, 1,
                 QStringLiteral("текст")},
        ReadCase{"other_module", crlf(QStringList{QStringLiteral("Село")} + kOne), TNoteFileForm::OtherModule,
                 TNoteFileStop::None, 1, QStringLiteral("текст")},
        ReadCase{"empty_file", QByteArray(), TNoteFileForm::OtherModule, TNoteFileStop::None, 0, {}},
        ReadCase{
            "only_the_module_line", crlf({kModule}), TNoteFileForm::ThisModule, TNoteFileStop::None, 0, {}},
        ReadCase{"blank_lines_at_the_end", crlf(QStringList{kModule} + kOne + QStringList{"", ""}),
                 TNoteFileForm::ThisModule, TNoteFileStop::None, 1, QStringLiteral("текст")},
        // The second block lost its start line.
        ReadCase{"broken_second_block", crlf(QStringList{kModule} + kOne + kOne.mid(1)),
                 TNoteFileForm::ThisModule, TNoteFileStop::NoStartMarker, 1, QStringLiteral("текст")},
        // Without the end line the next block's start is taken for it, and that block is broken.
        ReadCase{"missing_end_marker", crlf(QStringList{kModule} + kOne.mid(0, kOne.size() - 1) + kOne),
                 TNoteFileForm::ThisModule, TNoteFileStop::NoStartMarker, 1, QStringLiteral("текст")},
        // A file cut after the scale still holds its note.
        ReadCase{"cut_after_the_scale", crlf(QStringList{kModule} + kOne.mid(0, kOne.size() - 1)),
                 TNoteFileForm::ThisModule, TNoteFileStop::None, 1, QStringLiteral("текст")},
        // Cut inside a text: the end of the file ends the text, and the scale is missing.
        ReadCase{"cut_inside_a_text",
                 crlf(QStringList{kModule} + kOne + blockLines("2", "8", {"a", "b"}).mid(0, 9)),
                 TNoteFileForm::ThisModule, TNoteFileStop::BadValue, 1, QStringLiteral("текст")},
        ReadCase{"x_not_a_number", crlf(QStringList{kModule} + kOne + blockLines("1", "12x", {"a"})),
                 TNoteFileForm::ThisModule, TNoteFileStop::BadValue, 1, QStringLiteral("текст")},
        ReadCase{"group_id_not_a_number",
                 crlf(QStringList{kModule} + blockLines("один", "1", {"a"})),
                 TNoteFileForm::ThisModule,
                 TNoteFileStop::BadValue,
                 0,
                 {}},
        ReadCase{"group_id_zero",
                 crlf(QStringList{kModule} + blockLines("0", "1", {"a"})),
                 TNoteFileForm::ThisModule,
                 TNoteFileStop::BadValue,
                 0,
                 {}},
        ReadCase{"scale_empty",
                 crlf(QStringList{kModule} + blockLines("1", "1", {"a"}, "")),
                 TNoteFileForm::ThisModule,
                 TNoteFileStop::BadValue,
                 0,
                 {}},
        ReadCase{"x_beyond_an_integer",
                 crlf(QStringList{kModule} + blockLines("1", "99999999999", {"a"})),
                 TNoteFileForm::ThisModule,
                 TNoteFileStop::BadValue,
                 0,
                 {}},
        ReadCase{"one_long_line",
                 QByteArray(1 << 20, 'z'),
                 TNoteFileForm::OtherModule,
                 TNoteFileStop::None,
                 0,
                 {}},
        ReadCase{"one_long_line_after_the_module",
                 crlf({kModule}) + QByteArray(1 << 20, 'z'),
                 TNoteFileForm::ThisModule,
                 TNoteFileStop::NoStartMarker,
                 0,
                 {}},
        // A marker anywhere in a line counts; the memo's start line is not looked at.
        ReadCase{"markers_inside_lines",
                 crlf({kModule, "x#Start_Save_Data#y", "3", "Г", "1", "2", "3", "T", "anything", "l1",
                       "zz#Memo_End_Text#", "I", "0", "whatever"}),
                 TNoteFileForm::ThisModule, TNoteFileStop::None, 1, QStringLiteral("l1")}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

} // namespace
