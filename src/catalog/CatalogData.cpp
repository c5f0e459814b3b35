// Catalogue data access of the firm lists and cards.
#include "catalog/CatalogData.h"

#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <unordered_map>

namespace {

std::optional<TColor> colourField(const SqlField& f) {
    // A firm without its own colour keeps the list's highlight colour, never black.
    return f.isNull() ? std::nullopt : std::optional<TColor>(TColor(f.asLargeInt()));
}

} // namespace

// For example, ids {5, 7} with dummy 0 give "5, 7, 0". An empty list gives "0" with the dummy and
// an empty string without it. The reserve assumes about seven characters per id.
QString sqlIdList(const std::vector<int>& ids, std::optional<int> dummy) {
    QString out;
    out.reserve(qsizetype(ids.size()) * 7 + 4);
    for (const int id : ids) {
        if (!out.isEmpty()) {
            out += QStringLiteral(", ");
        }
        out += QString::number(id);
    }
    if (dummy) {
        if (!out.isEmpty()) {
            out += QStringLiteral(", ");
        }
        out += QString::number(*dummy);
    }
    return out;
}

// read treats an index below zero as a field the query lacks, but only for Page, Baner, prioritet,
// FirmCol and Keywords. It reads every other field unconditionally.
TFirmRecordReader::TFirmRecordReader(const SqlDataSet& data)
    : data_(data)
    , idf_(data.fieldIndex(u"IDF"))
    , name_(data.fieldIndex(u"Name"))
    , dopInfo_(data.fieldIndex(u"DopInfo"))
    , page_(data.fieldIndex(u"Page"))
    , hasPage_(data.fieldIndex(u"HasPage"))
    , baner_(data.fieldIndex(u"Baner"))
    , hasBaner_(data.fieldIndex(u"HasBaner"))
    , firmRow_(data.fieldIndex(u"FirmRow"))
    , prioritet_(data.fieldIndex(u"prioritet"))
    , myOpis_(data.fieldIndex(u"MyOpis"))
    , vvsp_(data.fieldIndex(u"Vvsp"))
    , firmCol_(data.fieldIndex(u"FirmCol"))
    , keywords_(data.fieldIndex(u"Keywords")) {}

TFirmRecord TFirmRecordReader::read(bool bannerLater) const {
    TFirmRecord r;
    r.IDF = data_.fieldAt(idf_).asInteger();
    r.Name = data_.fieldAt(name_).asString();
    r.HasDopInfo = !data_.fieldAt(dopInfo_).asString().isEmpty();
    // A query with the Page blob itself tests the blob for bytes. A query built from the list
    // columns uses the HasPage flag instead.
    r.HasPage = page_ >= 0 ? !data_.fieldAt(page_).asBytes().isEmpty() : data_.fieldAt(hasPage_).asBoolean();
    // A query with the Baner blob takes it directly. Otherwise HasBaner only records the table
    // row, FirmRow, for a later fetch.
    if (baner_ >= 0) {
        r.Baner = data_.fieldAt(baner_).asBytes();
    } else if (data_.fieldAt(hasBaner_).asBoolean()) {
        r.BanerRow = data_.fieldAt(firmRow_).asLargeInt();
    }
    if (prioritet_ >= 0) {
        r.Prioritet = data_.fieldAt(prioritet_).asInteger();
    }
    r.MyOpis = data_.fieldAt(myOpis_).asString();
    r.Vvsp = data_.fieldAt(vvsp_).asBoolean();
    if (firmCol_ >= 0) {
        r.FirmCol = colourField(data_.fieldAt(firmCol_));
    }
    r.HasKeywords = keywords_ >= 0 && !data_.fieldAt(keywords_).asString().isEmpty();
    // A single record is fetched through readBanners with a one-element vector, so one query path
    // serves both cases. It is then moved back into r.
    if (r.BanerRow && !bannerLater) {
        std::vector<TFirmRecord> one{std::move(r)};
        readBanners(one);
        r = std::move(one.front());
    }
    return r;
}

