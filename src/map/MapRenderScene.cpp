// The render scene of a map control.
#include "map/MapRenderScene.h"

MapRenderScene mapRenderScene(const TPlentorCore& map) {
    MapRenderScene s;
    s.Document = &map.Document();
    s.Options = &map.Options();
    s.Kinds = kindFilter(map);
    s.Paint = paintHooks(map);
    s.OnBlinkObject = map.OnBlinkObject;
    return s;
}
