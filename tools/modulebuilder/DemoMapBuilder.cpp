// Building a map control's objects from a plan.
#include "DemoMapBuilder.h"

#include "map/PlentorCore.h"

#include <algorithm>
#include <cmath>

namespace Demo {

namespace {

// Fills the control's edit buffer between AppendObject and PostObject. Texts and bitmaps come from
// the plan's side tables by index. Every other type is set from its nodes, one SetPixel per node,
// numbered from zero.
void post(const Plan& plan, const MapItem& item, TPlentorCore& map) {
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
    // An address index of -1 means the item has none, so no address is set.
    if (item.Address >= 0) {
        map.CurrentAddress = plan.Addresses[size_t(item.Address)];
    }
    map.PostObject();
}

// A group is made as an editor makes one: its members are posted, then grouped.
void postGroup(const Plan& plan, const MapItem& group, TPlentorCore& map) {
    std::vector<int> members;
    for (const MapItem& child : group.Children) {
        post(plan, child, map);
        // A member just posted is the control's last object, so its index is the count less one.
        members.push_back(map.ObjectCount() - 1);
    }
    // The group's id is placed as the header's next id before GroupObjects makes the group.
    map.Document().Header.NextId = group.Id;
    map.GroupObjects(members);
    // The new group is the last object. It is reopened in the edit buffer to set its kind, layer
    // and address, then posted.
    map.EditObject(map.ObjectCount() - 1);
    map.CurrentObject.Kind = group.Kind;
    map.CurrentObject.Layer = group.Layer;
    if (group.Address >= 0) {
        map.CurrentAddress = plan.Addresses[size_t(group.Address)];
    }
    map.PostObject();
}

// Recurses through the children, so the ids of group members count too.
std::int32_t largestId(const MapItem& item) {
    std::int32_t id = item.Id;
    for (const MapItem& child : item.Children) {
        id = std::max(id, largestId(child));
    }
    return id;
}

} // namespace

void buildMap(const Plan& plan, const QDate& date, TPlentorCore& map) {
    map.ClearMap();
    map.Objects().reserve(plan.Items.size());
    std::int32_t lastId = 0;
    for (const MapItem& item : plan.Items) {
        if (item.Type == cGroup) {
            postGroup(plan, item, map);
        } else {
            post(plan, item, map);
        }
        lastId = std::max(lastId, largestId(item));
    }
    TMapHeader& header = map.Document().Header;
    // After the loop, the next id lies above every posted id, group members included.
    header.NextId = lastId + 1;
    header.NameMap = plan.Name;
    header.CreatedBy = QString::fromUtf8("Квелто: демонстрационный модуль");
    // Days counted from QDate(1899, 12, 30); the day after that base gives 1.0.
    header.Date = double(QDate(1899, 12, 30).daysTo(date));
    // Measured lengths come out in metres.
    map.SetMashtab(int(std::lround(1000 / plan.UnitsPerMetre)));
    map.CalcExtent();
    // The saved view shows the whole map in a window of about a thousand pixels.
    const TMapExtent& e = map.MapExtent();
    // The larger side of the extent, at least 1 so an empty map gives no division by zero. For
    // example, a side of 50000 gives scale 2.
    const double span = std::max(1.0f, std::max(e.MaxX - e.MinX, e.MaxY - e.MinY));
    map.SetScale(100.0 * 1000.0 / span);
    map.SetXWind(e.MinX);
    map.SetYWind(e.MinY);
    map.EditActive = false;
}

} // namespace Demo
