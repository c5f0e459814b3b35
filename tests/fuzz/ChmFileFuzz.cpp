// Fuzzing the compiled help reader: any bytes, as a file on disk, are refused before chmlib walks
// them or read within the bounds: the walk ends, no entry is larger than the reader takes, no more
// entries are listed than the directory check counts. Seeded with help files of the test writer
// and with the damaged files that once hung chmlib or made it ask for gigabytes.
#include "FuzzSeeds.h"

#include "ChmFixture.h"

#include "platform/ChmCheck.h"
#include "platform/ChmFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray sourceFile(const char* name) {
    QFile f(QStringLiteral(QUELTO_SOURCE_DIR "/tests/data/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly)) {
        std::abort(); // a seed that is gone would leave the fuzzer without it
    }
    return f.readAll();
}

const QString& inputPath() {
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("input.chm"));
    return path;
}

} // namespace

std::vector<QByteArray> fuzzSeeds() {
    return {
        ChmFixture::build({{"/#SYSTEM", ChmFixture::systemEntry("start.htm")},
                           {"/start.htm", "<html><body><a href=\"pics/more.htm\">more</a></body></html>"},
                           {"/pics/more.htm", "<html><body><img src=\"dot.png\"></body></html>"},
                           {"/pics/dot.png", QByteArray("\x89PNG", 4)}}),
        ChmFixture::build({{"/index.html", "<p>index</p>"}}),
        sourceFile("chm-enumerate-hang.chm"),
        sourceFile("chm-enumerate-oom.chm"),
        sourceFile("chm-resolve-hugealloc.chm"),
    };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        QFile f(inputPath());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
            std::abort();
        }
    }
    TChmFile chm(inputPath());
    if (chm.isOpen() && chm.isDamaged()) {
        std::abort();
    }
    const QStringList files = chm.files();
    if (!chm.isOpen() && !files.isEmpty()) {
        std::abort();
    }
    if (files.size() > ChmCheck::kMostEntries) {
        std::abort();
    }
    (void)chm.startPage();
    for (const QString& name : files) {
        const std::optional<QByteArray> bytes = chm.read(name);
        if (bytes && bytes->size() > TChmFile::kLargestEntry) {
            std::abort();
        }
    }
    return 0;
}
