// Telling what a picture file placed on the map holds, from its bytes rather than its name.
#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <optional>

// The bitmap object format of the file's bytes (BMP or JPEG by their first bytes), only when the
// picture also decodes; nothing for any other file, a damaged or a cut one.
std::optional<std::uint8_t> pictureFileFormat(QByteArrayView Bytes);
