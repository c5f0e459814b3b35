// The render value of a map control's own view.
#include "map/MapRenderView.h"

#include "map/ObjectPainter.h"
#include "map/PlentorCore.h"

MapRenderView mapRenderView(const TPlentorCore& map) {
    const tQobMapOptions& o = map.Options();
    MapRenderView v;
    v.View = map.View();
    v.Size = QSize(map.ClientWidth(), map.ClientHeight());
    v.Options = &o;
    // Smooth drawing comes from UseGDIPlus and the smoothing mode from AntiAliasing.
    v.Profile = {o.UseGDIPlus(), o.AntiAliasing()};
    v.Alpha = o.AlphaBlending();
    v.Tool = map.Instrument();
    QPointF r1, r2;
    // referenceLine3D fills both points through its out-parameters, and they are joined into one
    // line.
    referenceLine3D(map, r1, r2);
    v.Reference3D = QLineF(r1, r2);
    v.BlinkObjects = map.BlinkObjects();
    v.BlinkOn = map.BlinkPhase();
    return v;
}
