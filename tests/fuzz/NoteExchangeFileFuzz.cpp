// Fuzzing the notes exchange file: any bytes are read without a fault, and the blocks read write
// out to a file that reads back to the same blocks.
#include "FuzzSeeds.h"

#include "mapui/NoteExchangeFile.h"

#include <cstdint>
#include <cstdlib>

namespace {

const QString kModule = QStringLiteral("Город");

TNoteExchangeBlock seedBlock(int group, const QString& name, const QString& text) {
    TNoteExchangeBlock b;
    b.GroupId = group;
    b.GroupName = name;
    b.Filter = group % 2;
    b.X = -1200 * group;
    b.Y = 3400;
    b.Title = QStringLiteral("Встреча у д'Артаньяна");
    b.Text = text;
    b.Image = QStringLiteral("ZAM7.BMP");
    b.Scale = 1;
    return b;
}

bool same(const TNoteExchangeBlock& a, const TNoteExchangeBlock& b) {
    return a.GroupId == b.GroupId && a.GroupName == b.GroupName && a.Filter == b.Filter && a.X == b.X &&
           a.Y == b.Y && a.Title == b.Title && a.Text == b.Text && a.Image == b.Image && a.Scale == b.Scale;
}

} // namespace

std::vector<QByteArray> fuzzSeeds() {
    return {NoteExchangeFile::Write(kModule, {}),
            NoteExchangeFile::Write(kModule,
                                    {seedBlock(1, QStringLiteral("Дом"), QStringLiteral("раз\r\nдва\r\nтри")),
                                     seedBlock(2, QStringLiteral(" Д'Арт "), QString())}),
            NoteExchangeFile::Write(QStringLiteral("Село"),
                                    {seedBlock(5, QStringLiteral("Работа"), QStringLiteral("x"))})
                .mid(6)};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const TNoteExchangeContent read = NoteExchangeFile::Read(file, kModule);
    // A carriage return inside a one-line value becomes a blank when written; such blocks are left.
    for (const TNoteExchangeBlock& b : read.Blocks) {
        if (b.GroupName.contains(u'\r') || b.Title.contains(u'\r') || b.Image.contains(u'\r')) {
            return 0;
        }
    }
    const TNoteExchangeContent again =
        NoteExchangeFile::Read(NoteExchangeFile::Write(kModule, read.Blocks), kModule);
    if (again.Form != TNoteFileForm::ThisModule || again.Stop != TNoteFileStop::None ||
        again.Blocks.size() != read.Blocks.size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < read.Blocks.size(); ++i) {
        if (!same(again.Blocks[i], read.Blocks[i])) {
            std::abort();
        }
    }
    return 0;
}
