// src/map/PlentorDialogs.h
// The dialogs the text and note tools open. The control owns the real ones; tests put their
// own in their place.
#pragma once

class TPlentor;

class TPlentorDialogs {
public:
    virtual ~TPlentorDialogs() = default;
    // Edits the text in the map's edit buffer, showing each change on the map; modal.
    virtual void ExecuteText(TPlentor& map) = 0;
    // Edits the note in the map's edit buffer; modal. 1 after "Запись", 2 after "Отмена".
    virtual int ExecuteNote(TPlentor& map) = 0;
};
