// The main window's language handlers: applying and writing language files, the language menu.
#include "app/FormMain.h"

#include "app/FormMenu.h"
#include "app/FormOptions.h"
#include "app/MainFrame.h"
#include "app/MainMenu.h"
#include "catalog/FirmLists.h"
#include "catalog/LanguageFile.h"
#include "catalog/MainPage.h"
#include "catalog/Networks.h"
#include "catalog/OutdoorAdverts.h"
#include "mapui/MapStatus.h"
#include "mapui/NotesPage.h"
#include "mapui/RouteFinderPanel.h"
#include "platform/IniFile.h"
#include "platform/ProgramTitle.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Builds the targets that both applyLanguageFile and writeLanguageFile work on: a lookup from a
// window's object name to the widget, and pointers straight into the session's dictionaries, so
// reading a file fills them in place and writing one reads them.
LanguageTargets targetsOf(TFormMain* main) {
    LanguageTargets t;
    // An empty name stands for the main window. Any other name is matched against every top-level
    // widget's objectName, and the first match is returned; with no match the result is null.
    t.window = [main](const QString& name) -> QWidget* {
        if (name.isEmpty()) {
            return main;
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name) {
                return w;
            }
        }
        return nullptr;
    };
    t.kindNames = &main->Session.Memo3;
    t.notebookWords = &main->Session.AfishaWords;
    t.messages = &main->Session.LangMessages;
    return t;
}

} // namespace

// On failure only the message is shown: the locale, Qt texts and title are left as they were.
bool TFormMain::TranslateQuelto(const QString& path) {
    if (!applyLanguageFile(path, targetsOf(this))) {
        ShowMessage(
            QStringLiteral("Не удалось открыть языковой файл %1").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    // The language comes from the file's base name: "ukr.ini" in any case gives Ukrainian, and
    // every other name, such as "rus.ini", gives Russian.
    const QLocale::Language language = QFileInfo(path).baseName().compare(u"ukr", Qt::CaseInsensitive) == 0
                                           ? QLocale::Ukrainian
                                           : QLocale::Russian;
    Session.LangMessages.setDateLanguage(language);
    // Without Qt's catalogue (a missing translations package) its dialogs stay English; the
    // README names the package.
    QHash<QString, QString> qtTexts;
    // Each line of the "Qt" section is split at its first '=', so a value may itself contain '='.
    for (const QString& line : IniFile(path).sectionValues(u"Qt")) {
        const qsizetype eq = line.indexOf(u'=');
        qtTexts.insert(line.left(eq), line.mid(eq + 1));
    }
    interfaceLanguage_.apply(language, QString(), qtTexts);
    // Every message box carries the program's title in the language chosen.
    SetProgramTitle(Session.LangMessages.value(u"iss"));
    // The numbers the map and its status line write follow the interface language too.
    setMapNumberLocale(QLocale(language));
    // This runs last, so the texts the window writes itself use both the new dictionary and the
    // new number locale.
    retranslateWrittenTexts();
    return true;
}

void TFormMain::retranslateWrittenTexts() {
    // The file set the controls' own texts; these the window wrote itself from the dictionary.
    if (Session.OpenModule.IsOpen()) {
        setWindowTitle(ModuleCaption(Session.OpenModule));
        // The count pane speaks of the list on show.
        if (frame().PageControl_Main->currentIndex() == PageReklama) {
            outdoorAdverts_->showFirmCount();
        } else if (Session.OpenModule.IsCity()) {
            firmLists_->showFirmCount();
        }
    }
    firmLists_->RebuildOpenCards();
    networks_->RebuildOpenCards();
    outdoorAdverts_->Retranslate();
    notesPage_->Retranslate();
    routeFinderPanel_->Retranslate();
    mapStatus_->Retranslate();
    options_->RefreshNumberLabels();
    mainMenu().updateAddressItems();
    // The menu form may not have been created yet.
    if (menu_) {
        menu_->Retranslate();
    }
}

void TFormMain::switchLanguage(const QString& code, bool remember) {
    // The code names a file in the program's DataA folder: "ukr" reads ProgramDir +
    // "DataA/ukr.ini". If that fails, nothing is saved and no callback runs.
    if (!TranslateQuelto(ProgramDir + QStringLiteral("DataA/%1.ini").arg(code))) {
        return;
    }
    if (remember) {
        IniFile set(SetIniFile());
        set.writeString(u"language", u"language", code);
        // A failed save is reported, but the language stays applied and the callback still runs.
        if (!set.updateFile()) {
            ShowMessage(QStringLiteral("Не удалось сохранить выбор языка в %1: %2")
                            .arg(QDir::toNativeSeparators(SetIniFile()), set.errorString()));
        }
    }
    if (OnLanguageChanged) {
        OnLanguageChanged();
    }
}

// The menu items store the choice in the settings file, while the frame's translate buttons apply
// it for this run only.
void TFormMain::N22Click() {
    switchLanguage(QStringLiteral("rus"), true);
}
void TFormMain::N24Click() {
    switchLanguage(QStringLiteral("ukr"), true);
}
void TFormMain::TranslateToRusClick() {
    switchLanguage(QStringLiteral("rus"), false);
}
void TFormMain::TranslateToUkrClick() {
    switchLanguage(QStringLiteral("ukr"), false);
}

// Writes the current texts through the same targets that a language file is read into, showing a
// message and returning false if the file cannot be written.
bool TFormMain::WriteTranslatedMap(const QString& path) {
    QString error;
    if (!writeLanguageFile(path, targetsOf(this), &error)) {
        ShowMessage(
            QStringLiteral("Не удалось открыть языковой файл %1").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    return true;
}
