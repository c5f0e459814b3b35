// The word index: parsing texts into words, the forms of a word from the word-form library or
// the stem rule, and the document list with its index from form to document words.
#include "catalog/MorfSearch.h"

#include "platform/Cp1251.h"
#include "platform/ProgramTitle.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>

#include <algorithm>

namespace {

void showMessage(const QString& text) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
        QMessageBox::critical(nullptr, ProgramTitle(), text);
    } else {
        qWarning("%s", qPrintable(text));
    }
}

// Classes of base forms that are never indexed.
bool isStopClass(std::uint8_t wordClass) {
    return (wordClass >= 31 && wordClass <= 34) || (wordClass >= 78 && wordClass <= 81);
}

// The text lower-cased by the code page with one blank appended.
QByteArray prepare(const QString& text) {
    QByteArray bytes = Cp1251::lower(Cp1251::encode(text));
    bytes.append(' ');
    return bytes;
}

// Calls f(word, position) for each maximal run of word characters; positions are 1-based.
template <typename F> void forEachWord(QByteArrayView text, F&& f) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && !SearchEngine::IsWordChar(static_cast<std::uint8_t>(text[i]))) {
            ++i;
        }
        const qsizetype start = i;
        while (i < n && SearchEngine::IsWordChar(static_cast<std::uint8_t>(text[i]))) {
            ++i;
        }
        if (i > start) {
            f(text.sliced(start, i - start), static_cast<int>(start + 1));
        }
    }
}

} // namespace

SearchEngine::SearchEngine(const QString& DictionaryPath, TMessageReporter ReportError) {
    library_.InitMcr();
    if (library_.LoadMcr(DictionaryPath) < 1) {
        (ReportError ? ReportError : showMessage)(QStringLiteral("Ошибка загрузки словаря."));
    }
}

// Besides а to я, the Ukrainian letters і ї є ґ (0xB3, 0xBF, 0xBA, 0xB4) belong to words, so
// that the Ukrainian dictionary sees whole words; ё still separates them.
bool SearchEngine::IsWordChar(std::uint8_t Byte) {
    return (Byte >= '0' && Byte <= '9') || (Byte >= 'a' && Byte <= 'z') || Byte >= 224 || Byte == 0xB3 ||
           Byte == 0xBF || Byte == 0xBA || Byte == 0xB4;
}

bool SearchEngine::IsEndingLetter(std::uint8_t Byte) {
    switch (Byte) {
    case 224: // а
    case 226: // в
    case 227: // г
    case 229: // е
    case 232: // и
    case 233: // й
    case 236: // м
    case 238: // о
    case 243: // у
    case 245: // х
    case 251: // ы
    case 254: // ю
    case 255: // я
        return true;
    default:
        return false;
    }
}

std::vector<TWordEntry> SearchEngine::ParseText(const QString& Text, TParseMode Mode) {
    std::vector<TWordEntry> entries;
    forEachWord(prepare(Text),
                [&](QByteArrayView word, int position) { WordForms(word, position, Mode, entries); });
    return entries;
}

void SearchEngine::WordForms(QByteArrayView Word, int Position, TParseMode Mode,
                             std::vector<TWordEntry>& Entries) {
    const QByteArray word = Word.toByteArray(); // zero-terminated for the library
    TWordIdBuffer buffer;
    if (library_.FindWID(word.constData(), &buffer) > 0) {
        // The library's count is not trusted beyond its buffer.
        const int count = std::clamp(buffer.Count, 0, TWordIdBuffer::kCapacity);
        const int n = Mode == TParseMode::Query ? count : std::min(count, 1);
        TWordEntry entry;
        entry.Number = Position;
        std::uint32_t previousId = 0;
        for (int i = 0; i < n; ++i) {
            const TWordIdEntry& reading = buffer.Entries[i];
            TBaseFormInfo info;
            if (library_.GetBid(reading.WordId, reading.FormCode, 0, 0, &info) < 0) {
                continue;
            }
            if (reading.WordId != previousId && !isStopClass(info.WordClass)) {
                info.BaseForm.back() = '\0';
                const QByteArray base(info.BaseForm.data());
                if (!base.isEmpty()) {
                    entry.Forms.append(base);
                }
            }
            previousId = reading.WordId;
        }
        if (!entry.Forms.isEmpty()) {
            Entries.push_back(std::move(entry));
        }
        return;
    }
    // Unknown: cut the ending letters, unless that leaves two letters or fewer.
    qsizetype m = word.size();
    while (m > 0 && IsEndingLetter(static_cast<std::uint8_t>(word[m - 1]))) {
        --m;
    }
    Entries.push_back(TWordEntry{{m > 2 ? word.left(m) : word}, Position});
}

