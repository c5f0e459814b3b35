// Advanced search SQL for SQLite with the catalogue's meaning: text compares without regard to
// case through the connection's collation and like(), "contains" is a LIKE with "%" around the
// text, and lists live in the temporary schema.
#include "catalog/AdvancedSearchQuery.h"

#include "catalog/CatalogData.h"
#include "catalog/FoldedKeys.h"
#include "catalog/QuickSearchQueries.h"
#include "platform/SqlConnection.h"
#include "platform/SqlFolding.h"
#include "platform/SqlQuery.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace {

// Appended to every LIKE built here, so a backslash in a bound pattern acts as its escape
// character.
const QString kEscape = QStringLiteral(" ESCAPE '\\'");
// Fixed names: each search empties and refills the same temporary table instead of making a new
// one.
const QString kRegionTable = QStringLiteral("quelto_mp_region");
const QString kStreetTable = QStringLiteral("quelto_mp_streets");
const QString kDistrictTable = QStringLiteral("quelto_mp_district");
const QString kKeyList = QStringLiteral("quelto_mp_keys");
// Rows per INSERT: well inside SQLite's limits on terms and bound values.
constexpr int kRowsPerInsert = 200;

// Blanks do not count: " a " is one character.
bool hasOneCharacter(const QString& text) {
    return text.trimmed().size() == 1;
}

// The text is trimmed before it becomes a pattern, so leading and trailing blanks never take part
// in the match.
QString contains(const QString& text) {
    return TQuickSearchQueries::likePattern(text.trimmed());
}

} // namespace

// The tests run in this order and the first failing one decides. Firm "%" with Phone "x" gives
// Percent, not OneCharacter. Street is tested only for a single character, while House, Kind and
// District take part only in the nothing-asked test.
TAdvancedRefusal checkAdvancedCriteria(const TAdvancedCriteria& c) {
    for (const QString* s : {&c.Firm, &c.Phone, &c.DopInfo, &c.Http, &c.Mail}) {
        if (s->contains(u'%')) {
            return TAdvancedRefusal::Percent;
        }
    }
    for (const QString* s : {&c.Firm, &c.Phone, &c.DopInfo, &c.Http, &c.Mail, &c.Street}) {
        if (hasOneCharacter(*s)) {
            return TAdvancedRefusal::OneCharacter;
        }
    }
    const std::initializer_list<const QString*> texts = {&c.Firm, &c.Street, &c.House, &c.Phone,   &c.DopInfo,
                                                         &c.Http, &c.Mail,   &c.Kind,  &c.District};
    const bool anyText =
        std::any_of(texts.begin(), texts.end(), [](const QString* s) { return !s->trimmed().isEmpty(); });
    // NothingAsked only when all nine texts are blank after trimming and region mode and both
    // check boxes are off.
    if (!anyText && !c.Region && !c.HasHttp && !c.HasMail) {
        return TAdvancedRefusal::NothingAsked;
    }
    return TAdvancedRefusal::None;
}

TAdvancedSearchQuery::TAdvancedSearchQuery(const TCatalogData& Data, SqlConnection& Catalogue)
    : data_(Data)
    , catalogue_(Catalogue) {}

