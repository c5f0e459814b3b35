// The program's message boxes: an error, a notice and a yes/no question, titled with the
// application title.
#pragma once

#include <QString>

class QWidget;

// The message of every module file that cannot be read.
inline const QString kReadErrorText = QStringLiteral("Ошибка чтения файла");
// The message of a file that cannot be written.
inline const QString kWriteErrorText = QStringLiteral("Ошибка записи файла");

// The messages above followed by the file's name, so that the user knows which file it is.
QString ReadErrorText(const QString& file);
QString WriteErrorText(const QString& file);

void ShowErrorBox(QWidget* parent, const QString& text);
void ShowInfoBox(QWidget* parent, const QString& text);
bool AskYesNo(QWidget* parent, const QString& text);
