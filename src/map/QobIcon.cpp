// Icon library files and sets of libraries.
#include "map/QobIcon.h"

#include "map/MapPicture.h"
#include "platform/ByteReader.h"
#include "platform/Cp1251.h"

#include <QFile>
#include <QIODevice>

#include <algorithm>

namespace {

// Byte offsets in the header of the version, the length-prefixed library name and the icon count.
constexpr int kVersionAt = 71;
constexpr int kNameAt = 75;
constexpr int kCountAt = 177;

// Callers keep header_ at kHeaderSize, so the four bytes at these offsets are there.
std::int32_t readI32(const QByteArray& bytes, int at) {
    return ByteReader(QByteArrayView(bytes).sliced(at, 4)).i32();
}

// Writes the lowest byte first, so 258 is stored as 02 01 00 00.
void writeI32(QByteArray& bytes, int at, std::int32_t v) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = char((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
    }
}

// Stored names are trimmed, uppercased and cut to the name capacity, which is the form IndexOfIcon
// compares its uppercased query against.
QString iconName(const QString& name) {
    return Cp1251::upper(name.trimmed()).left(TQobIconList::kNameCapacity);
}

} // namespace

// A new list's header is zero-filled except for version 1, so its name is empty and its count is
// 0.
TQobIconList::TQobIconList()
    : header_(kHeaderSize, '\0') {
    writeI32(header_, kVersionAt, 1);
}

bool TQobIconList::LoadLibraryFromFile(const QString& FileName) {
    ClearCache();
    QFile file(FileName);
    // A file that cannot be opened leaves the icons in place and only records the error text.
    if (!file.open(QIODevice::ReadOnly)) {
        error_ = file.errorString();
        return false;
    }
    return LoadLibraryFromStream(file);
}

bool TQobIconList::LoadLibraryFromStream(QIODevice& Stream) {
    return LoadLibraryFromBytes(Stream.readAll());
}

// Clears the list, then reads the header, version and announced count, then each icon's fixed part
// (name, colour key, flag, picture size) followed by its picture. Icons read before a failure stay
// in the list.
bool TQobIconList::LoadLibraryFromBytes(QByteArrayView Bytes) {
    Clear();
    error_.clear();
    ByteReader r(Bytes);
    QByteArray header = r.bytes(kHeaderSize);
    // A short header is zero-padded, so later offset reads stay in range even when the read
    // failed.
    header.resize(kHeaderSize, '\0');
    header_ = header;
    if (!r.ok()) {
        error_ = QStringLiteral("The icon library ends inside its header.");
        setHeaderCount();
        return false;
    }
    // Any version other than 1 is accepted as a library with no icons.
    if (readI32(header_, kVersionAt) != 1) {
        setHeaderCount();
        return true;
    }
    const std::int32_t announced = readI32(header_, kCountAt);
    // The header count now says 0 and rises with each AddIcon, so it matches the icons actually
    // read when loading stops early.
    setHeaderCount();
    for (std::int32_t i = 0; i < announced; ++i) {
        if (r.remaining() < kEntrySize) {
            error_ = QStringLiteral("The icon library ends after %1 of %2 icons.").arg(i).arg(announced);
            return false;
        }
        TQobIconItem item;
        item.Name = Cp1251::decode(r.shortString(kNameCapacity));
        item.TransparentColor = static_cast<TColor>(r.u32());
        item.Transparent = r.u8();
        const std::int32_t size = r.i32();
        // A picture larger than what is left is refused rather than read short.
        if (size > r.remaining()) {
            error_ = QStringLiteral("The picture of icon %1 is larger than the rest of the file.").arg(i);
            return false;
        }
        // A size of zero or less leaves the picture empty.
        if (size > 0) {
            item.Picture = r.bytes(size);
        }
        AddIcon(std::move(item));
    }
    return true;
}

void TQobIconList::setHeaderCount() {
    writeI32(header_, kCountAt, std::int32_t(items_.size()));
}

// The cache is keyed by position, so this and every other change to the list drops it.
void TQobIconList::AddIcon(TQobIconItem Item) {
    Item.Name = iconName(Item.Name);
    items_.push_back(std::move(Item));
    setHeaderCount();
    ClearCache();
}