// Appends " AND condition" for each field that is filled. With only Http filled, Where becomes
// "f.Name LIKE :firm ESCAPE '\' AND f.Http LIKE :http ESCAPE '\'". In region mode the street and
// house conditions are left out, because the region list supplies the addresses.
void TAdvancedSearchQuery::commonConditions(const TAdvancedCriteria& c, QString& where, bool region) const {
    const auto add = [&where](const QString& condition) { where += QStringLiteral(" AND ") + condition; };
    if (!region && !c.Street.trimmed().isEmpty()) {
        add(QStringLiteral("f.IDF IN (SELECT a.IDF FROM baseAdress a WHERE a.Ulica LIKE :street") + kEscape +
            u')');
    }
    // The house is matched as typed, blanks and all.
    if (!region && !c.House.isEmpty()) {
        add(QStringLiteral("f.IDF IN (SELECT a.IDF FROM baseAdress a WHERE a.Dom = :house COLLATE UNOCASE)"));
    }
    if (!c.Phone.trimmed().isEmpty()) {
        // The stored phone is reduced by phone_digits, and bindCommon reduces the typed phone with
        // SqlFolding::phoneDigits, so both sides are compared as digits.
        add(QStringLiteral(
                "f.IDF IN (SELECT a.IDF FROM baseAdress a WHERE phone_digits(a.Phone) LIKE :phone") +
            kEscape + u')');
    }
    if (!c.DopInfo.trimmed().isEmpty()) {
        add(QStringLiteral("f.DopInfo LIKE :dop") + kEscape);
    }
    if (!c.Kind.trimmed().isEmpty()) {
        add(QStringLiteral("f.IDF IN (SELECT fv.IDF FROM baseFV fv JOIN baseV v ON v.IDV = fv.IDV "
                           "WHERE v.Vid LIKE :kind") +
            kEscape + u')');
    }
    if (!c.Http.trimmed().isEmpty()) {
        add(QStringLiteral("f.Http LIKE :http") + kEscape);
    }
    if (!c.Mail.trimmed().isEmpty()) {
        add(QStringLiteral("f.\"E-mail\" LIKE :mail") + kEscape);
    }
    // length() of an empty or NULL Http is 0 or NULL, and neither passes the test.
    if (c.HasHttp) {
        add(QStringLiteral("length(f.Http) > 0"));
    }
    if (c.HasMail) {
        add(QStringLiteral("length(f.\"E-mail\") > 0"));
    }
}

// :firm is always bound because every statement starts with it. Each other name is bound only
// under the same test that added its placeholder in commonConditions, so the two methods must
// change together.
void TAdvancedSearchQuery::bindCommon(SqlQuery& q, const TAdvancedCriteria& c, bool region) const {
    q.setParam(QStringLiteral("firm"), contains(c.Firm));
    const auto bind = [&q](const char* name, const QString& text) {
        if (!text.trimmed().isEmpty()) {
            q.setParam(QLatin1String(name), contains(text));
        }
    };
    if (!region) {
        bind("street", c.Street);
        if (!c.House.isEmpty()) {
            // The house is bound untrimmed, matching the untrimmed test in commonConditions.
            q.setParam(QStringLiteral("house"), c.House);
        }
    }
    if (!c.Phone.trimmed().isEmpty()) {
        q.setParam(QStringLiteral("phone"), contains(SqlFolding::phoneDigits(c.Phone)));
    }
    bind("dop", c.DopInfo);
    bind("kind", c.Kind);
    bind("http", c.Http);
    bind("mail", c.Mail);
}

// A district list that is absent adds no condition. An empty list still empties the temporary
// table, so the IN matches no firm. If the table cannot be filled, the result is false and error_
// is set.
bool TAdvancedSearchQuery::prepareCriteria(SqlQuery& q, const TAdvancedCriteria& c,
                                           const std::optional<std::vector<int>>& districtFirms) {
    QString where = QStringLiteral("f.Name LIKE :firm") + kEscape;
    commonConditions(c, where, false);
    if (districtFirms) {
        std::vector<QVariantList> rows;
        rows.reserve(districtFirms->size());
        for (const int id : *districtFirms) {
            rows.push_back({id});
        }
        if (!fillTemp(kDistrictTable, {QStringLiteral("id INTEGER")}, rows)) {
            return false;
        }
        where += QStringLiteral(" AND f.IDF IN (SELECT id FROM temp.") + kDistrictTable + u')';
    }
    // Names are ordered without regard to case, through the connection's UNOCASE collation.
    q.setSql(QStringLiteral("SELECT ") + data_.firmListColumns(QStringLiteral("f")) +
             QStringLiteral(" FROM baseFirm f WHERE ") + where +
             QStringLiteral(" ORDER BY f.Name COLLATE UNOCASE"));
    bindCommon(q, c, false);
    return true;
}

