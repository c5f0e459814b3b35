// Fuzzing the kept word index: any bytes give nothing or an index whose every word names one of
// its forms, that loads into the engine, searches, and writes to a file that reads back the same.
#include "FuzzSeeds.h"

#include "catalog/MorfSearch.h"
#include "catalog/WordIndexFile.h"
#include "platform/Cp1251.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Without a dictionary every word is cut to its stem, which is all the reader needs.
SearchEngine& engine() {
    static const std::unique_ptr<SearchEngine> e =
        std::make_unique<SearchEngine>(QString(), [](const QString&) {});
    return *e;
}

void check(const std::optional<WordIndexFile::TFile>& file) {
    if (!file) {
        return;
    }
    for (const TSearchDocument& d : file->Data.Documents) {
        for (const TSearchWord& w : d.Words) {
            if (w.Form < 0 || w.Form >= int(file->Data.Forms.size()) || w.Number < 1) {
                std::abort();
            }
        }
    }
    const auto again = WordIndexFile::read(WordIndexFile::write(file->Key, file->Data));
    if (!again || again->Key != file->Key || again->Data != file->Data) {
        std::abort();
    }
    SearchEngine& e = engine();
    if (!e.LoadIndex(file->Data)) {
        std::abort();
    }
    if (!file->Data.Forms.empty()) {
        e.Search(Cp1251::decode(file->Data.Forms.front()), QStringLiteral("OR"));
        if (e.FoundCount() > int(file->Data.Documents.size())) {
            std::abort();
        }
    }
}

} // namespace

std::vector<QByteArray> fuzzSeeds() {
    SearchEngine& e = engine();
    e.ClearDocuments();
    e.AddDocument(QStringLiteral("Ремонт обуви, шины и диски"), 0, 11);
    e.AddDocument(QString(), 1, 12);
    e.AddDocument(QStringLiteral("окна двери окна"), 2, 13);
    TWordIndexKey key{QByteArray(40, 's'), QByteArray(20, 'h'), QByteArray("dictionary")};
    return {WordIndexFile::write(key, e.IndexData()), WordIndexFile::write({}, {})};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    check(WordIndexFile::read(input));
    // The same bytes with a checksum that fits them, so that mutations reach the fields behind it.
    if (input.size() >= 20) {
        const QByteArrayView body = input.first(input.size() - 20);
        check(WordIndexFile::read(body.toByteArray() + WordIndexFile::checksum(body)));
    }
    return 0;
}
