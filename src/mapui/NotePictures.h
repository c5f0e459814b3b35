// The pictures of notes: the icons of the note library at the picker's size, each taken by its
// own name (the library's first icon standing in for a missing one), and the scalable note's
// picture as a BMP file made in memory.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

class TQobIcon;

namespace NotePictures {

inline const QString kNoteLibrary = QStringLiteral("LIBZAM");
// Markers name the module's library, which holds the note icons under the same names; where it
// lacks them the map looks in the note library.
inline const QString kMarkerLibrary = QStringLiteral("DEFLIB");
// The icon "Изменить" falls back to when nothing is remembered or picked.
inline const QString kFallbackIcon = QStringLiteral("ZAM1.BMP");
inline constexpr int kIconSize = 24;
inline constexpr int kScalableSide = 50; // world units
inline constexpr int kMarkerLayer = 49;
inline constexpr int kScalableLayer = 64;

// The note library's icon names, in library order; empty without the library.
QStringList IconNames(const TQobIcon* Icons);
// The icon's picture at 24 x 24 (a copy); the first icon of the library when the name is empty
// or missing; a null image when the library has none.
QImage Icon(const TQobIcon* Icons, const QString& Name);
// The same picture on white, as a Windows BMP file.
QByteArray ScalablePicture(const TQobIcon* Icons, const QString& Name);
// Icons the notes list shows no picture for; names compare without regard to case.
bool HiddenInList(const QString& Name);

} // namespace NotePictures
