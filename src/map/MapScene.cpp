// The layer loop of a render with its three passes and the blink copies.
#include "map/MapScene.h"

#include "map/MapStyle.h"

#include <algorithm>

namespace {

class SceneDrawer {
public:
    SceneDrawer(ObjectPainter& painter, DrawEngine& engine, const SceneParams& p)
        : painter_(painter)
        , engine_(engine)
        , p_(p)
        , objects_(*p.Objects) {}

    void drawLayer(std::size_t slot) {
        const std::vector<int>& flat = p_.Layers->Flat[slot];
        forEach(flat, [&](int i, const TQOBMapObjectMem& o) {
            // Notes keep their icon size at every zoom, so their frame says nothing about where
            // they show; they never blink.
            if (o.ObjectType == cZametka) {
                draw(o, false);
            } else if (visible(p_.Window, o)) {
                drawMaybeBlinking(i, o, false);
            }
        });
        // A double line is finished over every single line of its layer.
        if (p_.SecondPass) {
            forEach(flat, [&](int i, const TQOBMapObjectMem& o) {
                if ((o.Pen.Flags & kPenDoubleLine) && visible(p_.Window, o)) {
                    drawMaybeBlinking(i, o, true);
                }
            });
        }
        if (!p_.Walls) {
            return;
        }
        forEach(p_.Layers->Walls[slot], [&](int i, const TQOBMapObjectMem& o) {
            if (o.ObjectType == cZametka) {
                draw(o, false);
            } else if (visible(p_.WallWindow, o)) {
                drawMaybeBlinking(i, o, false);
            }
        });
    }

    int failures() const { return failures_; }

private:
    bool visible(const TMapWindow& window, const TQOBMapObjectMem& o) const {
        return !p_.WindowTest || window.IsObjectVisible(o);
    }

    // A background hook may have changed the map since the lists were filled.
    bool valid(int i) const { return i >= 0 && std::size_t(i) < objects_.size(); }

    // The objects of a list lie anywhere in memory: each is asked for a few objects ahead, its
    // shape data a little later, so that drawing does not wait for memory.
    template <typename F> void forEach(const std::vector<int>& list, F&& f) {
        const std::size_t n = list.size();
        for (std::size_t k = 0; k < n; ++k) {
            if (k + 8 < n && valid(list[k + 8])) {
                // A record spans three cache lines; its block pointers lie in the later ones.
                const auto* record = reinterpret_cast<const char*>(&objects_[std::size_t(list[k + 8])]);
                prefetch(record);
                prefetch(record + 64);
                prefetch(record + sizeof(TQOBMapObjectMem) - 1);
            }
            if (k + 4 < n && valid(list[k + 4])) {
                prefetch(objects_[std::size_t(list[k + 4])].Data.get());
            }
            if (k + 2 < n && valid(list[k + 2])) {
                if (const TShapeData* d = objects_[std::size_t(list[k + 2])].Data.get()) {
                    prefetch(d->Nodes.data());
                }
            }
            if (valid(list[k])) {
                f(list[k], objects_[std::size_t(list[k])]);
            }
        }
    }
    static void prefetch(const void* p) {
#if defined(__GNUC__)
        __builtin_prefetch(p);
#else
        (void)p;
#endif
    }

    void drawMaybeBlinking(int index, const TQOBMapObjectMem& o, bool second) {
        if (p_.Blinking.empty() || !std::binary_search(p_.Blinking.begin(), p_.Blinking.end(), index)) {
            draw(o, second);
            return;
        }
        // The stored object keeps its colours; only the copy drawn now changes.
        TQOBMapObjectMem copy = o;
        if (p_.BlinkOn) {
            copy.Pen.Color = invertedColor(copy.Pen.Color);
            copy.Brush.Color = invertedColor(copy.Brush.Color);
            if (p_.OnBlinkObject) {
                TQOBMapPen pen = copy.Pen;
                TQOBMapBrush brush = copy.Brush;
                if (!guarded([&] { p_.OnBlinkObject(copy, pen, brush); })) {
                    return;
                }
                copy.Pen = pen;
                copy.Brush = brush;
            }
        }
        draw(copy, second);
    }

    void draw(const TQOBMapObjectMem& o, bool second) {
        guarded([&] { painter_.DrawObject(o, engine_, p_.Paint, second); });
    }

    // One object whose hooks throw must not cost the rest of the picture.
    template <typename F> bool guarded(F&& f) {
        const std::uint8_t alpha = engine_.Alpha;
        try {
            f();
            return true;
        } catch (...) {
            engine_.Alpha = alpha;
            ++failures_;
            return false;
        }
    }

    ObjectPainter& painter_;
    DrawEngine& engine_;
    const SceneParams& p_;
    const TQobMapList& objects_;
    int failures_ = 0;
};

} // namespace

TColor invertedColor(TColor color) {
    // System and special colours are inverted as the colour they show.
    return fromQColor(drawColor(color)) ^ 0xFFFFFF;
}

int drawLayers(ObjectPainter& Painter, DrawEngine& Engine, const SceneParams& Params) {
    if (!Params.Objects || !Params.Layers) {
        return 0;
    }
    SceneDrawer drawer(Painter, Engine, Params);
    for (std::size_t slot = 0; slot < std::size_t(kLayerCount); ++slot) {
        drawer.drawLayer(slot);
    }
    return drawer.failures();
}
