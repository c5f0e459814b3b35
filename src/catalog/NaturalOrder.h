// Natural order of strings: leading numbers compare by value ("2" before "10"), so that house
// and route numbers sort as people read them; and a string list sorted in that order.
#pragma once

#include <QString>
#include <QStringList>

// Negative, 0 or positive as `a` sorts before, with or after `b`.
int CompareNatural(const QString& a, const QString& b);

// A string list whose Sort puts its strings in natural order.
class TMyStringList : public QStringList {
public:
    using QStringList::QStringList;
    static int CompareStrings(const QString& a, const QString& b) { return CompareNatural(a, b); }
    void Sort();
};