void TFirmRecordReader::readBanners(std::vector<TFirmRecord>& records) const {
    // waiting maps each table row to every record that needs it, so a row repeated in the list is
    // queried only once.
    std::unordered_map<qint64, std::vector<TFirmRecord*>> waiting;
    QString rows;
    for (TFirmRecord& r : records) {
        if (r.BanerRow) {
            auto& of = waiting[*r.BanerRow];
            if (of.empty()) {
                rows += (rows.isEmpty() ? QString() : QStringLiteral(", ")) + QString::number(*r.BanerRow);
            }
            of.push_back(&r);
            // BanerRow is cleared before any query. Even when the query fails or there is no
            // connection, every record leaves with no pending row.
            r.BanerRow.reset();
        }
    }
    if (waiting.empty() || !data_.connection()) {
        return;
    }
    // A banner that cannot be read leaves its row without one, as an empty banner does.
    SqlQuery q(*data_.connection());
    // The rows are qint64 numbers, so the IN list holds only numeric text.
    q.setSql(QStringLiteral("SELECT rowid, Baner FROM baseFirm WHERE rowid IN (") + rows + u')');
    // One forward pass is enough, because each result row is matched through the map.
    q.setForwardOnly(true);
    if (!q.open()) {
        return;
    }
    for (; !q.eof(); q.next()) {
        // A row no longer in baseFirm leaves its records with an empty banner.
        if (const auto it = waiting.find(q.fieldAt(0).asLargeInt()); it != waiting.end()) {
            for (TFirmRecord* r : it->second) {
                r->Baner = q.fieldAt(1).asBytes();
            }
        }
    }
}

TCatalogData::TCatalogData(SqlConnection& catalogue, SqlConnection* user)
    : catalogue_(catalogue)
    , user_(user) {}

// NOCASE matches names regardless of case, so "firmcol" finds FirmCol. Each call runs its own
// query, and firmListColumns runs two.
bool TCatalogData::firmHasColumn(const QString& name) const {
    SqlQuery q(catalogue_);
    q.setSql(
        QStringLiteral("SELECT name FROM pragma_table_info('baseFirm') WHERE name = :name COLLATE NOCASE"));
    q.setParam(QStringLiteral("name"), name);
    return q.open() && !q.isEmpty();
}

// For alias "f" the list starts "f.IDF, f.Name COLLATE UNOCASE AS Name, substr(f.DopInfo, 1, 1) AS
// DopInfo". One character of DopInfo is enough, because read only tests it for emptiness.
QString TCatalogData::firmListColumns(const QString& alias) const {
    const QString a = alias + u'.';
    // length() of a blob reads no byte of it. The name as the lists sort it is the same text and
    // lets a sort keep it once, as its key.
    QString columns =
        a + QStringLiteral("IDF, ") + a + QStringLiteral("Name COLLATE UNOCASE AS Name, substr(") + a +
        QStringLiteral("DopInfo, 1, 1) AS DopInfo, ") + a + QStringLiteral("Vvsp, length(") + a +
        QStringLiteral("Baner) > 0 AS HasBaner, ") + a + QStringLiteral("rowid AS FirmRow, length(") + a +
        QStringLiteral("Page) > 0 AS HasPage, ") + a + QStringLiteral("MyOpis");
    // prioritet and FirmCol are selected only when the table has them. Otherwise TFirmRecordReader
    // finds no such field and leaves the values unset.
    for (const char* optional : {"prioritet", "FirmCol"}) {
        if (firmHasColumn(QLatin1String(optional))) {
            columns += QStringLiteral(", ") + a + QLatin1String(optional);
        }
    }
    return columns;
}

