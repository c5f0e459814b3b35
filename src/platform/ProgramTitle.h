// The program's title in the interface language, which every message box of the program carries.
#pragma once

#include <QString>

// "Квелто" until the language file names it otherwise.
QString ProgramTitle();
void SetProgramTitle(const QString& Title);
