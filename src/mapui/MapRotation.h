// Turning the whole city map in steps of 45 degrees and back. The map as it was before the first
// turn is kept, so the whole-map view restores it exactly however many turns about however many
// centres were made; points the user places on a turned map are stored in unturned coordinates.
#pragma once

#include "map/MapObject.h"

#include <unordered_set>
#include <vector>

class TPlentorCore;

class TMapRotation {
public:
    // Turns every object by Angle degrees (counter-clockwise on the screen) about (CX, CY).
    void Rotate(TPlentorCore& map, double Angle, float CX, float CY);
    // Puts every object back as it was before the first turn; objects added since are turned
    // back by the same steps. Nothing happens when the map is not turned.
    void Restore(TPlentorCore& map);
    // A point of the turned map in the coordinates of the unturned map.
    TQobMapPoint Unrotated(TQobMapPoint P) const;
    // A point of the unturned map where the turned map shows it.
    TQobMapPoint Rotated(TQobMapPoint P) const;
    bool IsRotated() const { return !steps_.empty(); }
    // The object was moved on the turned map (a dragged note): it is turned back, not put back.
    void MarkMoved(int Id) { moved_.insert(Id); }
    // A new map: nothing to put back.
    void Forget();

private:
    struct TStep {
        double Angle;
        float CX, CY;
    };
    std::vector<TStep> steps_;
    // Each object's geometry before the first turn, by id.
    struct TSaved {
        TQobMapPoint Frame[4];
        TQobMapPoint Center;
        std::int32_t Count = 0;
        std::shared_ptr<TShapeData> Data;
    };
    std::vector<std::pair<std::int32_t, TSaved>> saved_; // sorted by id
    std::unordered_set<std::int32_t> moved_;
};
