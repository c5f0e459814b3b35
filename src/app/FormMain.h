// The main window: the city map with the catalogue beside it. Its handlers are spread over
// several files by feature; each group below names the file that holds it.
#pragma once

#include "app/LangMessages.h"

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <functional>

class TPlentor;

class TFormMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // ---- Controls ----
    TPlentor* Map = nullptr;  // the city map
    TPlentor* Map2 = nullptr; // the second map control, kept hidden

    // Shows a message to the user; tests replace it.
    std::function<void(const QString&)> ShowMessage;

    // ---- Interface language (FormMainLanguage.cpp) ----
    TLangMessages LangMessages;
    QStringList Memo3;                  // display names of the map kinds, line i naming kind i
    std::array<QString, 6> AfishaWords; // the six words of the business notebook
    // Applies a language file; false (after telling the user) when it cannot be read.
    bool TranslateQuelto(const QString& path);
    void N22Click(); // Russian
    void N24Click(); // Ukrainian
    void TranslateToRusClick();
    void TranslateToUkrClick();
    bool WriteTranslatedMap(const QString& path);
    // Where the notebook rebuilds its headings after a language switch.
    std::function<void()> OnLanguageChanged;

private:
    void switchLanguage(const QString& code, bool remember);
};

// The single main window of the program.
extern TFormMain* FormMain;
