// Building a map control's objects from a plan.
#include "DemoMapBuilder.h"

#include "map/PlentorCore.h"

#include <algorithm>

namespace Demo {

void buildMap(const Plan& plan, const QDate& date, TPlentorCore& map) {
    map.ClearMap();
    map.Objects().reserve(plan.Items.size());
    std::int32_t lastId = 0;
    for (const MapItem& item : plan.Items) {
        map.AppendObject();
        TQOBMapObjectMem& o = map.CurrentObject;
        o.ID = item.Id;
        o.Kind = item.Kind;
        o.ObjectType = item.Type;
        o.Layer = item.Layer;
        o.Pen = item.Pen;
        o.Brush = item.Brush;
        o.Alpha = item.Alpha;
        o.Height = item.Height;
        switch (item.Type) {
        case cText:
            map.SetText(plan.Texts[size_t(item.Text)]);
            break;
        case cBitmap:
            map.SetBitmapData(plan.Bitmaps[size_t(item.Bitmap)]);
            break;
        default:
            for (size_t k = 0; k < item.Nodes.size(); ++k) {
                map.SetPixel(int(k), item.Nodes[k].X, item.Nodes[k].Y);
            }
            break;
        }
        if (item.Address >= 0) {
            map.CurrentAddress = plan.Addresses[size_t(item.Address)];
        }
        map.PostObject();
        lastId = std::max(lastId, item.Id);
    }
    TMapHeader& header = map.Document().Header;
    header.NextId = lastId + 1;
    header.NameMap = plan.Name;
    header.CreatedBy = QString::fromUtf8("Квелто: демонстрационный модуль");
    header.Date = double(QDate(1899, 12, 30).daysTo(date));
    map.SetMashtab(1000);
    map.CalcExtent();
    // The saved view shows the whole map in a window of about a thousand pixels.
    const TMapExtent& e = map.MapExtent();
    const double span = std::max(1.0f, std::max(e.MaxX - e.MinX, e.MaxY - e.MinY));
    map.SetScale(100.0 * 1000.0 / span);
    map.SetXWind(e.MinX);
    map.SetYWind(e.MinY);
    map.EditActive = false;
}

} // namespace Demo
