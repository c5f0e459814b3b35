// What a picture file given for a bitmap object holds, told by its content, never its name.
#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <optional>

// kBitmapFormatBmp for "BM", kBitmapFormatJpeg for FF D8 FF, nothing for anything else.
std::optional<std::uint8_t> pictureFormatOf(QByteArrayView bytes);
// The format of a picture that also decodes; nothing when it is of neither kind or is damaged.
std::optional<std::uint8_t> readablePictureFormat(QByteArrayView bytes);
