// Built-in names of the city map kinds.
#include "app/KindNames.h"

// Builds a fresh list on every call, so a caller may edit or replace entries in its copy without
// affecting later calls. The position in the list is the kind number: item 17 is the name of kind
// 17. The list holds 67 items, numbered 0 to 66 in the trailing comments. A kind above 66 has no
// built-in name, and indexing the list with it would go out of range, so a kind read from data
// should be checked against size() first.
QStringList builtInMapKindNames() {
    // Entry 0 is a single space, a one-character string rather than an empty one. Entries 7, 15
    // and 16 write each backslash doubled because C++ treats a single one in a literal as an
    // escape. The strings themselves hold one backslash each, so entry 16 holds Ж\д станция.
    // QStringLiteral builds each string at compile time, so assembling the list does no text
    // conversion at run time.
    return {
        QStringLiteral(" "),                                // 0
        QStringLiteral("Административное здание"),          // 1
        QStringLiteral("АЗС"),                              // 2
        QStringLiteral("Аэропорт"),                         // 3
        QStringLiteral("Больница, Поликлиника"),            // 4
        QStringLiteral("Вода"),                             // 5
        QStringLiteral("Военкомат, военная часть"),         // 6
        QStringLiteral("Вокзал (ж\\д \\ авто \\ речной)"),  // 7
        QStringLiteral("ВУЗ"),                              // 8
        QStringLiteral("Гаражи"),                           // 9
        QStringLiteral("Гостиница"),                        // 10
        QStringLiteral("Государственное учреждение"),       // 11
        QStringLiteral("Детский дом, Интернат"),            // 12
        QStringLiteral("Детский сад"),                      // 13
        QStringLiteral("Дорога, Шоссе"),                    // 14
        QStringLiteral("Ж\\д \\ трамвайные пути"),          // 15
        QStringLiteral("Ж\\д станция"),                     // 16
        QStringLiteral("Жилой дом"),                        // 17
        QStringLiteral("Здание"),                           // 18
        QStringLiteral("Здравоохранение"),                  // 19
        QStringLiteral("Зеленая зона"),                     // 20
        QStringLiteral("Кабель"),                           // 21
        QStringLiteral("Канализация"),                      // 22
        QStringLiteral("Квартал"),                          // 23
        QStringLiteral("Кладбище"),                         // 24
        QStringLiteral("Коммерческое здание"),              // 25
        QStringLiteral("Культурное учреждение"),            // 26
        QStringLiteral("ЛЭП"),                              // 27
        QStringLiteral("Магазин"),                          // 28
        QStringLiteral("Маршрут"),                          // 29
        QStringLiteral("Мосты"),                            // 30
        QStringLiteral("Не определено"),                    // 31
        QStringLiteral("Образование"),                      // 32
        QStringLiteral("Общежитие"),                        // 33
        QStringLiteral("Общественное питание"),             // 34
        QStringLiteral("Органы правозащиты"),               // 35
        QStringLiteral("Остановка"),                        // 36
        QStringLiteral("Остров"),                           // 37
        QStringLiteral("Офисное здание"),                   // 38
        QStringLiteral("Павильон"),                         // 39
        QStringLiteral("Памятники, Культурное сооружение"), // 40
        QStringLiteral("Парк"),                             // 41
        QStringLiteral("Переулок"),                         // 42
        QStringLiteral("Площадь"),                          // 43
        QStringLiteral("Пожарная часть, МЧС"),              // 44
        QStringLiteral("Правоохранительные органы"),        // 45
        QStringLiteral("Промышленная зона"),                // 46
        QStringLiteral("Развлечение"),                      // 47
        QStringLiteral("Район"),                            // 48
        QStringLiteral("Ресторан, кафе"),                   // 49
        QStringLiteral("Рынок"),                            // 50
        QStringLiteral("Сельскохозяйственная территория"),  // 51
        QStringLiteral("Смешанный тип"),                    // 52
        QStringLiteral("Спортивное сооружение"),            // 53
        QStringLiteral("Стоянки, парковки"),                // 54
        QStringLiteral("Стройка"),                          // 55
        QStringLiteral("Торговая база"),                    // 56
        QStringLiteral("Торговый комплекс"),                // 57
        QStringLiteral("Улица"),                            // 58
        QStringLiteral("Фонтан"),                           // 59
        QStringLiteral("Церковь, храм"),                    // 60
        QStringLiteral("Частный дом"),                      // 61
        QStringLiteral("Школа"),                            // 62
        QStringLiteral("Логотип всегда виден"),             // 63
        QStringLiteral("Логотип иногда"),                   // 64
        QStringLiteral("Фишка"),                            // 65
        QStringLiteral("Эксклюзив флаг"),                   // 66
    };
}
