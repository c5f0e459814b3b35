// Writing icon library files: 8-bit BMP pictures and the library format around them.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

struct IconPicture {
    QString Name;
    QImage Image; // any format; pixels of exactly the key colour are the see-through ones
};

// A Windows BMP file of 8 bits per pixel with a 256-entry palette, bottom-up rows. Pictures of
// more than 255 colours besides the key are reduced to a fixed colour cube.
QByteArray bmp8(const QImage& image, std::uint32_t keyRgb);

// A whole library file: header with description, version 1, name and count, then per icon its
// entry (name, key colour as $00BBGGRR, transparent flag 1, size) and its BMP bytes.
QByteArray iconLibrary(const QString& description, const QString& name, const std::vector<IconPicture>& icons,
                       std::uint32_t keyRgb);
