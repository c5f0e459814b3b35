// Id allocation and the append helpers of a plan.
#include "DemoModel.h"

#include <algorithm>

namespace Demo {

std::int32_t Plan::takeId() {
    // The transfer stops keep their ids; every other object takes the next free one.
    while (std::find(std::begin(kTransferStops), std::end(kTransferStops), NextId) !=
           std::end(kTransferStops)) {
        ++NextId;
    }
    return NextId++;
}

int Plan::add(MapItem item) {
    if (item.Id == 0) {
        item.Id = takeId();
    }
    for (const TQobMapPoint& p : item.Nodes) {
        if (!HasExtent) {
            Extent = {p.X, p.Y, p.X, p.Y};
            HasExtent = true;
        }
        Extent.MinX = std::min(Extent.MinX, p.X);
        Extent.MinY = std::min(Extent.MinY, p.Y);
        Extent.MaxX = std::max(Extent.MaxX, p.X);
        Extent.MaxY = std::max(Extent.MaxY, p.Y);
    }
    Items.push_back(std::move(item));
    return int(Items.size()) - 1;
}

int Plan::addAddress(const TAdres& address) {
    Addresses.push_back(address);
    return int(Addresses.size()) - 1;
}

} // namespace Demo
