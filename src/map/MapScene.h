// Drawing the selected objects: layer by layer from -64 up, each layer in three passes (the
// objects, the centres of double lines, the buildings with walls in depth order), blinking
// objects drawn from a recoloured copy.
#pragma once

#include "map/MapLayers.h"
#include "map/MapWindow.h"
#include "map/ObjectPainter.h"

#include <span>

struct SceneParams {
    const TQobMapList* Objects = nullptr;
    const TLayerLists* Layers = nullptr;
    // What the painter needs; its Window decides which children of groups are drawn.
    PaintParams Paint;
    // Objects are drawn only where their frame meets the window (notes excepted); buildings with
    // walls are tested against a window widened by the lean of their walls.
    TMapWindow Window;
    TMapWindow WallWindow;
    // Whether the 3D lists are drawn at this scale.
    bool Walls = false;
    // Off: the centres of double lines are left out. Off: every selected object is drawn, its
    // frame not tested against the window.
    bool SecondPass = true;
    bool WindowTest = true;
    // Indexes of the blinking objects, sorted, and the blink phase (on: emphasised look).
    std::span<const int> Blinking;
    bool BlinkOn = false;
    TBlinkObjectEvent OnBlinkObject;
};

// A colour with its red, green and blue parts inverted, as blinking objects show them.
TColor invertedColor(TColor color);

// Draws every layer in order. Returns how many objects could not be drawn because drawing them
// threw (a host hook); the others are drawn all the same.
int drawLayers(ObjectPainter& Painter, DrawEngine& Engine, const SceneParams& Params);
