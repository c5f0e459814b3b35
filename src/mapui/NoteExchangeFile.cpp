// Writing and reading the notes exchange file. The reader walks the lines as the file's first
// program did, line after line with markers found anywhere in a line, and takes a number only
// when it is a whole number.
#include "mapui/NoteExchangeFile.h"

#include "platform/Cp1251.h"

#include <QList>
#include <QRegularExpression>

#include <optional>

namespace NoteExchangeFile {

namespace {

const QString kStartName = QStringLiteral("#Start_Save_Data#");
const QString kMemoEndName = QStringLiteral("#Memo_End_Text#");

const QRegularExpression& lineBreaks() {
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return breaks;
}

// A value of one line keeps to its line.
QString oneLine(const QString& value) {
    QString out = value;
    out.replace(lineBreaks(), QStringLiteral(" "));
    return out;
}

// The file's lines one by one; past the end every line is empty, as a text file reads there.
class TLineReader {
public:
    explicit TLineReader(QByteArrayView bytes) {
        qsizetype from = 0;
        while (from < bytes.size()) {
            qsizetype end = bytes.indexOf('\n', from);
            if (end < 0) {
                end = bytes.size();
            }
            QByteArrayView line = bytes.sliced(from, end - from);
            if (line.endsWith('\r')) {
                line.chop(1);
            }
            lines_.push_back(line);
            from = end + 1;
        }
    }
    bool atEnd() const { return next_ >= lines_.size(); }
    // Only empty lines are left: a file that ends in blank lines holds no further block.
    bool onlyBlankLeft() const {
        for (qsizetype i = next_; i < lines_.size(); ++i) {
            if (!lines_[i].isEmpty()) {
                return false;
            }
        }
        return true;
    }
    QString next() { return atEnd() ? QString() : Cp1251::decode(lines_[next_++]); }
    void restart() { next_ = 0; }

private:
    QList<QByteArrayView> lines_;
    qsizetype next_ = 0;
};

std::optional<int> wholeNumber(const QString& line) {
    bool ok = false;
    const int value = line.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// One block after its start line; nullopt when a number of it is not one.
std::optional<TNoteExchangeBlock> readBlock(TLineReader& in) {
    const std::optional<int> group = wholeNumber(in.next());
    TNoteExchangeBlock b;
    b.GroupName = in.next();
    const std::optional<int> filter = wholeNumber(in.next());
    const std::optional<int> x = wholeNumber(in.next());
    const std::optional<int> y = wholeNumber(in.next());
    b.Title = in.next();
    in.next(); // the memo's start line
    QStringList text;
    while (!in.atEnd()) {
        const QString line = in.next();
        if (line.contains(kMemoEndName)) {
            break;
        }
        text << line;
    }
    b.Text = text.join(u'\r');
    b.Image = in.next();
    const std::optional<int> scale = wholeNumber(in.next());
    in.next(); // the end line
    // A group id below 1 would name a group of the importing database once its largest id is added.
    if (!group || *group < 1 || !filter || !x || !y || !scale) {
        return std::nullopt;
    }
    b.GroupId = *group;
    b.Filter = *filter;
    b.X = *x;
    b.Y = *y;
    b.Scale = *scale;
    return b;
}

void writeLine(QByteArray& out, const QString& line) {
    out += Cp1251::encode(line);
    out += "\r\n";
}

} // namespace

QByteArray Write(const QString& ModuleName, const std::vector<TNoteExchangeBlock>& Blocks) {
    QByteArray out;
    writeLine(out, oneLine(ModuleName));
    for (const TNoteExchangeBlock& b : Blocks) {
        writeLine(out, kStartMarker);
        writeLine(out, QString::number(b.GroupId));
        writeLine(out, oneLine(b.GroupName));
        writeLine(out, QString::number(b.Filter));
        writeLine(out, QString::number(b.X));
        writeLine(out, QString::number(b.Y));
        writeLine(out, oneLine(b.Title));
        writeLine(out, kMemoStartMarker);
        // An empty text is one empty line.
        for (const QString& line : b.Text.split(lineBreaks())) {
            writeLine(out, line);
        }
        writeLine(out, kMemoEndMarker);
        writeLine(out, oneLine(b.Image));
        writeLine(out, QString::number(b.Scale));
        writeLine(out, kEndMarker);
    }
    return out;
}

bool CarriesText(const QString& Text) {
    return Cp1251::decode(Cp1251::encode(Text)) == Text && !Text.contains(kMemoEndName);
}

bool CarriesBlock(const TNoteExchangeBlock& Block) {
    for (const QString* value : {&Block.GroupName, &Block.Title, &Block.Image}) {
        if (Cp1251::decode(Cp1251::encode(*value)) != *value) {
            return false;
        }
    }
    return CarriesText(Block.Text);
}

TNoteExchangeContent Read(QByteArrayView Bytes, const QString& ModuleName) {
    TNoteExchangeContent content;
    TLineReader in(Bytes);
    const QString first = in.next();
    if (first == ModuleName) {
        content.Form = TNoteFileForm::ThisModule;
    } else if (first.contains(kStartName)) {
        content.Form = TNoteFileForm::OlderForm;
        in.restart();
    } else {
        content.Form = TNoteFileForm::OtherModule;
    }
    while (!in.onlyBlankLeft()) {
        if (!in.next().contains(kStartName)) {
            content.Stop = TNoteFileStop::NoStartMarker;
            break;
        }
        std::optional<TNoteExchangeBlock> block = readBlock(in);
        if (!block) {
            content.Stop = TNoteFileStop::BadValue;
            break;
        }
        content.Blocks.push_back(std::move(*block));
    }
    return content;
}

} // namespace NoteExchangeFile
