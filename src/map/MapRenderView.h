// One render of the map as a value: the view, the drawing options and profile, the background,
// the note icons, the blink state, and the switches an overview or a picture export turns off.
#pragma once

#include "map/MapColor.h"
#include "map/MapObject.h"
#include "map/MapOptions.h"
#include "map/PainterDrawEngine.h"
#include "map/QobIcon.h"
#include "map/ViewTransform.h"

#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSize>

#include <cstdint>
#include <functional>
#include <vector>

class TPlentorCore;

struct MapRenderView {
    // Scale, map point of the top-left pixel and draw factor, and the picture's size in pixels.
    ViewTransform View;
    QSize Size;
    // The drawing options; never null when rendering.
    const tQobMapOptions* Options = nullptr;
    // Plain or smooth with its smoothing mode, and the opacity of smooth drawing; they bind the
    // renderer's own engine (an engine handed in keeps its own).
    DrawProfile Profile;
    std::uint8_t Alpha = 255;
    // The edited object shows its node markers under some tools.
    TInstrument Tool = iPick;
    // The far line walls are sorted against, turned with their lean.
    QLineF Reference3D;
    // The background colour, and the texture laid on instead while the options ask for it.
    TColor Background = clGreen;
    QImage Texture;
    // The note icons (no set: every note shows MissingIcon).
    TNoteIconLookup Icons;
    QImage MissingIcon;
    // The blinking objects, in any order, and the phase: on shows their emphasised look.
    std::vector<int> BlinkObjects;
    bool BlinkOn = false;

    // What an overview or an export may leave out: the centres of double lines, the test of each
    // object's frame against the drawing window, the blink look.
    bool SecondPass = true;
    bool VisibilityTest = true;
    bool Blinking = true;
    // An overview's own choice of what it shows, in place of the scene's kind filter and its
    // host's test; the view's options then also decide what is too small to draw. None: the
    // scene's own.
    std::function<bool(const TQOBMapObjectMem&)> Choose;

    // Map units per pixel and the map rectangle the picture shows.
    double perPixel() const { return 100.0 / View.Scale; }
    QRectF world() const {
        const double k = perPixel();
        return QRectF(View.XWind, View.YWind, Size.width() * k, Size.height() * k);
    }
};

// The control's view as laid out now: its scale, window and client size, options and profile,
// tool, 3D reference line and blink state. The background, texture and icons are the window's;
// a caller without one leaves the defaults or sets its own.
MapRenderView mapRenderView(const TPlentorCore& map);
