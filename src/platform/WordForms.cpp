// The word-form library over Hunspell: closed-class words from "zal.mcr" first, then the stems
// of the first dictionary that knows the word. Base forms are interned, so a word id names one.
#include "platform/WordForms.h"

#include "platform/Cp1251.h"
#include "platform/McrFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <hunspell.hxx>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

// Loading reads "zal.mcr" through McrFile and opens one Hunspell speller for each dictionary it
// names. It then fills tables keyed by Windows-1251 bytes: closed-class words, linked forms per
// dictionary, form codes mapping to (class, variant) pairs, and interned base forms. FindWID()
// checks the closed-class table first, otherwise walks the dictionaries in order, taking linked
// readings or Hunspell stems, and stores word ids with form codes. GetBid() turns such a pair back
// into the base form, class and variant. LoadMcr() clears all state through InitMcr() before
// loading and again after a failure, so no partial tables remain.
struct WordFormLibrary::Dictionary {
    std::unique_ptr<Hunspell> Speller;
    bool Utf8 = true; // otherwise the dictionary is in Windows-1251 itself
    QByteArray Name;  // Windows-1251
};

namespace {

// Only these names are accepted, in any case; any other encoding gives nullopt, and loadFile()
// then fails.
std::optional<bool> isUtf8Encoding(const std::string& encoding) {
    const QByteArray e = QByteArray::fromStdString(encoding).toUpper();
    if (e == "UTF-8" || e == "UTF8") {
        return true;
    }
    if (e == "CP1251" || e == "MICROSOFT-CP1251" || e == "WINDOWS-1251") {
        return false;
    }
    return std::nullopt;
}

bool readableFile(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

} // namespace

// The names are stored once in Windows-1251, so ConstIdToStr() can return pointers into them that
// stay valid while the library lives.
WordFormLibrary::WordFormLibrary() {
    const std::pair<int, const char*> names[] = {
        {kClassWord, "слово"},       {kClassPreposition, "предлог"},     {kClassConjunction, "союз"},
        {kClassParticle, "частица"}, {kClassInterjection, "междометие"},
    };
    for (const auto& [wordClass, name] : names) {
        classNames_.insert(wordClass, Cp1251::encode(QString::fromUtf8(name)));
    }
    InitMcr();
}

WordFormLibrary::~WordFormLibrary() = default;

int WordFormLibrary::InitMcr() {
    dictionaries_.clear();
    closedWords_.clear();
    linkedForms_.clear();
    kinds_.clear();
    // One empty entry is placed first so that interned ids start at 1 and id 0 is never handed
    // out; GetBid() rejects 0.
    baseForms_.assign(1, QByteArray());
    baseFormIds_.clear();
    loaded_ = false;
    stamp_.clear();
    return 0;
}

int WordFormLibrary::LoadMcr(const QString& Path) {
    InitMcr();
    if (!loadFile(Path)) {
        // Clearing again drops whatever dictionaries and tables the failed loadFile() had already
        // filled.
        InitMcr();
        return 0;
    }
    loaded_ = true;
    return 1;
}

bool WordFormLibrary::loadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray bytes = file.readAll();
    const std::optional<McrContents> contents = McrFile::read(bytes);
    if (!contents) {
        return false;
    }
    // The Hunspell files are the system's, replaced whole by its package manager: their name, size
    // and time tell a new one from the old without reading megabytes at every start.
    QCryptographicHash stamp(QCryptographicHash::Sha1);
    // The stamp covers the raw bytes of the mcr file plus one line of path, size and time for each
    // Hunspell file.
    stamp.addData(bytes);
    const QDir folder = QFileInfo(path).absoluteDir();
    for (const McrDictionary& d : contents->Dictionaries) {
        const QString stem = folder.filePath(d.Path);
        const QString aff = stem + QStringLiteral(".aff");
        const QString dic = stem + QStringLiteral(".dic");
        // Hunspell reports a missing file only on stderr, so look first.
        if (!readableFile(aff) || !readableFile(dic)) {
            // One missing dictionary makes the whole load fail.
            return false;
        }
        for (const QString& name : {aff, dic}) {
            const QFileInfo info(name);
            stamp.addData(QStringLiteral("\n%1 %2 %3")
                              .arg(info.canonicalFilePath())
                              .arg(info.size())
                              .arg(info.lastModified().toMSecsSinceEpoch())
                              .toUtf8());
        }
        auto dictionary = std::make_unique<Dictionary>();
        dictionary->Speller = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(),
                                                         QFile::encodeName(dic).constData());
        // The encoding decides whether FindWID() converts words from Windows-1251 to UTF-8 before
        // stemming.
        const std::optional<bool> utf8 = isUtf8Encoding(dictionary->Speller->get_dict_encoding());
        if (!utf8) {
            return false;
        }
        dictionary->Utf8 = *utf8;
        dictionary->Name = Cp1251::encode(d.Name);
        // Form code d is the dictionary's own reading kind.
        kinds_.emplace_back(kClassWord, static_cast<std::uint8_t>(dictionaries_.size()));
        dictionaries_.push_back(std::move(dictionary));
    }
    for (const McrClosedWord& c : contents->ClosedWords) {
        // A repeated (class, variant) pair reuses its code; a 257th distinct pair fails the load.
        const int code = formCode(c.WordClass, c.Variant);
        if (code < 0) {
            return false;
        }
        std::vector<Reading>& readings = closedWords_[c.Word];
        // Readings beyond the buffer capacity are dropped, since fill() would never copy them.
        if (readings.size() < TWordIdBuffer::kCapacity) {
            readings.push_back({intern(c.Word), static_cast<std::uint8_t>(code)});
        }
    }
    for (const McrFormLink& l : contents->FormLinks) {
        // The variant serves as the dictionary index, matching FindWID()'s lookup key, and as the
        // form code of the dictionary's kind.
        std::vector<Reading>& readings = linkedForms_[{l.Form, l.Variant}];
        if (readings.size() < TWordIdBuffer::kCapacity) {
            readings.push_back({intern(l.Base), l.Variant});
        }
    }
    stamp_ = stamp.result();
    return true;
}

