// The map core's part of a render: the map window and the choice of visible objects.
#include "map/MapSelect.h"
#include "map/ObjectPainter.h"
#include "map/PlentorCore.h"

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

void TPlentorCore::SelectVisibleObjects(TLayerLists& Lists, bool Clear, float Left, float Top, float Right,
                                        float Bottom, bool FullScan) {
    QPointF r1, r2;
    referenceLine3D(*this, r1, r2);
    SelectVisibleObjects(Lists, Clear, {Left, Top, Right, Bottom}, layoutScale_, QLineF(r1, r2), FullScan);
}

void TPlentorCore::SelectVisibleObjects(TLayerLists& Lists, bool Clear, const TMapWindow& Area, double Scale,
                                        const QLineF& Reference3D, bool FullScan) {
    selectVisible(Lists, Clear, Area, Scale, Reference3D, FullScan, nullptr);
}

void TPlentorCore::SelectVisibleObjects(TLayerLists& Lists, bool Clear, const TMapWindow& Area, double Scale,
                                        const QLineF& Reference3D, const TSelectChoice& Choice) {
    selectVisible(Lists, Clear, Area, Scale, Reference3D, false, &Choice);
}

void TPlentorCore::selectVisible(TLayerLists& Lists, bool Clear, const TMapWindow& Area, double Scale,
                                 const QLineF& Reference3D, bool FullScan, const TSelectChoice* Choice) {
    // A filter hook that renders would come back here.
    if (selecting_) {
        return;
    }
    const SelectingMark mark(selecting_);
    if (Clear) {
        Lists.clear();
    }
    mapWindow_ = Area;
    SelectParams p;
    p.Objects = &document_->Objects;
    p.Index = &document_->Index;
    // A list filled behind the store's back (a test's fixture) is copied again first.
    if (!document_->Draw.inStep()) {
        document_->Draw.rebuild();
    }
    p.Draw = &document_->Draw;
    p.Extent = document_->Extent;
    p.Options = Choice && Choice->Options ? Choice->Options : &options_;
    p.Scale = Scale;
    p.Window = mapWindow_;
    p.FullScan = FullScan;
    if (Choice) {
        p.Filter = bool(Choice->Accept);
        p.OnFilteredObject = [&accept = Choice->Accept](const TQOBMapObjectMem& object, bool& visible) {
            visible = accept(object);
        };
    } else {
        p.Filter = filter_;
        if (filter_) {
            p.KindVisible = [this](std::int32_t kind) { return KindVisible(kind); };
            p.OnFilteredObject = OnFilteredObject;
        }
    }
    p.OnHeightObject = OnHeightObject;
    p.Reference1 = Reference3D.p1();
    p.Reference2 = Reference3D.p2();
    selectVisibleObjects(p, Lists);
}
