// Dialogs that change nothing.
#include "map/PlentorNullDialogs.h"

void TPlentorNullDialogs::ExecuteText(TPlentor&) {}

// Answers 2, the cancelled result, without showing anything.
int TPlentorNullDialogs::ExecuteNote(TPlentor&) {
    constexpr int kCancelled = 2;
    return kCancelled;
}
