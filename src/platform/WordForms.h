// The word-form library: the readings of a Windows-1251 word and the base form, class and variant
// of each reading, over the Hunspell dictionaries and the closed-class words of "zal.mcr".
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// One reading of a word: the id of its base form and the code of the kind of reading.
struct TWordIdEntry {
    std::uint32_t WordId = 0;
    std::uint8_t FormCode = 0;
    std::array<std::uint8_t, 3> Unused{};
};

// Filled by FindWID: up to 200 readings and their number.
struct TWordIdBuffer {
    static constexpr int kCapacity = 200;
    std::array<TWordIdEntry, kCapacity> Entries{};
    std::int32_t Count = 0;
};

// Filled by GetBid: the zero-terminated base form, its word class and variant.
struct TBaseFormInfo {
    std::array<char, 32> BaseForm{};
    std::uint8_t WordClass = 0;
    std::uint8_t Variant = 0;
    std::array<std::uint8_t, 30> Reserved{};
};

static_assert(sizeof(TWordIdEntry) == 8);
static_assert(offsetof(TWordIdBuffer, Count) == 1600 && sizeof(TWordIdBuffer) == 1604);
static_assert(offsetof(TBaseFormInfo, WordClass) == 32 && offsetof(TBaseFormInfo, Variant) == 33);

class Hunspell;

class WordFormLibrary {
public:
    // Classes of readings: a word of a Hunspell dictionary, and the closed classes that the
    // index leaves out.
    static constexpr std::uint8_t kClassWord = 1;
    static constexpr std::uint8_t kClassPreposition = 31;
    static constexpr std::uint8_t kClassConjunction = 32;
    static constexpr std::uint8_t kClassParticle = 33;
    static constexpr std::uint8_t kClassInterjection = 34;

    WordFormLibrary();
    ~WordFormLibrary();
    WordFormLibrary(const WordFormLibrary&) = delete;
    WordFormLibrary& operator=(const WordFormLibrary&) = delete;

    // Forgets any loaded dictionary.
    int InitMcr();
    // 1 when the file was read and every dictionary it names opened, 0 otherwise (nothing is
    // then known). The path is a file name of this system, not a Windows-1251 string.
    int LoadMcr(const QString& Path);
    // The number of readings of a lower-case Windows-1251 word (0 when it is unknown); the
    // buffer receives them. A closed-class word gives only its closed-class readings; any other
    // word the readings of the first dictionary that knows it, where a form the dictionary lists
    // bare reads as the words it was linked to.
    int FindWID(const char* Word, TWordIdBuffer* Buffer);
    // 0 with the buffer filled, -1 for a word id or form code that FindWID never gave.
    int GetBid(std::uint32_t WordId, std::uint8_t FormCode, int, int, TBaseFormInfo* Info) const;
    // Windows-1251 names, valid while the library lives; an empty text for an unknown class.
    const char* ConstIdToStr(int WordClass) const;
    // A hash of the loaded dictionary: the contents of "zal.mcr" and the names, sizes and times of
    // the Hunspell files it names; empty when nothing is loaded.
    const QByteArray& Stamp() const { return stamp_; }
    const char* VarIdToStr(int WordClass, int Variant) const;

private:
    struct Dictionary;
    struct Reading {
        std::uint32_t WordId;
        std::uint8_t FormCode;
    };

    std::uint32_t intern(const QByteArray& baseForm);
    int formCode(std::uint8_t wordClass, std::uint8_t variant);
    void fill(TWordIdBuffer* buffer, const std::vector<Reading>& readings) const;
    bool loadFile(const QString& path);

    std::vector<std::unique_ptr<Dictionary>> dictionaries_;
    QHash<QByteArray, std::vector<Reading>> closedWords_;
    // (form, dictionary) -> the readings that stand for the bare form's own.
    QHash<std::pair<QByteArray, std::uint8_t>, std::vector<Reading>> linkedForms_;
    // Form code -> (class, variant).
    std::vector<std::pair<std::uint8_t, std::uint8_t>> kinds_;
    // Word id -> base form; id 0 is never given.
    std::vector<QByteArray> baseForms_;
    QHash<QByteArray, std::uint32_t> baseFormIds_;
    QHash<int, QByteArray> classNames_;
    bool loaded_ = false;
    QByteArray stamp_;
};
