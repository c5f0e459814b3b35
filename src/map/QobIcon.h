// Icon libraries: TQobIconList reads one library file (named BMP pictures with a colour key)
// and keeps a small cache of decoded pictures; TQobIcon is a set of libraries shared by the
// controls linked to it.
#pragma once

#include "map/MapColor.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class QIODevice;
class TQobIcon;

// One icon: its entry record and its picture file's bytes.
struct TQobIconItem {
    QString Name; // trimmed, upper-cased, at most 30 characters
    TColor TransparentColor = 0;
    std::uint8_t Transparent = 0; // 1: pixels of TransparentColor are not drawn
    QByteArray Picture;           // a BMP file; empty when the entry gave no picture
};

class TQobIconList {
public:
    static constexpr int kHeaderSize = 181;
    static constexpr int kEntrySize = 40;
    static constexpr int kCacheSize = 31;
    static constexpr int kNameCapacity = 30;

    TQobIconList();

    // Reads the library from a file; false with ErrorString() when the file cannot be opened
    // or ends too early (icons read before stay).
    bool LoadLibraryFromFile(const QString& FileName);
    // Reads the library from the device's current position; false when the data ends before the
    // icons it announces. A version other than 1 is no error: the library stays empty.
    bool LoadLibraryFromStream(QIODevice& Stream);
    bool LoadLibraryFromBytes(QByteArrayView Bytes);
    QString ErrorString() const { return error_; }

    void AddIcon(TQobIconItem Item);
    void Delete(int Position);
    void Clear();

    QString GetLibName() const;
    void SetLibName(const QString& Name);
    int Count() const { return int(items_.size()); }
    const TQobIconItem& Item(int Position) const { return items_[std::size_t(Position)]; }
    // The stored (upper-case) name of the icon at Position.
    QString IconName(int Position) const { return items_[std::size_t(Position)].Name; }
    // The position of the first icon of that name, case ignored; -1 when absent.
    int IndexOfIcon(const QString& Name) const;

    // The icon's picture with its colour key applied, through the cache; a null image when the
    // icon is absent or its picture cannot be decoded.
    QImage GetBitmap(const QString& Name) const;
    QImage GetBitmapByIndex(int Position) const;
    void ClearCache() const { cache_.clear(); }
    int CachedCount() const { return int(cache_.size()); }
    bool IsCached(int Position) const;

    // A library whose pictures are disabled yields none.
    bool PicturesEnabled = true;

private:
    struct TWorkBitmap {
        int Index = 0;
        QImage Bitmap;
        std::uint32_t UseCount = 0;
    };
    void setHeaderCount();

    QByteArray header_;
    std::vector<TQobIconItem> items_;
    // Keyed on position only: with duplicate names the picture never depends on which lookup
    // filled the cache.
    mutable std::vector<TWorkBitmap> cache_;
    QString error_;
};

// A control that shows pictures of an icon set and must let go of it when the set is destroyed.
class TQobIconLink {
public:
    virtual ~TQobIconLink() = default;
    virtual void IconSetDestroyed(TQobIcon* Set) = 0;
    // The set's libraries changed: viewers rebuild, maps ignore it.
    virtual void IconSetChanged(TQobIcon* /*Set*/) {}
};

class TQobIcon : public QObject {
    Q_OBJECT
public:
    explicit TQobIcon(QObject* parent = nullptr);
    ~TQobIcon() override;

    // Appends an empty library of that name (cut to 30 characters).
    TQobIconList& AddLibrary(const QString& Name);
    // Appends a library read from a file. A file that cannot be opened adds nothing; one that
    // ends early is added with the icons read. False with ErrorString() in both cases.
    bool LoadLibrary(const QString& FileName);
    QString ErrorString() const { return error_; }
    void Clear();

    void AddLink(TQobIconLink* Link);
    void RemoveLink(TQobIconLink* Link);
    void NotifyLinks();

    // Library names are compared upper-cased; these two also trim both arguments.
    QImage GetBitmap(const QString& Library, const QString& Icon) const;
    QImage GetBitmapByIndex(const QString& Library, int Index) const;
    int IconCount(const QString& Library) const;
    int IndexOfLibrary(const QString& Library) const;
    QString LibraryName(int Index) const;
    QString IconName(const QString& Library, int Index) const;
    int IndexOfIcon(const QString& Library, const QString& Icon) const;

    int LibraryCount() const { return int(libraries_.size()); }
    TQobIconList& Library(int Index) { return *libraries_[std::size_t(Index)]; }
    const TQobIconList& Library(int Index) const { return *libraries_[std::size_t(Index)]; }

private:
    const TQobIconList* find(const QString& upperName) const;

    std::vector<std::unique_ptr<TQobIconList>> libraries_;
    std::vector<TQobIconLink*> links_;
    QString error_;
};

// Where a note or flag marker finds its picture: the library it names, then each of the host's
// fallback libraries by the same icon name, then (with any fallback) the built-in set, by name or
// its first icon. Without fallbacks only the named library counts. A null image when none has it.
struct TNoteIconLookup {
    const TQobIcon* Icons = nullptr;
    QStringList Fallbacks;
    const TQobIcon* BuiltIn = nullptr;
    QImage find(const QString& Library, const QString& Icon) const;
};
