// Which object's pixels are on top at each pixel of a map's view: the view rendered once more with
// every object solid, unblended and in a colour of its own, roofs and walls told apart.
#pragma once

#include "map/Plentor.h"

#include <QImage>
#include <QString>

#include <vector>

namespace maptest {

// Roofs take (4r, 4g, 4m) with m in 48..63, walls three quarters of that: (3r, 3g, 3m).
inline QColor idColour(int index) {
    return QColor(4 * ((index >> 6) & 63), 4 * (index & 63), 4 * (48 + ((index >> 12) & 15)));
}

inline int indexOfColour(QRgb c) {
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    int k = 0;
    if (b % 4 == 0 && b >= 192) {
        k = 4;
    } else if (b % 3 == 0 && b >= 144 && b <= 189) {
        k = 3;
    } else {
        return -1;
    }
    if (r % k != 0 || g % k != 0) {
        return -1;
    }
    return ((b / k - 48) << 12) | ((r / k) << 6) | (g / k);
}

class TopObjects {
public:
    explicit TopObjects(TPlentor& map) {
        tQobMapOptions& o = map.Options();
        const bool numbers = o.mpNumberDom(), texture = o.Texture(), smooth = o.UseGDIPlus();
        const std::uint8_t alpha = o.AlphaBlending();
        const TPaintObjectEvent hook = map.OnPaintObject;
        const TPaintBackground background = map.OnPaintBackground;
        o.SetmpNumberDom(false);
        o.SetTexture(false);
        o.SetUseGDIPlus(false);
        o.SetAlphaBlending(255);
        const TColor back = map.BackgroundColor();
        map.SetBackgroundColor(TColor(0));
        map.OnPaintBackground = nullptr;
        map.OnPaintObject = [&map](const TQOBMapObjectMem& object, std::uint8_t& a, QPen& pen,
                                   QBrush& brush) {
            const std::ptrdiff_t index = &object - map.Objects().data();
            // A group's child or a copy is no object of the list: it shows as background.
            const QColor c =
                index >= 0 && index < map.ObjectCount() ? idColour(int(index)) : QColor(Qt::black);
            a = 255;
            pen.setColor(c);
            brush = QBrush(c, Qt::SolidPattern);
        };
        map.RedrawPending = true;
        image_ = map.RenderedBuffer().copy();
        map.OnPaintObject = hook;
        map.OnPaintBackground = background;
        map.SetBackgroundColor(back);
        o.SetmpNumberDom(numbers);
        o.SetTexture(texture);
        o.SetUseGDIPlus(smooth);
        o.SetAlphaBlending(alpha);
        map.RedrawPending = true;
        map.RenderedBuffer();
    }

    // The object on top at the pixel, or -1 when it or a neighbour shows another one.
    int at(QPoint p) const {
        const int i = indexAt(p);
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (indexAt(p + QPoint(dx, dy)) != i) {
                    return -1;
                }
            }
        }
        return i;
    }

    const QImage& image() const { return image_; }

private:
    int indexAt(QPoint p) const { return image_.rect().contains(p) ? indexOfColour(image_.pixel(p)) : -1; }

    QImage image_;
};

// Every step-th pixel of the view where an object shows whole, located at the pixel's middle:
// how many were compared (those `counts` accepts after the locate) and where the one located was
// not the one shown.
struct LocatedAgainstShown {
    int Compared = 0;
    std::vector<QString> Wrong;
};
template <typename Counts> LocatedAgainstShown locateShown(TPlentor& map, int step, Counts&& counts) {
    const TopObjects top(map);
    LocatedAgainstShown r;
    for (int y = step; y < map.height() - step; y += step) {
        for (int x = step; x < map.width() - step; x += step) {
            const int shown = top.at({x, y});
            if (shown < 0) {
                continue;
            }
            float wx = float(x) + 0.5f, wy = float(y) + 0.5f;
            map.ScreenToMap(wx, wy);
            const int located = map.LocateObject(wx, wy);
            if (!counts(map)) {
                continue;
            }
            ++r.Compared;
            if (located != shown) {
                r.Wrong.push_back(
                    QStringLiteral("at %1,%2 shown %3 located %4").arg(x).arg(y).arg(shown).arg(located));
            }
        }
    }
    return r;
}

} // namespace maptest