// The captured pairs go into the region table first, so the IN subquery can read them. A firm
// passes when one of its addresses equals a pair in both street and house.
bool TAdvancedSearchQuery::prepareRegion(SqlQuery& q, const TAdvancedCriteria& c,
                                         const std::vector<TRegionAddress>& addresses) {
    std::vector<QVariantList> rows;
    rows.reserve(addresses.size());
    for (const auto& [street, house] : addresses) {
        rows.push_back({street, house});
    }
    if (!fillTemp(kRegionTable, {QStringLiteral("street TEXT"), QStringLiteral("house TEXT")}, rows)) {
        return false;
    }
    QString where = QStringLiteral("f.Name LIKE :firm") + kEscape + QStringLiteral(" AND f.IDF IN (") +
                    addressesOf(QStringLiteral("temp.") + kRegionTable, true) + u')';
    commonConditions(c, where, true);
    q.setSql(QStringLiteral("SELECT ") + data_.firmListColumns(QStringLiteral("f")) +
             QStringLiteral(" FROM baseFirm f WHERE ") + where +
             QStringLiteral(" ORDER BY f.Name COLLATE UNOCASE"));
    bindCommon(q, c, true);
    return true;
}

// error_ is cleared first, so nullopt with an empty errorString means the district was not found,
// not that the query failed. When several stored names differ only in case, ORDER BY rowid returns
// the first one stored.
std::optional<QString> TAdvancedSearchQuery::storedDistrictName(const QString& typed) {
    error_.clear();
    SqlQuery q(catalogue_);
    // Equality, not LIKE: a typed "%" or "_" is part of the name.
    q.setSql(
        QStringLiteral("SELECT Name FROM baseDistrict WHERE Name = :name COLLATE UNOCASE ORDER BY rowid"));
    q.setParam(QStringLiteral("name"), typed.trimmed());
    if (!q.open()) {
        error_ = q.errorString();
        return std::nullopt;
    }
    if (q.isEmpty()) {
        return std::nullopt;
    }
    return q.fieldAt(0).asString();
}

// firmIds is cleared first, so on failure it is left empty. An empty street list empties the table
// and gives true with no firms.
bool TAdvancedSearchQuery::firmsOnStreets(const QStringList& streets, std::vector<int>& firmIds) {
    firmIds.clear();
    std::vector<QVariantList> rows;
    rows.reserve(std::size_t(streets.size()));
    for (const QString& s : streets) {
        rows.push_back({s});
    }
    if (!fillTemp(kStreetTable, {QStringLiteral("street TEXT")}, rows)) {
        return false;
    }
    SqlQuery q(catalogue_);
    // DISTINCT returns each firm once, however many of its addresses match, and addresses without
    // a firm are dropped.
    q.setSql(QStringLiteral("SELECT DISTINCT IDF FROM (") +
             addressesOf(QStringLiteral("temp.") + kStreetTable, false) +
             QStringLiteral(") WHERE IDF IS NOT NULL"));
    if (!q.open()) {
        error_ = q.errorString();
        return false;
    }
    for (; !q.eof(); q.next()) {
        firmIds.push_back(q.fieldAt(0).asInteger());
    }
    return true;
}

