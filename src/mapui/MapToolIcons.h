// The pictures of the map's tool buttons, drawn in code like the frame's own buttons.
#pragma once

#include <QIcon>

enum class TMapToolIcon { Pick, DragMap, Lens, Measure, WholeMap, RotateLeft, RotateRight };

QIcon MapToolIcon(TMapToolIcon kind);
