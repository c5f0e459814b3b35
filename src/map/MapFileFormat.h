// Sizes, offsets and per-version layouts of the map file: the header, the dictionary entries and
// the record, address, text, note and picture forms that each format version stores.
#pragma once

#include <cstdint>

namespace MapFileFormat {

inline constexpr std::int32_t kCurrentVersion = 14;
inline constexpr int kOldestVersion = 1;

// The copyright line and the version field come first in every version.
inline constexpr int kCopyrightCapacity = 40;
inline constexpr int kVersionOffset = 41;
inline constexpr int kVersionPeekSize = 45;
inline constexpr int kMapNameCapacity = 255;

// Header sizes: versions 1-8, version 9, versions 10-14.
inline constexpr int kHeaderSizeOld = 602;
inline constexpr int kHeaderSizeV9 = 610;
inline constexpr int kHeaderSize = 615;

// Offsets shared by every header.
inline constexpr int kNameMapOffset = 45;
inline constexpr int kCreatedByOffset = 301;
inline constexpr int kCarried557Offset = 557;
inline constexpr int kCarried561Offset = 561;
inline constexpr int kMashtabOffset = 562;
inline constexpr int kDateOffset = 566;
inline constexpr int kObjectCountOffset = 574;
inline constexpr int kNextIdOffset = 578;

// Offsets of the current header.
inline constexpr int kScaleOffset = 582;
inline constexpr int kXWindOffset = 590;
inline constexpr int kYWindOffset = 594;
inline constexpr int kStreetCountOffset = 598;
inline constexpr int kNextStreetIdOffset = 602;
inline constexpr int kTownCountOffset = 606;
inline constexpr int kNextTownIdOffset = 610;
inline constexpr int kLastByteOffset = 614;

// Offsets of the headers of versions 1-9 (582-585 unused; towns from version 9 on).
inline constexpr int kOldXWindOffset = 586;
inline constexpr int kOldYWindOffset = 590;
inline constexpr int kOldStreetCountOffset = 594;
inline constexpr int kOldNextStreetIdOffset = 598;
inline constexpr int kOldTownCountOffset = 602;
inline constexpr int kOldNextTownIdOffset = 606;

// A dictionary entry: an int16 id and a ShortString[40] name.
inline constexpr int kDictionaryEntrySize = 43;
inline constexpr int kDictionaryNameCapacity = 40;

// The record of the current version.
inline constexpr int kRecordSize = 56;

// Object records.
enum class RecordForm : std::uint8_t {
    R70, // versions 1-3: id, frame, no Aux, no centre, integer pen width
    R83, // versions 4-7: the in-memory order from ID to HasExtra, frame included
    R51, // versions 8-10: no frame, no Alpha, no Height
    R55, // version 11: R51 and Height
    R56, // versions 12-14: R55 and Alpha
};

// Address forms; every one becomes the 32-byte address block in memory.
enum class AddressForm : std::uint8_t {
    A7,  // street, house[4]
    A9,  // street, house[6]
    A18, // street, house[6], second street, second house[6]
    A20, // town, street, house[6], second street, second house[6]
    A32, // town, street, house[12], second street, second house[12]
};

enum class TextForm : std::uint8_t {
    Text88,       // fixed 88 bytes: anchor, angle, font, integer size, ShortString[70]
    BlockIntSize, // the text block with an integer size
    Block,        // the text block as held in memory
};

enum class NoteForm : std::uint8_t {
    Note272, // fixed 272 bytes: anchor, icon number, ShortString[255]
    Note330, // fixed 330 bytes: anchor, library, icon, ShortString[255]
    Block,   // the note block as held in memory
};

enum class BitmapForm : std::uint8_t {
    None, // no stored form: 42 bytes are taken as the block, without a picture
    B37,  // corners, format, picture size; no transparency
    B42,  // the bitmap block as held in memory, then the picture
};

inline constexpr int kText88Size = 88;
inline constexpr int kText88Capacity = 70;
inline constexpr int kNote272Size = 272;
inline constexpr int kNote330Size = 330;
inline constexpr int kOldNoteTextCapacity = 255;
inline constexpr int kBitmap37Size = 37;
inline constexpr int kBitmapSizeOffset = 38; // picture byte count inside the 42-byte block
inline constexpr std::int32_t kOldBitmapTransparentColor = 0xFFFFFF;

// Groups deeper than this are taken for damage: real maps nest a few levels.
inline constexpr int kMaxGroupDepth = 64;

struct VersionLayout {
    int HeaderSize;
    RecordForm Record;
    int RecordSize;
    bool PenWidthFloat;
    AddressForm Address;
    int AddressSize;
    int HouseCapacity;
    TextForm Text;
    bool AngleInDegrees;
    NoteForm Note;
    BitmapForm Bitmap;
    bool EllipseTwoNodes; // an ellipse of 2 nodes is widened to 4
    bool StoredFrame;     // the frame is taken from the record instead of computed
    bool UntilEnd;        // objects run to the end of the stream instead of by count
    bool Towns;           // the header has a town dictionary
    bool Groups;          // groups have a stored form
};

// The layout of a version, or null for one the reader does not know.
const VersionLayout* layoutOf(std::int32_t version);

} // namespace MapFileFormat
