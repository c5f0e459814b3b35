// Small builders of map objects for the search, address and geometry tests: each posts one
// object through the edit buffer, as a host would, and returns its index.
#pragma once

#include "map/PlentorCore.h"
#include "platform/Cp1251.h"

#include <algorithm>
#include <array>
#include <vector>

namespace maptest {

// Sets the tool before AppendObject so the new object is of that tool's kind. Each node goes to
// SetPixel with its position in the list as its index, starting at 0. Kind and Layer are written
// into CurrentObject before PostObject, and the index returned is CurrentIndex as read after
// posting.
inline int addShape(TPlentorCore& map, TInstrument tool, const std::vector<TQobMapPoint>& nodes, int kind = 1,
                    int layer = 0) {
    map.SetInstrument(tool);
    map.AppendObject();
    for (size_t i = 0; i < nodes.size(); ++i) {
        map.SetPixel(int(i), nodes[i].X, nodes[i].Y);
    }
    map.CurrentObject.Kind = kind;
    map.CurrentObject.Layer = layer;
    map.PostObject();
    return map.CurrentIndex;
}

// Passes the corners in the order (x0,y0), (x1,y0), (x1,y1), (x0,y1), so addRect(map, 0, 0, 10, 5)
// traces a 10 by 5 rectangle around its edge; the order of x0 and x1 is not checked.
inline int addRect(TPlentorCore& map, float x0, float y0, float x1, float y1, int kind = 1, int layer = 0) {
    return addShape(map, iPolygon, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, kind, layer);
}

// Builds a fixed 10 by 10 square whose first corner is (x, y), then fills CurrentAddress as town,
// street, house, second street, second house before posting; unused address parts stay empty.
inline int addHouse(TPlentorCore& map, float x, float y, const QString& street, const QString& house,
                    int kind = 17, const QString& town = {}, const QString& street1 = {},
                    const QString& house1 = {}) {
    map.SetInstrument(iPolygon);
    map.AppendObject();
    map.SetPixel(0, x, y);
    map.SetPixel(1, x + 10, y);
    map.SetPixel(2, x + 10, y + 10);
    map.SetPixel(3, x, y + 10);
    map.CurrentObject.Kind = kind;
    map.CurrentAddress = TAdres{town, street, house, street1, house1};
    map.PostObject();
    return map.CurrentIndex;
}

inline int addText(TPlentorCore& map, float x, float y, const QString& text, float size = 10, int angle = 0) {
    map.SetInstrument(iText);
    map.AppendObject();
    map.SetText({x, y, angle, 0, size, text});
    map.CurrentObject.Kind = 1;
    map.PostObject();
    return map.CurrentIndex;
}

// A picture on the four corners given, with a few bytes standing for its file.
inline int addPicture(TPlentorCore& map, const std::array<TQobMapPoint, 4>& corners) {
    map.SetInstrument(iBitmap);
    map.AppendObject();
    TQOBMapBitmap b;
    std::copy(corners.begin(), corners.end(), b.Corners);
    b.Image = QByteArray(10, 'x');
    map.SetBitmapData(b);
    map.PostObject();
    return map.CurrentIndex;
}

inline int addNote(TPlentorCore& map, float x, float y, int kind = 65) {
    map.SetInstrument(iZametka);
    map.AppendObject();
    map.SetZametka({x, y, QStringLiteral("DEFLIB"), QStringLiteral("FLAG"), QStringLiteral("заметка")});
    map.CurrentObject.Kind = kind;
    map.PostObject();
    return map.CurrentIndex;
}

// The address search as a plain scan of the list, to hold the fast one against.
inline std::vector<int> scanAddress(const TPlentorCore& map, int kind, const QString& town,
                                    const QString& street, const QString& house) {
    std::vector<int> found;
    // A town of -2 marks "no town asked for" so the town filter is skipped, while -1 from FindTown
    // or FindStreet means not found and ends the search empty.
    const int t = town.isEmpty() ? -2 : map.FindTown(town);
    const int s = map.FindStreet(street);
    if (t == -1 || s == -1) {
        return found;
    }
    // Trimmed and upper-cased once, so " 12a " is compared as "12A" against each stored house,
    // decoded from Cp1251 and upper-cased the same way.
    const QString h = Cp1251::upper(house.trimmed());
    for (int i = 0; i < map.ObjectCount(); ++i) {
        const TQOBMapObjectMem& o = map.Objects()[size_t(i)];
        const TAddressBlock* a = o.address();
        // Objects without an address block are skipped; a negative kind accepts every kind.
        if (!a || (kind >= 0 && o.Kind != kind) || (t != -2 && a->TownId != t)) {
            continue;
        }
        // A match on either the main street and house or the second street and house counts, so a
        // corner building is found from both streets.
        if ((a->StreetId == s && Cp1251::upper(Cp1251::decode(a->House.view())) == h) ||
            (a->Street1Id == s && Cp1251::upper(Cp1251::decode(a->House1.view())) == h)) {
            found.push_back(i);
        }
    }
    return found;
}

} // namespace maptest
