// What the rubric tree asks of the main window beyond the catalogue's own needs.
#pragma once

class TRubricTreeHost {
public:
    virtual ~TRubricTreeHost() = default;
    // Reads the open city module's two tree files into the trees again; false, the trees as they
    // were and nothing said, when either cannot be read.
    virtual bool reloadRubricTreeFiles() = 0;
    // The right panel takes input or not (it does not while a rubric's firms are listed).
    virtual void enableRightPanel(bool Enabled) = 0;
};
