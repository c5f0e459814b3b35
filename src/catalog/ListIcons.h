// The pictures of the result lists (e-mail, web, fax, address, phone, more information, page,
// own description, flags, priority, director and the page hotspot), drawn in code on a 16 by 16
// grid so that they need no picture files and stay sharp on any screen.
#pragma once

#include "catalog/RichContent.h"

#include <QImage>

// The picture at twice its size with a device pixel ratio of 2 (16 by 16 logical pixels); the
// same image every time.
const QImage& ListIcon(TListImage image);
inline constexpr int kListIconSize = 16;