int SearchEngine::internForm(const QByteArray& form) {
    const auto it = formIds_.constFind(form);
    if (it != formIds_.cend()) {
        return *it;
    }
    const int id = static_cast<int>(formTexts_.size());
    formTexts_.push_back(form);
    formIds_.insert(form, id);
    postings_.emplace_back();
    return id;
}

int SearchEngine::documentForm(QByteArrayView word) {
    const auto cached = documentWords_.constFind(QByteArray::fromRawData(word.data(), word.size()));
    if (cached != documentWords_.cend()) {
        return *cached;
    }
    std::vector<TWordEntry> entries;
    WordForms(word, 0, TParseMode::Document, entries);
    const int form = entries.empty() ? -1 : internForm(entries.front().Forms.front());
    documentWords_.insert(word.toByteArray(), form);
    return form;
}

void SearchEngine::addPosting(int form, std::uint32_t document, int position) {
    TPostings& list = postings_[static_cast<std::size_t>(form)];
    if (!list.empty() && list.back().Document == document) {
        // A later word of the same document; a kept index may hold its words in any order.
        list.back().Position = std::max(list.back().Position, position);
    } else {
        list.push_back({document, position});
    }
}

void SearchEngine::AddDocument(const QString& Text, int RecordNo, int Idf) {
    TSearchDocument document;
    document.RecordNo = RecordNo;
    document.IDF = Idf;
    const auto index = static_cast<std::uint32_t>(documents_.size());
    forEachWord(prepare(Text), [&](QByteArrayView word, int position) {
        const int form = documentForm(word);
        if (form >= 0) {
            document.Words.push_back({position, form});
            addPosting(form, index, position);
        }
    });
    documentIds_.emplace_back(RecordNo, Idf);
    documents_.push_back(std::move(document));
}

void SearchEngine::ClearDocuments() {
    documents_.clear();
    documentIds_.clear();
    for (std::vector<TPosting>& list : postings_) {
        list.clear();
    }
}

TWordIndexData SearchEngine::IndexData() const {
    TWordIndexData data;
    data.Documents = documents_;
    // Only the forms these documents use, numbered in the order first used.
    std::vector<int> kept(formTexts_.size(), -1);
    for (TSearchDocument& d : data.Documents) {
        for (TSearchWord& word : d.Words) {
            int& id = kept[static_cast<std::size_t>(word.Form)];
            if (id < 0) {
                id = static_cast<int>(data.Forms.size());
                data.Forms.push_back(formTexts_[static_cast<std::size_t>(word.Form)]);
            }
            word.Form = id;
        }
    }
    return data;
}

bool SearchEngine::LoadIndex(const TWordIndexData& Data) {
    const auto forms = static_cast<int>(Data.Forms.size());
    for (const TSearchDocument& d : Data.Documents) {
        for (const TSearchWord& word : d.Words) {
            if (word.Form < 0 || word.Form >= forms || word.Number < 1) {
                return false;
            }
        }
    }
    std::vector<int> ids;
    ids.reserve(Data.Forms.size());
    for (const QByteArray& form : Data.Forms) {
        ids.push_back(internForm(form));
    }
    ClearDocuments();
    documents_.reserve(Data.Documents.size());
    for (const TSearchDocument& kept : Data.Documents) {
        const auto index = static_cast<std::uint32_t>(documents_.size());
        TSearchDocument& d = documents_.emplace_back(kept);
        documentIds_.emplace_back(d.RecordNo, d.IDF);
        for (TSearchWord& word : d.Words) {
            word.Form = ids[static_cast<std::size_t>(word.Form)];
            addPosting(word.Form, index, word.Number);
        }
    }
    return true;
}

QByteArray SearchEngine::DictionaryStamp() const {
    // Raised whenever the way a document's words become forms changes.
    return QByteArrayLiteral("rules 1;") + library_.Stamp();
}

QString SearchEngine::WordText(const TSearchWord& Word) const {
    if (Word.Form < 0 || Word.Form >= static_cast<int>(formTexts_.size())) {
        return {};
    }
    return Cp1251::decode(formTexts_[static_cast<std::size_t>(Word.Form)]);
}
