// The names that the region search offers while the user types: every top-level object whose
// street name, cut before its first "(", holds the typed text in any case, in object order.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <utility>
#include <vector>

class TPlentorCore;

class TRegionNames {
public:
    explicit TRegionNames(const TPlentorCore& Map);

    // The whole street name (brackets included) of every object whose name before the bracket
    // holds Text; a name is listed once per object that carries it.
    QStringList namesContaining(QStringView Text);

    // What a name is matched on: the part before the first "(", in the map's upper case.
    static QString matchedPart(QStringView Name);
    // The typed text in the same upper case.
    static QString foldedText(QStringView Text);

private:
    // The street dictionary's names by id, each cut and upper-cased once, kept until the
    // dictionary changes: a walk over its entries tells, far quicker than matching them.
    void refresh();
    bool dictionaryUnchanged() const;

    const TPlentorCore& map_;
    std::vector<std::pair<QByteArray, int>> entries_; // the dictionary the tables were built for
    bool built_ = false;
    std::vector<QString> whole_;   // by street id; empty where no name has the id
    std::vector<QString> matched_; // the same, cut and upper-cased
    std::vector<std::uint8_t> hit_;
};