void TQobIconList::Delete(int Position) {
    if (Position < 0 || Position >= Count()) {
        return;
    }
    items_.erase(items_.begin() + Position);
    setHeaderCount();
    ClearCache();
}

void TQobIconList::Clear() {
    items_.clear();
    setHeaderCount();
    ClearCache();
}

QString TQobIconList::GetLibName() const {
    // The length byte is capped at the name capacity, so a bad length never reads beyond the name
    // field.
    const int length = std::min<int>(std::uint8_t(header_[kNameAt]), kNameCapacity);
    return Cp1251::decode(QByteArrayView(header_).sliced(kNameAt + 1, length));
}

void TQobIconList::SetLibName(const QString& Name) {
    // The name is stored as a length byte followed by CP1251 bytes, with the rest of the field
    // zeroed so no bytes of an earlier name remain.
    const QByteArray bytes = Cp1251::encode(Name).left(kNameCapacity);
    header_[kNameAt] = char(bytes.size());
    for (int i = 0; i < kNameCapacity; ++i) {
        header_[kNameAt + 1 + i] = i < bytes.size() ? bytes[i] : '\0';
    }
    ClearCache();
}

int TQobIconList::IndexOfIcon(const QString& Name) const {
    // The query is uppercased but not trimmed, while stored names are trimmed.
    const QString wanted = Cp1251::upper(Name);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].Name == wanted) {
            return int(i);
        }
    }
    return -1;
}

QImage TQobIconList::GetBitmap(const QString& Name) const {
    if (!PicturesEnabled) {
        return {};
    }
    const int position = IndexOfIcon(Name);
    return position < 0 ? QImage() : GetBitmapByIndex(position);
}

bool TQobIconList::IsCached(int Position) const {
    return std::any_of(cache_.begin(), cache_.end(),
                       [&](const TWorkBitmap& e) { return e.Index == Position; });
}

QImage TQobIconList::GetBitmapByIndex(int Position) const {
    // A cached picture is returned at once, and its use count rises.
    for (TWorkBitmap& entry : cache_) {
        if (entry.Index == Position) {
            ++entry.UseCount;
            return entry.Bitmap;
        }
    }
    if (!PicturesEnabled || Position < 0 || Position >= Count()) {
        return {};
    }
    const TQobIconItem& item = items_[std::size_t(Position)];
    QImage picture = decodeBmp(item.Picture);
    if (picture.isNull()) {
        return {};
    }
    // A flag of 1 applies the colour key; any other value keeps the decoded picture as
    // premultiplied ARGB.
    picture = item.Transparent == 1 ? applyColourKey(picture, item.TransparentColor)
                                    : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Up to kCacheSize pictures are kept, each new one starting at zero uses.
    if (int(cache_.size()) < kCacheSize) {
        cache_.push_back({Position, picture, 0});
    } else {
        // The least used entry goes, the earliest of equals.
        auto victim = std::min_element(cache_.begin(), cache_.end(),
                                       [](const auto& a, const auto& b) { return a.UseCount < b.UseCount; });
        *victim = {Position, picture, 0};
    }
    return picture;
}

TQobIcon::TQobIcon(QObject* parent)
    : QObject(parent) {}

TQobIcon::~TQobIcon() {
    // Linked controls let go first (they unlink themselves), then the libraries go.
    const std::vector<TQobIconLink*> links = links_;
    // The list is copied because each link removes itself from links_ while it is being told.
    for (TQobIconLink* link : links) {
        link->IconSetDestroyed(this);
    }
    links_.clear();
    libraries_.clear();
}

// Names are not checked for duplicates, and lookups take the first match. The returned list keeps
// its address as more libraries are added, since each is held through a unique_ptr, until Clear.
TQobIconList& TQobIcon::AddLibrary(const QString& Name) {
    auto library = std::make_unique<TQobIconList>();
    library->SetLibName(Name.left(TQobIconList::kNameCapacity));
    libraries_.push_back(std::move(library));
    NotifyLinks();
    return *libraries_.back();
}

