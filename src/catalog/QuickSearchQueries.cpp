// Quick search SQL, written for SQLite with the meaning the catalogue always had: text columns
// compare without regard to case through the collation and like() of the connection.
#include "catalog/QuickSearchQueries.h"

#include "platform/SqlFolding.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogSettings.h"
#include "catalog/FoldedKeys.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

namespace {

const QString kEscape = QStringLiteral(" ESCAPE '\\'");

// Gives an empty string only for nullopt; a restriction holding no ids is still a restriction and
// yields an IN list.
QString restrictionSql(const QString& column, const TIdRestriction& restriction) {
    // "0" is always in the list, so that it stays valid when nothing was found before.
    return restriction ? column + QStringLiteral(" IN (") + sqlIdList(*restriction, 0) + u')' : QString();
}

// With no restriction the SQL is left unchanged; otherwise the IN condition is appended after "
// AND ".
QString andRestriction(const QString& column, const TIdRestriction& restriction) {
    return restriction ? QStringLiteral(" AND ") + restrictionSql(column, restriction) : QString();
}

} // namespace

// Both are held by reference, so the catalogue data and the connection must outlive this object.
TQuickSearchQueries::TQuickSearchQueries(const TCatalogData& data, SqlConnection& catalogue)
    : data_(data)
    , catalogue_(catalogue) {}

// A backslash goes before each \, % and _, and the result is wrapped in %: "5%_a" becomes
// "%5\%\_a%". An empty text gives "%%", which matches every non-null value.
QString TQuickSearchQueries::likePattern(const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 2);
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_') {
            escaped += u'\\';
        }
        escaped += c;
    }
    return u'%' + escaped + u'%';
}

// Every prepare method appends to this text and names the firm table by its alias "f".
QString TQuickSearchQueries::select() const {
    return QStringLiteral("SELECT ") + data_.firmListColumns(QStringLiteral("f")) +
           QStringLiteral(" FROM baseFirm f");
}

bool TQuickSearchQueries::networksAtHouse(int objectId, std::vector<TNetworkProvider>& out) {
    out.clear();
    SqlQuery nets(catalogue_);
    // Rows come in the stored order of the address links, then of the network's provider rows.
    nets.setSql(QStringLiteral("SELECT s.IDF FROM baseAdrSeti a JOIN baseSetiDom s ON a.IDF = s.IDF "
                               "WHERE a.IDD = :idd ORDER BY a.rowid, s.rowid"));
    nets.setParam(QStringLiteral("idd"), objectId);
    if (!nets.open()) {
        error_ = nets.errorString();
        return false;
    }
    // A second query reads the first stored provider row of each network; a failure stops at once
    // and leaves out holding only the entries built so far.
    for (; !nets.eof(); nets.next()) {
        const int network = nets.fieldAt(0).asInteger();
        SqlQuery first(catalogue_);
        first.setSql(
            QStringLiteral("SELECT IDFa, place FROM baseSetiDom WHERE IDF = :idf ORDER BY rowid LIMIT 1"));
        first.setParam(QStringLiteral("idf"), network);
        if (!first.open()) {
            error_ = first.errorString();
            return false;
        }
        TNetworkProvider p;
        p.NetworkId = network;
        // ProviderId -1 keeps the network in out, and prepareAddress() collects only ProviderId
        // values of 0 or more.
        if (!first.isEmpty()) {
            p.ProviderId = first.fieldAt(0).asInteger();
            p.Place = first.fieldAt(1).asString();
        } else {
            p.ProviderId = -1; // a network without providers adds none
        }
        out.push_back(p);
    }
    return true;
}

