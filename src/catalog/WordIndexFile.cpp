// The saved word index on disk: "QWIX", the version, the key, the forms, the documents with their
// words, and a SHA-1 of everything before it. Read field by field, every count checked against
// the bytes left before anything is reserved.
#include "catalog/WordIndexFile.h"

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include <QCryptographicHash>

namespace {

// Four bytes with no terminator, so sizeof kMagic is 4 both when writing and when comparing.
constexpr char kMagic[4] = {'Q', 'W', 'I', 'X'};
// The size of a SHA-1 digest, which closes every file.
constexpr qsizetype kChecksumSize = 20;
// The fewest bytes a form, a document and a word take in the file.
constexpr qsizetype kFormBytes = 4;
// A document's record number, IDF and word count, 4 bytes each.
constexpr qsizetype kDocumentBytes = 12;
// A word's position and form id, 4 bytes each.
constexpr qsizetype kWordBytes = 8;

// Every variable-length field is a 32-bit length followed by its bytes.
void writeBlob(ByteWriter& w, QByteArrayView blob) {
    w.u32(static_cast<std::uint32_t>(blob.size()));
    w.bytes(blob);
}

// The length is checked against both `limit` and the bytes left, compared as 64-bit unsigned
// values, so bytes() is never asked for more than the body holds.
std::optional<QByteArray> readBlob(ByteReader& r, qsizetype limit) {
    const std::uint32_t size = r.u32();
    if (!r.ok() || size > static_cast<std::uint64_t>(std::min(limit, r.remaining()))) {
        return std::nullopt;
    }
    return r.bytes(static_cast<qsizetype>(size));
}

// A count of items of at least `itemBytes` each that the rest of the file can hold.
std::optional<std::uint32_t> readCount(ByteReader& r, qsizetype itemBytes) {
    const std::uint32_t count = r.u32();
    if (!r.ok() || static_cast<std::uint64_t>(count) * static_cast<std::uint64_t>(itemBytes) >
                       static_cast<std::uint64_t>(r.remaining())) {
        return std::nullopt;
    }
    return count;
}

// Each blob is read only if the one before it succeeded, and the key is assigned only when all
// three were read.
bool readKey(ByteReader& r, TWordIndexKey& key) {
    auto catalogue = readBlob(r, WordIndexFile::kMaxKeyField);
    auto hash = catalogue ? readBlob(r, WordIndexFile::kMaxKeyField) : std::nullopt;
    auto stamp = hash ? readBlob(r, WordIndexFile::kMaxKeyField) : std::nullopt;
    if (!stamp) {
        return false;
    }
    key.CatalogueStamp = std::move(*catalogue);
    key.ColumnsHash = std::move(*hash);
    key.DictionaryStamp = std::move(*stamp);
    return r.ok();
}

// A form of zero length is refused, as is one longer than kMaxFormLength.
bool readForms(ByteReader& r, std::vector<QByteArray>& forms) {
    const auto count = readCount(r, kFormBytes);
    if (!count) {
        return false;
    }
    forms.reserve(*count);
    for (std::uint32_t i = 0; i < *count; ++i) {
        auto form = readBlob(r, WordIndexFile::kMaxFormLength);
        if (!form || form->isEmpty()) {
            return false;
        }
        forms.push_back(std::move(*form));
    }
    return true;
}

// `formCount` bounds every form id, so a document can never name a form the file lacks. Each
// document's word count is checked against the bytes left at the point it is read.
bool readDocuments(ByteReader& r, std::size_t formCount, std::vector<TSearchDocument>& documents) {
    const auto count = readCount(r, kDocumentBytes);
    if (!count) {
        return false;
    }
    documents.resize(*count);
    for (TSearchDocument& d : documents) {
        d.RecordNo = r.i32();
        d.IDF = r.i32();
        const auto words = readCount(r, kWordBytes);
        if (!words) {
            return false;
        }
        d.Words.resize(*words);
        for (TSearchWord& word : d.Words) {
            word.Number = r.i32();
            const std::uint32_t form = r.u32();
            // Positions in a text are 1-based; a form id names one of the file's forms.
            if (word.Number < 1 || form >= formCount) {
                return false;
            }
            word.Form = static_cast<int>(form);
        }
    }
    // Fixed fields read after the last count are covered by this check.
    return r.ok();
}

} // namespace

namespace WordIndexFile {

// Used both to seal the file in write() and to verify it in read().
QByteArray checksum(QByteArrayView body) {
    return QCryptographicHash::hash(body, QCryptographicHash::Sha1);
}

// The field order here must match read() exactly: magic, version, the three key blobs, the forms,
// then each document with its words.
QByteArray write(const TWordIndexKey& key, const TWordIndexData& data) {
    std::size_t words = 0;
    for (const TSearchDocument& d : data.Documents) {
        words += d.Words.size();
    }
    // The size given to ByteWriter is an estimate from the counts: 64 bytes for the header and
    // key, 16 per form, and the fixed sizes of documents and words.
    ByteWriter w(static_cast<qsizetype>(64 + data.Forms.size() * 16 + data.Documents.size() * kDocumentBytes +
                                        words * kWordBytes));
    w.bytes(QByteArrayView(kMagic, sizeof kMagic));
    w.u32(kVersion);
    writeBlob(w, key.CatalogueStamp);
    writeBlob(w, key.ColumnsHash);
    writeBlob(w, key.DictionaryStamp);
    w.u32(static_cast<std::uint32_t>(data.Forms.size()));
    for (const QByteArray& form : data.Forms) {
        writeBlob(w, form);
    }
    w.u32(static_cast<std::uint32_t>(data.Documents.size()));
    for (const TSearchDocument& d : data.Documents) {
        w.i32(d.RecordNo);
        w.i32(d.IDF);
        w.u32(static_cast<std::uint32_t>(d.Words.size()));
        for (const TSearchWord& word : d.Words) {
            w.i32(word.Number);
            w.u32(static_cast<std::uint32_t>(word.Form));
        }
    }
    QByteArray bytes = w.take();
    // The digest covers everything from the magic through the last word.
    bytes.append(checksum(bytes));
    return bytes;
}

std::optional<TFile> read(QByteArrayView bytes) {
    // The shortest file accepted is the magic, the version and the checksum: 4 + 4 + 20 = 28
    // bytes.
    if (bytes.size() < qsizetype(sizeof kMagic) + 4 + kChecksumSize ||
        bytes.first(sizeof kMagic) != QByteArrayView(kMagic, sizeof kMagic)) {
        return std::nullopt;
    }
    const QByteArrayView body = bytes.first(bytes.size() - kChecksumSize);
    // The checksum is compared before any field is parsed, so a damaged file is refused without
    // its counts being read.
    if (checksum(body) != bytes.last(kChecksumSize)) {
        return std::nullopt;
    }
    ByteReader r(body);
    r.skip(sizeof kMagic);
    if (r.u32() != kVersion) {
        return std::nullopt;
    }
    TFile file;
    if (!readKey(r, file.Key) || !readForms(r, file.Data.Forms) ||
        !readDocuments(r, file.Data.Forms.size(), file.Data.Documents) || !r.atEnd()) {
        return std::nullopt;
    }
    return file;
}

} // namespace WordIndexFile
