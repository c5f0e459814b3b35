// Fuzzing the dictionary file "zal.mcr": any bytes give nothing or contents within the limits,
// and such contents are written to a file that reads back the same.
#include "FuzzSeeds.h"

#include "platform/McrFile.h"

#include <cstdint>
#include <cstdlib>

std::vector<QByteArray> fuzzSeeds() {
    McrContents contents;
    contents.Dictionaries = {{QStringLiteral("/usr/share/hunspell/ru_RU"), QStringLiteral("ru_RU")},
                             {QStringLiteral("uk_UA"), QStringLiteral("uk_UA")}};
    contents.ClosedWords = {{"\xe2", 1, 0}, {"\xe8\xeb\xe8", 2, 0}, {"\xe0\xe1\xee", 3, 1}};
    return {McrFile::write(contents), McrFile::write({})};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto contents = McrFile::read(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!contents) {
        return 0;
    }
    if (contents->Dictionaries.size() > std::size_t(McrFile::kMaxDictionaries)) {
        std::abort();
    }
    const auto again = McrFile::read(McrFile::write(*contents));
    if (!again || *again != *contents) {
        std::abort();
    }
    return 0;
}