// street and house are SQL text, usually parameter names, pasted in as they are. With ":street",
// ":house" and key condition K the result is "(K AND a.Ulica = :street COLLATE UNOCASE AND a.Dom =
// :house COLLATE UNOCASE)"; K is left out when empty, and the outer brackets let callers append OR
// terms.
QString TQuickSearchQueries::addressMatch(SqlConnection& catalogue, const QString& street,
                                          const QString& house) {
    QString exact = QStringLiteral("a.Ulica = ") + street + QStringLiteral(" COLLATE UNOCASE");
    if (!house.isEmpty()) {
        exact += QStringLiteral(" AND a.Dom = ") + house + QStringLiteral(" COLLATE UNOCASE");
    }
    const QString keys = FoldedKeys::candidates(catalogue, QStringLiteral("baseAdress"),
                                                QStringLiteral("Ulica"), QStringLiteral("a"), street);
    return u'(' + (keys.isEmpty() ? QString() : keys + QStringLiteral(" AND ")) + exact + u')';
}

// The returned conditions are discarded; the calls only make the keys now, the first with the same
// arguments addressMatch() passes.
void TQuickSearchQueries::prepareAddressKeys(SqlConnection& catalogue) {
    FoldedKeys::candidates(catalogue, QStringLiteral("baseAdress"), QStringLiteral("Ulica"),
                           QStringLiteral("a"), QStringLiteral(":street"));
    FoldedKeys::candidates(catalogue, QStringLiteral("Ind"), QStringLiteral("street"), QStringLiteral("i"),
                           QStringLiteral(":street"));
}

void TQuickSearchQueries::prepareAddress(SqlQuery& query, const QString& street, const QString& house,
                                         const TIdRestriction& restriction,
                                         const std::vector<TNetworkProvider>& networks) const {
    const bool withHouse = !house.isEmpty();
    QString where =
        addressMatch(catalogue_, QStringLiteral(":street"), withHouse ? QStringLiteral(":house") : QString());
    QString order = QStringLiteral("f.Name COLLATE UNOCASE");
    // Provider ordering and provider firms apply only to a house search outside a restriction.
    if (withHouse && !restriction) {
        std::vector<int> providers;
        for (const TNetworkProvider& n : networks) {
            if (n.ProviderId >= 0) {
                providers.push_back(n.ProviderId);
            }
        }
        // One network with place "1" and provider 42 orders by "(f.IDF = 42) DESC": the comparison
        // is 1 for firm 42 and 0 otherwise, so it sorts first. A lone network with provider -1
        // keeps the name order.
        if (networks.size() == 1 && !providers.empty()) {
            // The provider of a house's only network comes first when it has the first place.
            if (networks.front().Place.trimmed() == u"1") {
                order = QStringLiteral("(f.IDF = ") + QString::number(providers.front()) +
                        QStringLiteral(") DESC, f.Name COLLATE UNOCASE");
            }
        } else if (networks.size() > 1) {
            // With several networks the configured lead provider goes first, whether or not it is
            // among their providers.
            order = QStringLiteral("(f.IDF = ") + QString::number(CatalogSettings::kLeadProviderId) +
                    QStringLiteral(") DESC, f.Name COLLATE UNOCASE");
        }
        // Each id is ORed onto the bracketed address condition inside the subquery, so provider
        // firms are listed even without an address on that street.
        for (const int p : providers) {
            where += QStringLiteral(" OR a.IDF = ") + QString::number(p);
        }
    }
    query.setSql(select() + QStringLiteral(" WHERE f.IDF IN (SELECT a.IDF FROM baseAdress a WHERE ") + where +
                 u')' + andRestriction(QStringLiteral("f.IDF"), restriction) + QStringLiteral(" ORDER BY ") +
                 order);
    query.setParam(QStringLiteral("street"), street);
    // Bound only when the SQL names :house, which addressMatch() adds only for a non-empty house.
    if (withHouse) {
        query.setParam(QStringLiteral("house"), house);
    }
}

