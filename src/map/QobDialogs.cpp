// The map's text and note dialogs behind the drawing tools' interface.
#include "map/QobDialogs.h"

TQobDialogs::TQobDialogs()
    : textForm_(std::make_unique<TQobTextForm>())
    , zametForm_(std::make_unique<TQobZametForm>()) {}

void TQobDialogs::ExecuteText(TPlentor& map) {
    textForm_->Execute(map);
}

int TQobDialogs::ExecuteNote(TPlentor& map) {
    return zametForm_->Execute(map);
}
