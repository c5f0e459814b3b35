// The map core's map window and layer lists: what its own renders keep, and its own choice of
// the visible objects of a rectangle.
#include "map/MapSelect.h"
#include "map/ObjectPainter.h"
#include "map/PlentorCore.h"

#include <utility>

namespace {

// Marks a selection in progress for as long as it runs.
class SelectingMark {
public:
    explicit SelectingMark(bool& flag)
        : flag_(flag) {
        flag_ = true;
    }
    ~SelectingMark() { flag_ = false; }
    SelectingMark(const SelectingMark&) = delete;
    SelectingMark& operator=(const SelectingMark&) = delete;

private:
    bool& flag_;
};

} // namespace

void TPlentorCore::SetMapWindow(float Left, float Top, float Right, float Bottom) {
    mapWindow_ = {Left, Top, Right, Bottom};
}

void TPlentorCore::keepRendered(TLayerLists& Lists, const TMapWindow& Window) {
    std::swap(layerLists_, Lists);
    mapWindow_ = Window;
}

void TPlentorCore::SelectVisibleObjects(TLayerLists& Lists, bool Clear, float Left, float Top, float Right,
                                        float Bottom, bool FullScan) {
    // A filter hook that renders would come back here.
    if (selecting_) {
        return;
    }
    const SelectingMark mark(selecting_);
    if (Clear) {
        Lists.clear();
    }
    mapWindow_ = {Left, Top, Right, Bottom};
    // A list filled behind the store's back (a test's fixture) is copied again first.
    if (!document_->Draw.inStep()) {
        document_->Draw.rebuild();
    }
    SelectParams p = documentSelection(document_.get());
    p.Options = &options_;
    p.Scale = layoutScale_;
    p.Window = mapWindow_;
    p.FullScan = FullScan;
    static_cast<KindFilter&>(p) = kindFilter(*this);
    p.OnHeightObject = OnHeightObject;
    referenceLine3D(*this, p.Reference1, p.Reference2);
    selectVisibleObjects(p, Lists);
}