// Two forms of the same match. When the key table for baseAdress.Ulica exists and keyList fills
// its table, the keys are used. Otherwise, including when keyList fails, which sets no error, the
// list is joined to baseAdress by UNOCASE equality. In SQLite a CROSS JOIN keeps the written
// order, so the list is always read first.
QString TAdvancedSearchQuery::addressesOf(const QString& list, bool withHouse) {
    const QString keys =
        FoldedKeys::keyTable(catalogue_, QStringLiteral("baseAdress"), QStringLiteral("Ulica"));
    const QString key = QLatin1String(SqlFolding::kKeyFunction);
    if (keys.isEmpty() || !keyList(list, withHouse)) {
        return QStringLiteral("SELECT a.IDF FROM ") + list +
               QStringLiteral(" r CROSS JOIN baseAdress a ON ") +
               QStringLiteral("a.Ulica = r.street COLLATE UNOCASE") +
               (withHouse ? QStringLiteral(" AND a.Dom = r.house COLLATE UNOCASE") : QString());
    }
    // Keys are equal exactly when the collation finds the texts equal: each listed street reaches
    // its rows once, through its key and the column's own index, and a house is one probe.
    QString sql = QStringLiteral("SELECT a.IDF FROM (SELECT DISTINCT sk FROM temp.") + kKeyList +
                  QStringLiteral(") s CROSS JOIN ") + keys +
                  QStringLiteral(" kt CROSS JOIN baseAdress a ON kt.k = s.sk AND a.Ulica = kt.v");
    // The house is checked through the key list: some row with the same street key must carry the
    // key of this address's Dom.
    if (withHouse) {
        sql += QStringLiteral(" WHERE EXISTS (SELECT 1 FROM temp.") + kKeyList +
               QStringLiteral(" r WHERE r.sk = s.sk AND r.hk = ") + key + QStringLiteral("(a.Dom))");
    }
    return sql;
}

// The statements run in order, and && stops at the first that fails. Without a house, hk is NULL,
// so DISTINCT leaves one row for each street key.
bool TAdvancedSearchQuery::keyList(const QString& list, bool withHouse) {
    const QString key = QLatin1String(SqlFolding::kKeyFunction);
    // Emptied and filled, never dropped: the last list's query may still be reading it.
    QSqlQuery q(catalogue_.database());
    return q.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ") + kKeyList +
                  QStringLiteral("(sk, hk)")) &&
           q.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS temp.") + kKeyList + QStringLiteral("_k ON ") +
                  kKeyList + QStringLiteral("(sk, hk)")) &&
           q.exec(QStringLiteral("DELETE FROM temp.") + kKeyList) &&
           q.exec(QStringLiteral("INSERT INTO temp.") + kKeyList + QStringLiteral(" SELECT DISTINCT ") + key +
                  QStringLiteral("(street), ") +
                  (withHouse ? key + QStringLiteral("(house)") : QStringLiteral("NULL")) +
                  QStringLiteral(" FROM ") + list);
}

// CREATE ... IF NOT EXISTS keeps an existing table's definition, whatever the given columns are.
// The rows then go in batches of kRowsPerInsert: 450 rows are inserted as 0–199, 200–399 and
// 400–449. An empty row list leaves the table empty and returns true.
bool TAdvancedSearchQuery::fillTemp(const QString& table, const QStringList& columns,
                                    const std::vector<QVariantList>& rows) {
    error_.clear();
    QSqlDatabase db = catalogue_.database();
    QSqlQuery q(db);
    const QString name = QStringLiteral("temp.") + table;
    if (!q.exec(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ") + table + u'(' +
                columns.join(QStringLiteral(", ")) + u')') ||
        !q.exec(QStringLiteral("DELETE FROM ") + name)) {
        error_ = q.lastError().text();
        return false;
    }
    // One positional placeholder for each column: two columns give "(?,?)".
    const QString tuple = u'(' + QStringList(columns.size(), QStringLiteral("?")).join(u',') + u')';
    for (std::size_t from = 0; from < rows.size(); from += kRowsPerInsert) {
        const std::size_t to = std::min(rows.size(), from + kRowsPerInsert);
        QStringList tuples(qsizetype(to - from), tuple);
        if (!q.prepare(QStringLiteral("INSERT INTO ") + name + QStringLiteral(" VALUES ") +
                       tuples.join(QStringLiteral(", ")))) {
            error_ = q.lastError().text();
            return false;
        }
        // Values are bound row by row and column by column, the same order as the placeholders; a
        // full batch of two-column rows binds 400 values.
        for (std::size_t r = from; r < to; ++r) {
            for (const QVariant& value : rows[r]) {
                q.addBindValue(value);
            }
        }
        if (!q.exec()) {
            error_ = q.lastError().text();
            return false;
        }
    }
    return true;
}