// A linear search over kinds_; codes must fit in a uint8_t, so at most 256 codes (0 to 255) exist.
int WordFormLibrary::formCode(std::uint8_t wordClass, std::uint8_t variant) {
    const std::pair<std::uint8_t, std::uint8_t> kind(wordClass, variant);
    const auto it = std::find(kinds_.begin(), kinds_.end(), kind);
    if (it != kinds_.end()) {
        return static_cast<int>(it - kinds_.begin());
    }
    if (kinds_.size() > 255) {
        return -1;
    }
    kinds_.push_back(kind);
    return static_cast<int>(kinds_.size() - 1);
}

std::uint32_t WordFormLibrary::intern(const QByteArray& baseForm) {
    // Cut to McrFile::kMaxWordLength bytes before lookup, so two forms that share that prefix
    // share one id.
    const QByteArray key = baseForm.left(McrFile::kMaxWordLength);
    const auto it = baseFormIds_.constFind(key);
    if (it != baseFormIds_.cend()) {
        return *it;
    }
    const auto id = static_cast<std::uint32_t>(baseForms_.size());
    baseForms_.push_back(key);
    baseFormIds_.insert(key, id);
    return id;
}

void WordFormLibrary::fill(TWordIdBuffer* buffer, const std::vector<Reading>& readings) const {
    // Clamped so a longer list never writes past Entries.
    const int count = std::min<int>(static_cast<int>(readings.size()), TWordIdBuffer::kCapacity);
    for (int i = 0; i < count; ++i) {
        buffer->Entries[i] = TWordIdEntry{readings[i].WordId, readings[i].FormCode, {}};
    }
    buffer->Count = count;
}

int WordFormLibrary::FindWID(const char* Word, TWordIdBuffer* Buffer) {
    if (Buffer == nullptr) {
        return 0;
    }
    // Zeroed before the checks, so an unknown word or an unloaded library leaves an empty buffer.
    Buffer->Count = 0;
    if (!loaded_ || Word == nullptr || *Word == '\0') {
        return 0;
    }
    const QByteArray word = QByteArray::fromRawData(Word, static_cast<qsizetype>(std::strlen(Word)));
    // A closed-class hit returns only those readings, without consulting any dictionary.
    const auto closed = closedWords_.constFind(word);
    if (closed != closedWords_.cend()) {
        fill(Buffer, *closed);
        return Buffer->Count;
    }
    std::vector<Reading> readings;
    // The loop stops at the first dictionary that gives a reading, either a linked-form entry or
    // at least one non-empty stem.
    for (std::size_t d = 0; d < dictionaries_.size() && readings.empty(); ++d) {
        const auto linked = linkedForms_.constFind({word, static_cast<std::uint8_t>(d)});
        if (linked != linkedForms_.cend()) {
            readings = *linked;
            break;
        }
        const Dictionary& dictionary = *dictionaries_[d];
        const std::string spelled =
            dictionary.Utf8 ? Cp1251::decode(word).toUtf8().toStdString() : word.toStdString();
        for (const std::string& stem : dictionary.Speller->stem(spelled)) {
            const QByteArray raw = QByteArray::fromStdString(stem);
            const QByteArray base = dictionary.Utf8 ? Cp1251::encode(QString::fromUtf8(raw)) : raw;
            // Stems that are empty after conversion back to Windows-1251 are skipped.
            if (!base.isEmpty()) {
                readings.push_back({intern(base), static_cast<std::uint8_t>(d)});
            }
        }
    }
    fill(Buffer, readings);
    return Buffer->Count;
}

int WordFormLibrary::GetBid(std::uint32_t WordId, std::uint8_t FormCode, int, int,
                            TBaseFormInfo* Info) const {
    // Rejects id 0, ids never interned and codes beyond kinds_; the two int parameters are
    // ignored.
    if (Info == nullptr || WordId == 0 || WordId >= baseForms_.size() || FormCode >= kinds_.size()) {
        return -1;
    }
    *Info = TBaseFormInfo{};
    const QByteArray& base = baseForms_[WordId];
    // Info was zeroed first, so the bytes after the copied base form stay zero.
    std::memcpy(Info->BaseForm.data(), base.constData(), static_cast<std::size_t>(base.size()));
    Info->WordClass = kinds_[FormCode].first;
    Info->Variant = kinds_[FormCode].second;
    return 0;
}

const char* WordFormLibrary::ConstIdToStr(int WordClass) const {
    const auto it = classNames_.constFind(WordClass);
    // An unknown class gives a literal empty string rather than a null pointer.
    return it == classNames_.cend() ? "" : it->constData();
}

// The variant is read as a dictionary index, so any known class gives that dictionary's name.
const char* WordFormLibrary::VarIdToStr(int WordClass, int Variant) const {
    if (!classNames_.contains(WordClass) || Variant < 0 ||
        Variant >= static_cast<int>(dictionaries_.size())) {
        return "";
    }
    return dictionaries_[static_cast<std::size_t>(Variant)]->Name.constData();
}
