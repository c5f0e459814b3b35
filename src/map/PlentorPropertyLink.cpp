// The map's side of the property frame: the link, and the frame shown again after a change of
// the edit buffer.
#include "map/Plentor.h"
#include "map/PlentorProperty.h"

void TPlentor::SetPlentorProperty(TPlentorProperty* v) {
    if (v == plentorProperty_) {
        return;
    }
    TPlentorProperty* old = plentorProperty_;
    plentorProperty_ = v;
    if (old && old->Plentor() == this) {
        old->Detach();
    }
    if (v) {
        v->SetPlentor(this);
    }
}

void TPlentor::refreshPropertyFrame() {
    if (plentorProperty_) {
        plentorProperty_->RefreshFromMap();
    }
}
