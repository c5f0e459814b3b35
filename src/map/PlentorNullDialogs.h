// The text and note dialogs of a map control that has no real ones: each leaves the edit buffer
// as it is and answers "Отмена".
#pragma once

#include "map/PlentorDialogs.h"

class TPlentorNullDialogs : public TPlentorDialogs {
public:
    void ExecuteText(TPlentor& map) override;
    int ExecuteNote(TPlentor& map) override;
};
