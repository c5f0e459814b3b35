// The notes exchange file (".zam"): Windows-1251 text, one value a line, the module's name first and
// then a block of marked lines per note. Written and read here, from bytes to blocks, without the
// database.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

// One note of the file with its group as the exporting database held them.
struct TNoteExchangeBlock {
    int GroupId = 0;
    QString GroupName;
    int Filter = 0;
    int X = 0;
    int Y = 0;
    QString Title;
    QString Text; // lines separated by carriage returns when read
    QString Image;
    int Scale = 0;
};

// What the first line says the file is.
enum class TNoteFileForm {
    ThisModule,  // the module line names the open module
    OlderForm,   // no module line: the file begins with a block
    OtherModule, // any other first line
};

// Why the reading stopped before the end of the file.
enum class TNoteFileStop {
    None,          // every block was read
    NoStartMarker, // a block did not begin with its start line
    BadValue,      // a block began but a number of it was not a whole number, or it was cut short
};

struct TNoteExchangeContent {
    TNoteFileForm Form = TNoteFileForm::OtherModule;
    std::vector<TNoteExchangeBlock> Blocks; // the complete blocks before the stop
    TNoteFileStop Stop = TNoteFileStop::None;
    // Whether the file holds a first block at all, whole or broken after its start line: only
    // then does the form of the file matter.
    bool hasFirstBlock() const { return !Blocks.empty() || Stop == TNoteFileStop::BadValue; }
};

namespace NoteExchangeFile {

inline const QString kStartMarker =
    QStringLiteral("-=-=-=-=-=-=-=-=-=-=-#Start_Save_Data#-=-=-=-=-=-=-=-=-=-=-");
inline const QString kMemoStartMarker =
    QStringLiteral("-=-=-=-=-=-=-=-=-=-=-#Memo_Start_Text#-=-=-=-=-=-=-=-=-=-=-");
inline const QString kMemoEndMarker =
    QStringLiteral("-=-=-=-=-=-=-=-=-=-=-#Memo_End_Text#-=-=-=-=-=-=-=-=-=-=-");
inline const QString kEndMarker = QStringLiteral("-=-=-=-=-=-=-=-=-=-=-#End_Save_Data#-=-=-=-=-=-=-=-=-=-=-");

// The whole file: the module line, then the blocks in their order, every line ended by CR LF.
// Each line break of a text (CR LF, LF or a lone CR) starts a new line of the file.
QByteArray Write(const QString& ModuleName, const std::vector<TNoteExchangeBlock>& Blocks);

// Whether the file gives the text back as it is: every character in Windows-1251 and no line
// holding "#Memo_End_Text#", which would end the note's text there.
bool CarriesText(const QString& Text);
// The same for every value of a block.
bool CarriesBlock(const TNoteExchangeBlock& Block);

// The blocks of a file for the module of that name. Lines may end in CR LF or in LF alone.
TNoteExchangeContent Read(QByteArrayView Bytes, const QString& ModuleName);

} // namespace NoteExchangeFile
