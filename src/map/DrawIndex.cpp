// The renderer's index: the compact copy of the frames kept in step with the list, and the
// choice of the objects a window shows.
#include "map/DrawIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

// An incremental change is applied only when its index fits a copy that is still in step with the
// list; any other index rebuilds the whole copy, so the copy never drifts.
TDrawIndex::TDrawIndex(const TQobMapList& list)
    : list_(list) {}

// SizeX and SizeY come from the diagonal corners 0 and 2: corners (10,5) and (4,9) give 6 by 4.
TDrawIndex::Entry TDrawIndex::entryOf(const TQOBMapObjectMem& o) {
    Entry e{};
    std::copy(std::begin(o.Frame), std::end(o.Frame), std::begin(e.Frame));
    e.SizeX = std::abs(o.Frame[0].X - o.Frame[2].X);
    e.SizeY = std::abs(o.Frame[0].Y - o.Frame[2].Y);
    e.PenWidth = o.Pen.Width;
    e.ObjectType = o.ObjectType;
    return e;
}

TDrawIndex::Box TDrawIndex::boxOf(const Entry& e) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // The box starts at the first corner, so the min and max need no sentinel values.
    Box b{e.Frame[0].X, e.Frame[0].Y, e.Frame[0].X, e.Frame[0].Y};
    for (const TQobMapPoint& p : e.Frame) {
        // A frame with a NaN corner passes the window test: its box takes in everything.
        if (std::isnan(p.X) || std::isnan(p.Y)) {
            return {-inf, -inf, inf, inf};
        }
        b.MinX = std::min(b.MinX, p.X);
        b.MinY = std::min(b.MinY, p.Y);
        b.MaxX = std::max(b.MaxX, p.X);
        b.MaxY = std::max(b.MaxY, p.Y);
    }
    return b;
}

void TDrawIndex::appended(int index) {
    // The push is right only when the new object sits one past the copy. With a copy of 5 and a
    // list of 6, appended(5) pushes one entry, while appended(3) rebuilds.
    if (index != size() || index >= int(list_.size())) {
        rebuild();
        return;
    }
    entries_.push_back(entryOf(list_[std::size_t(index)]));
    boxes_.push_back(boxOf(entries_.back()));
}

void TDrawIndex::replaced(int index) {
    if (!inStep() || index < 0 || index >= size()) {
        rebuild();
        return;
    }
    entries_[std::size_t(index)] = entryOf(list_[std::size_t(index)]);
    boxes_[std::size_t(index)] = boxOf(entries_[std::size_t(index)]);
}

void TDrawIndex::removed(int index) {
    // The store removes the object before this call, so a copy still in step is exactly one longer
    // than the list.
    if (index < 0 || index >= size() || size() != int(list_.size()) + 1) {
        rebuild();
        return;
    }
    entries_.erase(entries_.begin() + index);
    boxes_.erase(boxes_.begin() + index);
}

void TDrawIndex::moved(int from, int to) {
    if (!inStep() || from < 0 || to < 0 || from >= size() || to >= size()) {
        rebuild();
        return;
    }
    // From 1 to 3 on a,b,c,d, the range [1,3] is rotated left by one and gives a,c,d,b. A move
    // upward rotates [to,from] right by one instead.
    const auto shift = [&](auto& v) {
        if (from < to) {
            std::rotate(v.begin() + from, v.begin() + from + 1, v.begin() + to + 1);
        } else if (to < from) {
            std::rotate(v.begin() + to, v.begin() + from, v.begin() + from + 1);
        }
    };
    // Both vectors take the same rotation so that entry i and box i still describe the same
    // object.
    shift(entries_);
    shift(boxes_);
}

void TDrawIndex::rebuild() {
    entries_.clear();
    boxes_.clear();
    entries_.reserve(list_.size());
    boxes_.reserve(list_.size());
    for (const TQOBMapObjectMem& o : list_) {
        entries_.push_back(entryOf(o));
        boxes_.push_back(boxOf(entries_.back()));
    }
}

void TDrawIndex::clear() {
    // Swapping with empty vectors frees their storage, which clear() would keep. While the list
    // holds objects, inStep() stays false afterwards, so the next replaced or moved call rebuilds.
    std::vector<Entry>().swap(entries_);
    std::vector<Box>().swap(boxes_);
}

namespace {

bool tooSmall(const TDrawIndex::Entry& e, const TDrawIndex::SizeRule& r) {
    // A line with a pen is judged by its pen width at this zoom, not by its frame.
    if (e.ObjectType == cLine && e.PenWidth > 0) {
        return e.PenWidth * r.Zoom < r.LineMin;
    }
    if (e.ObjectType == cZametka) {
        return r.HideNotes;
    }
    // Any other object is dropped only when both of its sides, scaled by the zoom, are at most
    // View.
    return e.SizeX * r.Zoom <= r.View && e.SizeY * r.Zoom <= r.View;
}

bool frameVisible(const TMapWindow& w, const TDrawIndex::Entry& e) {
    // The frame is rejected only when each diagonal has both ends sharing a bit in their OutCode.
    return !((w.OutCode(e.Frame[0]) & w.OutCode(e.Frame[2])) &&
             (w.OutCode(e.Frame[1]) & w.OutCode(e.Frame[3])));
}

} // namespace

void TDrawIndex::visible(const TMapWindow& window, const SizeRule& rule, std::vector<int>& out) const {
    const float left = window.Left, top = window.Top, right = window.Right, bottom = window.Bottom;
    const int count = size();
    const Box* boxes = boxes_.data();
    for (int i = 0; i < count; ++i) {
        // A box wholly to one side has every corner on that side: the frame test would fail.
        const Box& b = boxes[i];
        // This cheap box test runs before the four OutCode calls. A NaN box never fails it.
        if (b.MaxX < left || b.MinX > right || b.MaxY < top || b.MinY > bottom) {
            continue;
        }
        const Entry& e = entries_[std::size_t(i)];
        if (!frameVisible(window, e) || (rule.Apply && tooSmall(e, rule))) {
            continue;
        }
        // Indices are added in rising order, and out is not cleared first.
        out.push_back(i);
    }
}
