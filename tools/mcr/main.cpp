// quelto_mcr: writes the word-form dictionary "zal.mcr".
// Usage: quelto_mcr OUTPUT (HUNSPELL_PATH NAME WORD_LIST)...; one triple per language, in the
// order the library consults them. A word list holds lines "CLASS word word ..." in UTF-8.
#include "FormLinks.h"

#include "platform/AtomicFile.h"
#include "platform/Cp1251.h"
#include "platform/McrFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <hunspell.hxx>

#include <cstdio>
#include <optional>

namespace {

void fail(const QString& message) {
    std::fprintf(stderr, "quelto_mcr: %s\n", qPrintable(message));
}

// Adds the words of one list under the given variant; false with a message on a bad line.
bool readWordList(const QString& path, std::uint8_t variant, std::vector<McrClosedWord>& out) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        fail(QStringLiteral("cannot read %1").arg(path));
        return false;
    }
    int lineNo = 0;
    while (!file.atEnd()) {
        ++lineNo;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        bool ok = false;
        const int wordClass = fields.front().toInt(&ok);
        if (!ok || wordClass < 1 || wordClass > 255 || fields.size() < 2) {
            fail(QStringLiteral("%1:%2: expected a class number and words").arg(path).arg(lineNo));
            return false;
        }
        for (qsizetype i = 1; i < fields.size(); ++i) {
            const QByteArray word = Cp1251::encode(fields[i]);
            if (Cp1251::decode(word) != fields[i] || Cp1251::lower(word) != word ||
                word.size() > McrFile::kMaxWordLength) {
                fail(QStringLiteral("%1:%2: \"%3\" is not a lower-case Windows-1251 word of up to %4 letters")
                         .arg(path)
                         .arg(lineNo)
                         .arg(fields[i])
                         .arg(McrFile::kMaxWordLength));
                return false;
            }
            out.push_back({word, static_cast<std::uint8_t>(wordClass), variant});
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5 || (argc - 2) % 3 != 0 || (argc - 2) / 3 > McrFile::kMaxDictionaries) {
        fail(QStringLiteral("usage: quelto_mcr OUTPUT (HUNSPELL_PATH NAME WORD_LIST)..."));
        return 2;
    }
    McrContents contents;
    for (int i = 2; i + 2 < argc; i += 3) {
        const QString path = QFile::decodeName(argv[i]);
        // A dictionary the program could not open later is a broken build machine; say so now.
        for (const char* ext : {".aff", ".dic"}) {
            if (!QFileInfo(path + QLatin1String(ext)).isReadable()) {
                fail(QStringLiteral("no Hunspell dictionary %1%2").arg(path, QLatin1String(ext)));
                return 1;
            }
        }
        const auto variant = static_cast<std::uint8_t>(contents.Dictionaries.size());
        contents.Dictionaries.push_back({path, QString::fromUtf8(argv[i + 1])});
        if (!readWordList(QFile::decodeName(argv[i + 2]), variant, contents.ClosedWords)) {
            return 1;
        }
        Hunspell speller(QFile::encodeName(path + QStringLiteral(".aff")).constData(),
                         QFile::encodeName(path + QStringLiteral(".dic")).constData());
        // The links are read from the .dic file as UTF-8 text, the Debian dictionaries' encoding.
        const bool utf8 = QByteArray::fromStdString(speller.get_dict_encoding()).toUpper() == "UTF-8";
        for (const auto& [form, base] : utf8 ? FormLinks::find(speller, path + QStringLiteral(".dic"))
                                             : decltype(FormLinks::find(speller, {})){}) {
            const QByteArray f = Cp1251::encode(form);
            const QByteArray b = Cp1251::encode(base);
            // A form the code page cannot spell is one no Windows-1251 text holds.
            if (Cp1251::decode(f) == form && Cp1251::decode(b) == base &&
                f.size() <= McrFile::kMaxWordLength && b.size() <= McrFile::kMaxWordLength) {
                contents.FormLinks.push_back({f, b, variant});
            }
        }
    }
    QString error;
    if (!writeFileAtomically(QFile::decodeName(argv[1]), McrFile::write(contents), &error)) {
        fail(QStringLiteral("cannot write %1: %2").arg(QFile::decodeName(argv[1]), error));
        return 1;
    }
    return 0;
}