// With no user database the set is empty. A failed query also gives an empty set, with the reason
// left in error_.
QSet<int> TCatalogData::ownDescriptionIds() const {
    QSet<int> ids;
    if (!user_) {
        return ids;
    }
    SqlQuery q(*user_);
    q.setSql(QStringLiteral("SELECT DISTINCT IDF FROM baseOpis"));
    q.setForwardOnly(true);
    if (!q.open()) {
        // error_ is mutable so these const readers can keep their last failure for errorString. It
        // is never cleared, so it may hold an older error.
        error_ = q.errorString();
        return ids;
    }
    for (; !q.eof(); q.next()) {
        ids.insert(q.fieldAt(0).asInteger());
    }
    return ids;
}

bool TCatalogData::loadCardLists(TFirmCard& card) const {
    SqlQuery rubrics(catalogue_);
    // The outer join keeps a link whose rubric is missing from baseV.
    rubrics.setSql(QStringLiteral("SELECT fv.IDV AS IDV, v.Vid AS Vid FROM baseFV fv LEFT OUTER JOIN baseV v "
                                  "ON fv.IDV = v.IDV WHERE fv.IDF = :idf ORDER BY v.Vid COLLATE UNOCASE"));
    rubrics.setParam(QStringLiteral("idf"), card.IDF);
    // If either list fails, loadCardLists returns false and loadCard returns nullopt for the whole
    // card.
    if (!rubrics.open()) {
        error_ = rubrics.errorString();
        return false;
    }
    for (; !rubrics.eof(); rubrics.next()) {
        card.Rubrics.push_back({rubrics.fieldAt(0).asInteger(), rubrics.fieldAt(1).asString()});
    }

    SqlQuery addresses(catalogue_);
    addresses.setSql(QStringLiteral("SELECT Ulica, Dom, Office, Phone, Faks, DopSved FROM baseAdress "
                                    "WHERE IDF = :idf ORDER BY rowid"));
    addresses.setParam(QStringLiteral("idf"), card.IDF);
    if (!addresses.open()) {
        error_ = addresses.errorString();
        return false;
    }
    for (; !addresses.eof(); addresses.next()) {
        card.Addresses.push_back({addresses.fieldAt(0).asString(), addresses.fieldAt(1).asString(),
                                  addresses.fieldAt(2).asString(), addresses.fieldAt(3).asString(),
                                  addresses.fieldAt(4).asString(), addresses.fieldAt(5).asString()});
    }
    return true;
}

std::optional<TFirmCard> TCatalogData::loadCard(int idf, bool withCourt) const {
    SqlQuery firm(catalogue_);
    // FirmCol is selected only when the column exists, so findField then finds it. Page is cut to
    // one byte because only its emptiness is shown.
    firm.setSql(
        QStringLiteral("SELECT IDF, Name, DopInfo, Http, \"E-mail\", Vvsp, substr(Page, 1, 1) AS Page, "
                       "Rukovoditel, Keywords") +
        (firmHasColumn(QStringLiteral("FirmCol")) ? QStringLiteral(", FirmCol") : QString()) +
        QStringLiteral(" FROM baseFirm WHERE IDF = :idf"));
    firm.setParam(QStringLiteral("idf"), idf);
    if (!firm.open()) {
        error_ = firm.errorString();
        return std::nullopt;
    }
    // A missing firm gives nullopt without touching error_, unlike a failed query.
    if (firm.isEmpty()) {
        return std::nullopt;
    }
    TFirmCard card;
    card.IDF = firm.fieldByName(u"IDF").asInteger();
    card.Name = firm.fieldByName(u"Name").asString();
    card.DopInfo = firm.fieldByName(u"DopInfo").asString();
    card.Http = firm.fieldByName(u"Http").asString();
    card.Email = firm.fieldByName(u"E-mail").asString();
    card.Vvsp = firm.fieldByName(u"Vvsp").asBoolean();
    card.HasPage = !firm.fieldByName(u"Page").asBytes().isEmpty();
    card.Rukovoditel = firm.fieldByName(u"Rukovoditel").asString();
    card.Keywords = firm.fieldByName(u"Keywords").asString();
    if (const auto col = firm.findField(u"FirmCol")) {
        card.FirmCol = colourField(*col);
    }

    if (!loadCardLists(card)) {
        return std::nullopt;
    }
    // The court table is queried only when withCourt asks for it.
    card.HasCourt = withCourt && hasCourt(idf);

    if (user_) {
        SqlQuery opis(*user_);
        opis.setSql(QStringLiteral("SELECT MyOpis FROM baseOpis WHERE IDF = :idf ORDER BY rowid LIMIT 1"));
        opis.setParam(QStringLiteral("idf"), idf);
        // A failed or empty own-description query leaves the card without one rather than failing
        // it. When rows are duplicated, the first stored one is taken.
        if (opis.open() && !opis.isEmpty()) {
            card.OwnDescription = opis.fieldAt(0).asString();
        }
    }
    return card;
}

