// Fuzzing the INI reader: any bytes give sections and keys that every read and write in memory
// handles without a fault.
#include "FuzzSeeds.h"

#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

// A settings file as the INI writer leaves it on disk.
QByteArray writtenFile(bool crlf) {
    // The temporary folder and the file in it go away when the function returns, so the written
    // bytes are read back before then.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Opt.ini"));
    // Without `crlf`, a file with LF line ends, a comment line and an empty [Start] section is
    // written first, so the writer has to update an existing file; with it, the writer starts from
    // no file at all.
    if (!crlf) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write("; настройки\n[Start]\n") < 0) {
            std::abort();
        }
    }
    IniFile ini(path);
    ini.writeString(u"Start", u"City", QStringLiteral("Красноярск"));
    ini.writeInteger(u"Start", u"Left", -120);
    ini.writeBool(u"Options", u"Tray", true);
    ini.writeString(u"Options", u"Quoted", QStringLiteral("\" a b \""));
    ini.writeString(u"Другой", u"Hex", QStringLiteral("$7F"));
    // A seed the writer failed to save would hold no usable bytes, so a failed update aborts the
    // run.
    if (!ini.updateFile()) {
        std::abort();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::abort();
    }
    return file.readAll();
}

} // namespace

std::vector<QByteArray> fuzzSeeds() {
    return {writtenFile(true), writtenFile(false)};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    IniFile ini(QStringLiteral("fuzz.ini"),
                QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QStringList sections = ini.sections();
    for (const QString& section : sections) {
        for (const QString& key : ini.sectionKeys(section)) {
            if (!ini.hasKey(section, key)) {
                std::abort();
            }
            (void)ini.readInteger(section, key, 0);
            (void)ini.readBool(section, key, false);
        }
        (void)ini.sectionValues(section);
    }
    // The write goes to Start even when the input has no such section, and it must read back at
    // once.
    ini.writeString(u"Start", u"City", QStringLiteral("x"));
    if (ini.readString(u"Start", u"City", {}) != QStringLiteral("x")) {
        std::abort();
    }
    ini.deleteKey(u"Start", u"City");
    // `sections` was listed before the write above, so only a section from the input is erased; an
    // input with no sections erases nothing.
    if (!sections.isEmpty()) {
        ini.eraseSection(sections.front());
    }
    return 0;
}
