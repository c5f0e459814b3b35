// The notes' own messages: the language file's text by its key, else the program's Russian.
#pragma once

#include "catalog/LangMessages.h"
#include "mapui/NoteStore.h"

#include <QDir>
#include <QLocale>
#include <QString>

namespace NoteMessages {

inline QString text(const TLangMessages& Lang, QStringView Key, const QString& Russian) {
    const QString t = Lang.value(Key);
    return t.isEmpty() ? Russian : t;
}

inline QString IdsExhausted(const TLangMessages& Lang) {
    return text(
               Lang, u"notes_ids_full",
               QStringLiteral("Номера заметок исчерпаны: наибольший номер %1 уже занят. Ничего не записано."))
        .arg(TNoteStore::kLargestId);
}

inline QString TextTooLong(const TLangMessages& Lang) {
    return text(Lang, u"notes_text_long",
                QStringLiteral("Текст заметки длиннее %1 знаков, заметка не сохранена."))
        .arg(QLocale(QLocale::Russian).toString(TNoteStore::kLargestText));
}

// What an import of the file did: how many notes it added.
inline QString Imported(const TLangMessages& Lang, const QString& File, int Count) {
    return text(Lang, u"notes_imported", QStringLiteral("Из файла %1 загружено заметок: %2."))
        .arg(QDir::toNativeSeparators(File))
        .arg(Count);
}

// A file that holds no note at all: not a notes file.
inline QString NoNotes(const TLangMessages& Lang, const QString& File) {
    return text(Lang, u"notes_none",
                QStringLiteral("Файл %1 не является файлом заметок: в нем нет ни одной заметки."))
        .arg(QDir::toNativeSeparators(File));
}

} // namespace NoteMessages
