// The named objects of a nature reserve that the catalogue keeps with their map object ids
// ("baseStolb"): the names holding a text, for the drop-down, and the object of a name. Names
// reach SQL only as bound parameters and compare without regard to case, Cyrillic included.
#pragma once

#include <QString>
#include <QStringList>

class SqlConnection;

class TReserveObjects {
public:
    explicit TReserveObjects(SqlConnection& catalogue);

    // The distinct names holding the text, in name order; empty when the query fails.
    QStringList namesContaining(const QString& Text) const;
    // The map object id stored for the name, 0 when there is no such name or it has no object.
    int objectIdOf(const QString& Name) const;

private:
    SqlConnection& catalogue_;
};
