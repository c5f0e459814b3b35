// A stored object's drawing layer set in place.
#include "map/ObjectLayer.h"

#include "map/PlentorCore.h"

void SetObjectLayer(TPlentorCore& Map, int Index, int Layer) {
    if (Index < 0 || Index >= Map.ObjectCount()) {
        return;
    }
    Map.Objects()[static_cast<std::size_t>(Index)].Layer = Layer;
    if (Map.EditActive && Map.CurrentIndex == Index) {
        Map.CurrentObject.Layer = Layer;
    }
    Map.RedrawPending = true;
}