// A library is added even when its load fails part way, holding the icons read so far; only a file
// that cannot be opened adds nothing.
bool TQobIcon::LoadLibrary(const QString& FileName) {
    error_.clear();
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("%1: %2").arg(FileName, file.errorString());
        return false;
    }
    auto library = std::make_unique<TQobIconList>();
    const bool ok = library->LoadLibraryFromStream(file);
    if (!ok) {
        error_ = QStringLiteral("%1: %2").arg(FileName, library->ErrorString());
    }
    libraries_.push_back(std::move(library));
    NotifyLinks();
    return ok;
}

void TQobIcon::Clear() {
    libraries_.clear();
    NotifyLinks();
}

void TQobIcon::AddLink(TQobIconLink* Link) {
    if (Link && std::find(links_.begin(), links_.end(), Link) == links_.end()) {
        links_.push_back(Link);
    }
}

void TQobIcon::RemoveLink(TQobIconLink* Link) {
    links_.erase(std::remove(links_.begin(), links_.end(), Link), links_.end());
}

void TQobIcon::NotifyLinks() {
    // The list is copied, so a link may link or unlink while it is being notified.
    const std::vector<TQobIconLink*> links = links_;
    for (TQobIconLink* link : links) {
        link->IconSetChanged(this);
    }
}

// Expects an uppercased name and compares it with each library name uppercased; among equal names,
// the first wins.
const TQobIconList* TQobIcon::find(const QString& upperName) const {
    for (const auto& library : libraries_) {
        if (Cp1251::upper(library->GetLibName()) == upperName) {
            return library.get();
        }
    }
    return nullptr;
}

// Library and icon names are trimmed here before lookup.
QImage TQobIcon::GetBitmap(const QString& Library, const QString& Icon) const {
    const TQobIconList* library = find(Cp1251::upper(Library.trimmed()));
    return library ? library->GetBitmap(Cp1251::upper(Icon.trimmed())) : QImage();
}

QImage TQobIcon::GetBitmapByIndex(const QString& Library, int Index) const {
    const TQobIconList* library = find(Cp1251::upper(Library.trimmed()));
    return library ? library->GetBitmapByIndex(Index) : QImage();
}

int TQobIcon::IconCount(const QString& Library) const {
    const TQobIconList* library = find(Cp1251::upper(Library));
    return library ? library->Count() : 0;
}

int TQobIcon::IndexOfLibrary(const QString& Library) const {
    const QString wanted = Cp1251::upper(Library);
    for (std::size_t i = 0; i < libraries_.size(); ++i) {
        if (Cp1251::upper(libraries_[i]->GetLibName()) == wanted) {
            return int(i);
        }
    }
    return -1;
}

QString TQobIcon::LibraryName(int Index) const {
    return Index >= 0 && Index < LibraryCount() ? libraries_[std::size_t(Index)]->GetLibName() : QString();
}

QString TQobIcon::IconName(const QString& Library, int Index) const {
    const TQobIconList* library = find(Cp1251::upper(Library));
    return library && Index >= 0 && Index < library->Count() ? library->IconName(Index) : QString();
}

int TQobIcon::IndexOfIcon(const QString& Library, const QString& Icon) const {
    const TQobIconList* library = find(Cp1251::upper(Library));
    return library ? library->IndexOfIcon(Icon) : -1;
}

// Looks first in the set's own library, then in each fallback library in order. Failing that, and
// only when fallbacks are given, it looks by name in the built-in set's first library, then takes
// that library's first icon. So library A with fallback B tries A, then B, then the built-in icon
// of that name, then built-in icon 0.
QImage TNoteIconLookup::find(const QString& Library, const QString& Icon) const {
    if (Icons) {
        if (QImage own = Icons->GetBitmap(Library, Icon); !own.isNull()) {
            return own;
        }
        for (const QString& library : Fallbacks) {
            if (QImage other = Icons->GetBitmap(library, Icon); !other.isNull()) {
                return other;
            }
        }
    }
    if (Fallbacks.isEmpty() || !BuiltIn || BuiltIn->LibraryCount() == 0) {
        return {};
    }
    const QString builtIn = BuiltIn->LibraryName(0);
    QImage picture = BuiltIn->GetBitmap(builtIn, Icon);
    return picture.isNull() ? BuiltIn->GetBitmapByIndex(builtIn, 0) : picture;
}
