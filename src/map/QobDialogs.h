// TQobDialogs, the map's own text and note dialogs behind the interface the drawing tools open
// them through: one of each per map, serving every text and note it edits.
#pragma once

#include "map/PlentorDialogs.h"
#include "map/QobTextForm.h"
#include "map/QobZametForm.h"

#include <memory>

class TQobDialogs : public TPlentorDialogs {
public:
    TQobDialogs();

    void ExecuteText(TPlentor& map) override;
    int ExecuteNote(TPlentor& map) override;

    TQobTextForm& TextForm() { return *textForm_; }
    TQobZametForm& ZametForm() { return *zametForm_; }

private:
    // Windows of their own, centred on the screen; as children of the map they would count
    // among the host window's controls.
    std::unique_ptr<TQobTextForm> textForm_;
    std::unique_ptr<TQobZametForm> zametForm_;
};