bool TCatalogData::hasCourt(int idf) const {
    // A catalogue without baseSud answers false without running a query.
    if (!catalogue_.hasTable(u"baseSud")) {
        return false;
    }
    SqlQuery q(catalogue_);
    q.setSql(QStringLiteral("SELECT IDF FROM baseSud WHERE IDF = :idf LIMIT 1"));
    q.setParam(QStringLiteral("idf"), idf);
    return q.open() && !q.isEmpty();
}

namespace {

// IDO is read as text and parsed. A value that is not a whole number, such as "12a" or an empty
// one, is skipped instead of becoming 0.
std::vector<int> wholeNumbers(SqlQuery& q) {
    std::vector<int> out;
    if (!q.open()) {
        return out;
    }
    for (q.first(); !q.eof(); q.next()) {
        bool ok = false;
        const int id = q.fieldAt(0).asString().toInt(&ok);
        if (ok) {
            out.push_back(id);
        }
    }
    return out;
}

} // namespace

std::vector<int> TCatalogData::courtDistrictObjects(int idf) const {
    if (!catalogue_.hasTable(u"baseSud")) {
        return {};
    }
    SqlQuery q(catalogue_);
    q.setSql(QStringLiteral("SELECT IDO FROM baseSud WHERE IDF = :idf ORDER BY rowid"));
    q.setParam(QStringLiteral("idf"), idf);
    return wholeNumbers(q);
}

// There is no DISTINCT, so an object id that appears for several courts is returned once per row.
std::vector<int> TCatalogData::courtDistrictObjects() const {
    if (!catalogue_.hasTable(u"baseSud")) {
        return {};
    }
    SqlQuery q(catalogue_);
    q.setSql(QStringLiteral("SELECT IDO FROM baseSud ORDER BY IDO"));
    return wholeNumbers(q);
}

QString TCatalogData::firmHttp(int idf) const {
    SqlQuery q(catalogue_);
    q.setSql(QStringLiteral("SELECT Http FROM baseFirm WHERE IDF = :idf"));
    q.setParam(QStringLiteral("idf"), idf);
    // A missing firm or a failed query gives an empty string, and error_ is not set.
    return q.open() && !q.isEmpty() ? q.fieldAt(0).asString() : QString();
}

std::vector<std::pair<QString, QString>> TCatalogData::firmAddresses(int idf) const {
    std::vector<std::pair<QString, QString>> out;
    SqlQuery q(catalogue_);
    // DISTINCT compares street and house under the UNOCASE collation. No ORDER BY is given, so the
    // pairs come in whatever order the query returns.
    q.setSql(QStringLiteral("SELECT DISTINCT Ulica COLLATE UNOCASE AS Ulica, Dom COLLATE UNOCASE AS Dom "
                            "FROM baseAdress WHERE IDF = :idf"));
    q.setParam(QStringLiteral("idf"), idf);
    if (!q.open()) {
        error_ = q.errorString();
        return out;
    }
    for (; !q.eof(); q.next()) {
        out.emplace_back(q.fieldAt(0).asString(), q.fieldAt(1).asString());
    }
    return out;
}

