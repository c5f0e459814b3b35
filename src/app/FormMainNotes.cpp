// The main window's notes on the map: the notes page's button and menu items, and the loader's
// steps for the notes.
#include "app/FormMain.h"

#include "app/MainFrame.h"
#include "mapui/NotesPage.h"

void TFormMain::RzBmpZametkaMapClick() {
    frame().RzBmpZametkaMapClick(notesPage_->RzBmpZametkaMap);
    notesPage_->CreateListZametkaMap();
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
