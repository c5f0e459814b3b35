// Seed inputs shared by the fuzz targets that read a map: a small map written by the map writer,
// and a small JPEG picture written by libjpeg.
#pragma once

#include <QByteArray>

namespace fuzzseeds {

// A JPEG file of a w x h picture.
QByteArray jpegFile(int width, int height);
// A map of a few objects of every kind, saved by the map's own writer; `withPicture` adds a
// bitmap object holding a small JPEG picture.
QByteArray mapFile(bool withPicture);

} // namespace fuzzseeds