void TQuickSearchQueries::prepareName(SqlQuery& query, const QString& text, bool synonymTable,
                                      const TIdRestriction& restriction) const {
    // With the synonym table a firm also matches when any of its baseSin rows holds the text.
    QString where = QStringLiteral("f.Name LIKE :p") + kEscape;
    if (synonymTable) {
        where = QStringLiteral("((") + where +
                QStringLiteral(") OR (f.IDF IN (SELECT s.IDF FROM baseSin s WHERE s.Name LIKE :p") + kEscape +
                QStringLiteral(")))");
    }
    query.setSql(select() + QStringLiteral(" WHERE ") + where +
                 andRestriction(QStringLiteral("f.IDF"), restriction) +
                 QStringLiteral(" ORDER BY f.Name COLLATE UNOCASE"));
    // Both LIKEs name :p, and SQLite gives a repeated named parameter one value, so one setParam
    // serves both.
    query.setParam(QStringLiteral("p"), likePattern(text));
}

// The hits go into the SQL as integers, so no parameter is bound.
void TQuickSearchQueries::prepareGoods(SqlQuery& query, const std::vector<int>& hits,
                                       const TIdRestriction& restriction, bool priorityColumn) const {
    // Without priorities the firms keep their stored order.
    query.setSql(select() + QStringLiteral(" WHERE f.IDF IN (") + sqlIdList(hits, -1) + u')' +
                 andRestriction(QStringLiteral("f.IDF"), restriction) +
                 (priorityColumn ? QStringLiteral(" ORDER BY f.prioritet DESC, f.Name COLLATE UNOCASE")
                                 : QStringLiteral(" ORDER BY f.rowid")));
}

void TQuickSearchQueries::preparePhone(SqlQuery& query, const QString& phone,
                                       const TIdRestriction& restriction) const {
    // phone_digits() on the stored numbers and SqlFolding::phoneDigits() on the typed one reduce
    // both sides to digits. One row beyond the limit is fetched, so kQuickSearchLimit + 1 rows
    // show that more firms match than the limit.
    query.setSql(select() +
                 QStringLiteral(" WHERE f.IDF IN (SELECT a.IDF FROM baseAdress a WHERE phone_digits(a.Phone) "
                                "LIKE :p") +
                 kEscape + QStringLiteral(" OR phone_digits(a.Faks) LIKE :p") + kEscape + u')' +
                 andRestriction(QStringLiteral("f.IDF"), restriction) +
                 QStringLiteral(" ORDER BY f.Name COLLATE UNOCASE LIMIT ") +
                 QString::number(CatalogSettings::kQuickSearchLimit + 1));
    query.setParam(QStringLiteral("p"), likePattern(SqlFolding::phoneDigits(phone)));
}

void TQuickSearchQueries::prepareWeb(SqlQuery& query, const QString& text,
                                     const TIdRestriction& restriction) const {
    // The restriction is repeated in each OR branch, since one AND after "A OR B" would bind only
    // to B.
    const QString within =
        restriction ? restrictionSql(QStringLiteral("f.IDF"), restriction) + QStringLiteral(" AND ")
                    : QString();
    query.setSql(select() + QStringLiteral(" WHERE (") + within + QStringLiteral("f.Http LIKE :p") + kEscape +
                 QStringLiteral(") OR (") + within + QStringLiteral("f.\"E-mail\" LIKE :p") + kEscape +
                 QStringLiteral(") ORDER BY f.Name COLLATE UNOCASE LIMIT ") +
                 QString::number(CatalogSettings::kQuickSearchLimit + 1));
    query.setParam(QStringLiteral("p"), likePattern(text));
}

bool TQuickSearchQueries::streetsLike(const QString& text, QStringList& out) {
    out.clear();
    SqlQuery q(catalogue_);
    // DISTINCT under UNOCASE folds names that differ only in case into one row; ORDER BY uses the
    // same alias and collation.
    q.setSql(
        QStringLiteral("SELECT DISTINCT Ulica COLLATE UNOCASE AS Ulica FROM baseUlica WHERE Ulica LIKE :p") +
        kEscape + QStringLiteral(" ORDER BY Ulica"));
    q.setParam(QStringLiteral("p"), likePattern(text));
    q.setForwardOnly(true);
    // out was cleared first, so on failure it stays empty and errorString() holds the reason.
    if (!q.open()) {
        error_ = q.errorString();
        return false;
    }
    for (; !q.eof(); q.next()) {
        out << q.fieldAt(0).asString();
    }
    return true;
}
