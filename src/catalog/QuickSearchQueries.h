// The queries of the quick search: the firms at an address (with the network provider of the house
// first), by name and its synonyms, by the hits of the word index, by phone and by web or e-mail,
// the networks at a house and the street names of the autocomplete. Typed text only ever reaches
// SQL as a bound parameter; firm ids as integers.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class SqlConnection;
class SqlQuery;
class TCatalogData;

// A network at a house and the first provider stored for it.
struct TNetworkProvider {
    int NetworkId = 0;
    int ProviderId = 0;
    QString Place;
};

// The firms a search may return when it searches in what was found.
using TIdRestriction = std::optional<std::vector<int>>;

class TQuickSearchQueries {
public:
    TQuickSearchQueries(const TCatalogData& data, SqlConnection& catalogue);

    // "%" + text + "%", with the pattern characters of the text itself taken literally.
    static QString likePattern(const QString& text);
    // The condition on the address row "a" at the street and house given as parameter names
    // (":street"; no house: the whole street), found through folded keys where the table has them.
    static QString addressMatch(SqlConnection& catalogue, const QString& street, const QString& house);
    // Makes the folded keys of the street columns (addresses, zip codes) that address lookups use,
    // so that the first click or search does not wait for them.
    static void prepareAddressKeys(SqlConnection& catalogue);

    // The networks at the house with that map object id, each with its first provider.
    // False when the database fails (error in errorString()).
    bool networksAtHouse(int objectId, std::vector<TNetworkProvider>& out);

    // Firms with an address at the street and house (the whole street when the house is empty).
    // Outside a restriction, the providers of the house's networks join the list.
    void prepareAddress(SqlQuery& query, const QString& street, const QString& house,
                        const TIdRestriction& restriction,
                        const std::vector<TNetworkProvider>& networks) const;
    // Firms whose name (or, with the synonym table, one of their other names) holds the text.
    void prepareName(SqlQuery& query, const QString& text, bool synonymTable,
                     const TIdRestriction& restriction) const;
    // Firms among the hits of the word index, by priority and name.
    void prepareGoods(SqlQuery& query, const std::vector<int>& hits, const TIdRestriction& restriction,
                      bool priorityColumn) const;
    // Firms with a phone or fax number holding the typed digits (blanks, dashes, brackets and "+"
    // ignored on both sides), at most the search limit.
    void preparePhone(SqlQuery& query, const QString& phone, const TIdRestriction& restriction) const;
    // Firms whose web or e-mail address holds the text, at most the search limit.
    void prepareWeb(SqlQuery& query, const QString& text, const TIdRestriction& restriction) const;

    // The distinct street names holding the text, in name order.
    bool streetsLike(const QString& text, QStringList& out);

    const QString& errorString() const { return error_; }

private:
    QString select() const;

    const TCatalogData& data_;
    SqlConnection& catalogue_;
    QString error_;
};
