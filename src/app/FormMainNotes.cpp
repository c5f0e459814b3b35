// The main window's notes on the map: the handler names forwarded to the notes page.
#include "app/FormMain.h"

#include "app/MainFrame.h"
#include "mapui/NotesPage.h"

void TFormMain::AddZametkaMapInMap() {
    notesPage_->AddZametkaMapInMap();
}
void TFormMain::DeleteAllZametkaMapInMap() {
    notesPage_->DeleteAllZametkaMapInMap();
}
void TFormMain::RefreshGroupZametkaMap() {
    notesPage_->RefreshGroupZametkaMap();
}
void TFormMain::CreateListZametkaMap() {
    notesPage_->CreateListZametkaMap();
}
void TFormMain::CreateListImageZametkaMap() {
    notesPage_->CreateListImageZametkaMap();
}
void TFormMain::RefreshFormZametkaMap(int Mode, int Id) {
    notesPage_->RefreshFormZametkaMap(Mode, Id);
}
void TFormMain::RzBmpZametkaMapClick() {
    frame().RzBmpZametkaMapClick(notesPage_->RzBmpZametkaMap);
    notesPage_->CreateListZametkaMap();
}
void TFormMain::N_PopMap_FlagClick() {
    notesPage_->N_PopMap_FlagClick();
}
void TFormMain::N_PopMap_HSFishkiClick() {
    notesPage_->N_PopMap_HSFishkiClick();
}
void TFormMain::ButtonAddGroupZametkaMapClick() {
    notesPage_->ButtonAddGroupZametkaMapClick();
}
void TFormMain::ButtonSaveZametkaMapClick() {
    notesPage_->ButtonSaveZametkaMapClick();
}
void TFormMain::ButtonUpdateZametkaMapClick() {
    notesPage_->ButtonUpdateZametkaMapClick();
}
void TFormMain::ButtonDelZametkaMapClick() {
    notesPage_->ButtonDelZametkaMapClick();
}
void TFormMain::ButtonZametkaMapPerexodClick() {
    notesPage_->ButtonZametkaMapPerexodClick();
}
void TFormMain::ButtonZametkaMapCencelClick() {
    notesPage_->ButtonZametkaMapCencelClick();
}
void TFormMain::ButtonZametkaMapHideClick() {
    notesPage_->ButtonZametkaMapHideClick();
}
void TFormMain::ButtonMoveZametkaMapClick() {
    notesPage_->ButtonMoveZametkaMapClick();
}
void TFormMain::N5Click() {
    notesPage_->N5Click();
}
void TFormMain::ButtonSelFilterAllClick() {
    notesPage_->ButtonSelFilterAllClick();
}
void TFormMain::ButtonSelFilterNoneClick() {
    notesPage_->ButtonSelFilterNoneClick();
}
void TFormMain::N8Click() {
    notesPage_->N8Click();
}
void TFormMain::N9Click() {
    notesPage_->N9Click();
}
bool TFormMain::ImportZametkaFile(const QString& Path) {
    return notesPage_->ImportZametkaFile(Path);
}
void TFormMain::LoadModuleNotes() {
    notesPage_->LoadModuleNotes();
}
