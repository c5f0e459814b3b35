// Fuzzing the own-description exchange file: any bytes are read without a fault, and whatever is
// read as records writes out to a file that reads back to the same records.
#include "FuzzSeeds.h"

#include "catalog/OwnDescriptionFile.h"

#include <cstdint>
#include <cstdlib>

std::vector<QByteArray> fuzzSeeds() {
    return {OwnDescriptionFile::Write(std::vector<TOwnDescription>{}),
            OwnDescriptionFile::Write({{101, QStringLiteral("Первая\r\nвторая\r\nтретья")}, {7, QString()}}),
            OwnDescriptionFile::Write({{5, QString(300, u'ж')}})};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto records = OwnDescriptionFile::Read(file);
    if (!records) {
        return 0;
    }
    // A stream line holding a line break of its own comes back as two lines (and a "|end|" after
    // the break ends its record); any other record comes back as it was read.
    for (const TOwnDescription& record : *records) {
        for (const QString& line : record.Text.split(QStringLiteral("\r\n"))) {
            if (line.contains(u'\r') || line.contains(u'\n') || line == QStringLiteral("|end|")) {
                return 0;
            }
        }
    }
    const auto again = OwnDescriptionFile::Read(OwnDescriptionFile::Write(*records));
    if (!again || again->size() != records->size()) {
        std::abort();
    }
    for (std::size_t i = 0; i < records->size(); ++i) {
        if ((*again)[i].IDF != (*records)[i].IDF || (*again)[i].Text != (*records)[i].Text) {
            std::abort();
        }
    }
    return 0;
}
