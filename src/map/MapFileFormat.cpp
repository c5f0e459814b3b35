// The table of what each map file version stores.
#include "map/MapFileFormat.h"

#include <array>
#include <cstddef>

namespace MapFileFormat {
namespace {

using R = RecordForm;
using A = AddressForm;
using T = TextForm;
using N = NoteForm;
using B = BitmapForm;

// clang-format off
constexpr std::array<VersionLayout, 14> kLayouts = {{
    // header          record     pen f  address     house text             deg    note         bitmap  ell2   frame  toEnd  towns  groups
    {kHeaderSizeOld,   R::R70, 70, false, A::A7,   7,  4, T::Text88,       true,  N::Note272, B::None, true,  true,  true,  false, false}, // 1
    {kHeaderSizeOld,   R::R70, 70, false, A::A7,   7,  4, T::Text88,       true,  N::Note272, B::None, true,  true,  true,  false, false}, // 2
    {kHeaderSizeOld,   R::R70, 70, false, A::A7,   7,  4, T::Text88,       true,  N::Note272, B::None, true,  true,  true,  false, false}, // 3
    {kHeaderSizeOld,   R::R83, 83, false, A::A9,   9,  6, T::Text88,       true,  N::Note272, B::None, true,  false, false, false, true},  // 4
    {kHeaderSizeOld,   R::R83, 83, false, A::A9,   9,  6, T::Text88,       true,  N::Note330, B::None, true,  false, false, false, true},  // 5
    {kHeaderSizeOld,   R::R83, 83, false, A::A9,   9,  6, T::Text88,       false, N::Note330, B::None, true,  false, false, false, true},  // 6
    {kHeaderSizeOld,   R::R83, 83, true,  A::A18, 18,  6, T::Text88,       false, N::Note330, B::None, true,  true,  false, false, true},  // 7
    {kHeaderSizeOld,   R::R51, 51, false, A::A18, 18,  6, T::BlockIntSize, false, N::Block,   B::None, true,  false, false, false, true},  // 8
    {kHeaderSizeV9,    R::R51, 51, false, A::A20, 20,  6, T::BlockIntSize, false, N::Block,   B::None, true,  false, false, true,  true},  // 9
    {kHeaderSize,      R::R51, 51, false, A::A20, 20,  6, T::BlockIntSize, false, N::Block,   B::None, true,  false, false, true,  true},  // 10
    {kHeaderSize,      R::R55, 55, false, A::A20, 20,  6, T::BlockIntSize, false, N::Block,   B::None, true,  false, false, true,  true},  // 11
    {kHeaderSize,      R::R56, 56, false, A::A20, 20,  6, T::BlockIntSize, false, N::Block,   B::B37,  false, false, false, true,  true},  // 12
    {kHeaderSize,      R::R56, 56, true,  A::A20, 20,  6, T::Block,        false, N::Block,   B::B42,  false, false, false, true,  true},  // 13
    {kHeaderSize,      R::R56, 56, true,  A::A32, 32, 12, T::Block,        false, N::Block,   B::B42,  false, false, false, true,  true},  // 14
}};
// clang-format on

} // namespace

// Rows of kLayouts are in version order from version 1, so a known version N is row N - 1: version
// 9 gives row 8, with the 610-byte header, R51 records, 20-byte addresses and a town dictionary.
// The pointer is into the constant table, so it stays valid for the whole run.
const VersionLayout* layoutOf(std::int32_t version) {
    // The range check alone keeps the index inside the 14 rows: version 0, a negative value or 15
    // gets null instead of an index outside the array, and readAll treats null as an unknown
    // version.
    if (version < kOldestVersion || version > kCurrentVersion) {
        return nullptr;
    }
    // Versions 1 to 3 have identical rows, so they are read alike; code that tells them apart must
    // test the version number itself.
    return &kLayouts[std::size_t(version - 1)];
}

} // namespace MapFileFormat
