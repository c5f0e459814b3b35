// Writes the default appearance record "mapobr.qel" of the program folder: the values of the
// options window's "По умолчанию". A user's first run copies it.
#include "app/AppearanceRecord.h"

#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quelto_mapobr <mapobr.qel>\n");
        return 2;
    }
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    const QByteArray bytes = TAppearance::Defaults().ToBytes();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "quelto_mapobr: %s\n", qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