// Ids that are not in the catalogue give no row. Each firm comes once, however often its id is
// listed.
void TCatalogData::prepareFirms(SqlQuery& query, const std::vector<int>& ids) const {
    // The ids are integers; the dummy keeps the list valid when it is empty.
    query.setSql(QStringLiteral("SELECT ") + firmListColumns(QStringLiteral("f")) +
                 QStringLiteral(" FROM baseFirm f WHERE f.IDF IN (") + sqlIdList(ids, 0) +
                 QStringLiteral(") ORDER BY f.Name COLLATE UNOCASE"));
}

namespace {

// The condition that keeps a firm list at an address, with its values bound once the query text
// is set.
QString addressCondition(const QString& firmId, const std::optional<TRubricAddress>& at) {
    // Without an address the condition is empty and the query text is unchanged.
    if (!at) {
        return QString();
    }
    // The house is compared only when given. The :street and :house names must match those bound
    // in bindAddress.
    return QStringLiteral(" AND ") + firmId +
           QStringLiteral(" IN (SELECT a.IDF FROM baseAdress a WHERE a.Ulica = :street COLLATE UNOCASE") +
           (at->House.isEmpty() ? QString() : QStringLiteral(" AND a.Dom = :house COLLATE UNOCASE")) + u')';
}

// This must run after setSql. It binds :house only when addressCondition put it in the text, so
// every named parameter gets a value.
void bindAddress(SqlQuery& query, const std::optional<TRubricAddress>& at) {
    if (at) {
        query.setParam(QStringLiteral("street"), at->Street);
        if (!at->House.isEmpty()) {
            query.setParam(QStringLiteral("house"), at->House);
        }
    }
}

} // namespace

// m.Mesto follows the list columns, so it is the last field of each row.
void TCatalogData::prepareRubricPlaced(SqlQuery& query, int idv,
                                       const std::optional<TRubricAddress>& at) const {
    // An inner join: a place whose firm is missing from the catalogue would be a row without a firm.
    query.setSql(QStringLiteral("SELECT ") + firmListColumns(QStringLiteral("b")) +
                 QStringLiteral(", m.Mesto FROM baseMesto m JOIN baseFirm b ON b.IDF = m.IDF "
                                "WHERE m.IdV = :idv") +
                 addressCondition(QStringLiteral("b.IDF"), at) + QStringLiteral(" ORDER BY m.Mesto"));
    query.setParam(QStringLiteral("idv"), idv);
    bindAddress(query, at);
}

void TCatalogData::prepareRubricOthers(SqlQuery& query, int idv,
                                       const std::optional<TRubricAddress>& at) const {
    // A firm linked to the rubric in baseFV but without a place in it is an "other". The IS NOT
    // NULL is needed because a NULL in a NOT IN list makes the test match no firm at all.
    query.setSql(
        QStringLiteral("SELECT ") + firmListColumns(QStringLiteral("f")) +
        QStringLiteral(" FROM baseFirm f WHERE f.IDF IN (SELECT fv.IDF FROM baseFV fv WHERE fv.IDV = :idv "
                       "AND fv.IDF NOT IN (SELECT m.IDF FROM baseMesto m WHERE m.IdV = :idv "
                       "AND m.IDF IS NOT NULL))") +
        addressCondition(QStringLiteral("f.IDF"), at) + QStringLiteral(" ORDER BY f.Name COLLATE UNOCASE"));
    // :idv occurs twice in the text and is bound once by name.
    query.setParam(QStringLiteral("idv"), idv);
    bindAddress(query, at);
}

// No address condition applies here. Ids without a place in the rubric give no row, and an empty
// list leaves only the dummy 0.
void TCatalogData::prepareRubricPlacedAmong(SqlQuery& query, int idv, const std::vector<int>& ids) const {
    query.setSql(QStringLiteral("SELECT ") + firmListColumns(QStringLiteral("b")) +
                 QStringLiteral(", m.Mesto FROM baseMesto m JOIN baseFirm b ON b.IDF = m.IDF "
                                "WHERE m.IdV = :idv AND m.IDF IN (") +
                 sqlIdList(ids, 0) + QStringLiteral(") ORDER BY m.Mesto"));
    query.setParam(QStringLiteral("idv"), idv);
}
