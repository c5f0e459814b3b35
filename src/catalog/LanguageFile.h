// Applying an interface language file to the windows, and writing the current texts back into one.
#pragma once

#include "catalog/LangMessages.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QObject;
class QWidget;

// What a language file sets: controls found by object name in their windows, the names of the
// map kinds, the six notebook words and the message dictionary.
struct LanguageTargets {
    // The window of an object name; the empty name is the main window. Null when it does not exist.
    std::function<QWidget*(const QString& windowName)> window;
    QStringList* kindNames = nullptr;
    std::array<QString, 6>* notebookWords = nullptr;
    TLangMessages* messages = nullptr;
};

// Sets every text the file names. A file that does not exist or cannot be read changes nothing
// and returns false; a key the file lacks gives an empty text, as the file's scheme says.
bool applyLanguageFile(const QString& path, const LanguageTargets& targets);
// Writes the texts the controls show now under the keys they are read from.
bool writeLanguageFile(const QString& path, const LanguageTargets& targets, QString* error = nullptr);

// The control of that object name in a window: the window itself, or a control of it that no other
// window parented to it holds. Null when there is none.
QObject* findLanguageTarget(QWidget* window, const QString& name);

// The text a control shows in a role, and setting it (used by both directions).
QString controlText(QObject* control, int role, int item);
void setControlText(QObject* control, int role, int item, const QString& text);
