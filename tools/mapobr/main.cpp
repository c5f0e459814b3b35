// Writes the default appearance record "mapobr.qel" of the program folder: the values of the
// options window's "По умолчанию". A user's first run copies it.
#include "app/AppearanceRecord.h"
#include "platform/AtomicFile.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quelto_mapobr <mapobr.qel>\n");
        return 2;
    }
    QString error;
    if (!writeFileAtomically(QString::fromLocal8Bit(argv[1]), TAppearance::Defaults().ToBytes(), &error)) {
        std::fprintf(stderr, "quelto_mapobr: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
