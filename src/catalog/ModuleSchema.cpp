// The DDL of the catalogue and the user database. The stored schema names only SQLite's own
// collations, so that any sqlite3 shell reads and checks the files; the queries compare text
// without regard to case themselves. Yes/no columns hold 0 and 1; dates are ISO text
// ("YYYY-MM-DD HH:MM:SS"); a width in VARCHAR(n) is the most the column holds.
#include "catalog/ModuleSchema.h"

#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <QFile>
#include <QRegularExpression>

namespace ModuleSchema {
namespace {

// The catalogue's statements, split at each ';' by statements(), so no statement may hold a ';' of
// its own, not even in an SQL comment. The last statement has none after it. Each index follows
// its table and names it after ON, which is how an omitted table loses its indexes too. Column
// names are quoted because some, such as "E-mail", are not plain identifiers.
const char* const kCatalogue = R"sql(
CREATE TABLE baseFirm (
    "IDF" INTEGER,
    "Name" TEXT,
    "DopInfo" TEXT,
    "Http" VARCHAR(40),
    "E-mail" VARCHAR(60),
    "Start" BOOLEAN NOT NULL DEFAULT 0 CHECK ("Start" IN (0, 1)),
    "Chmbool" BOOLEAN NOT NULL DEFAULT 0 CHECK ("Chmbool" IN (0, 1)),
    "Vvsp" BOOLEAN NOT NULL DEFAULT 0 CHECK ("Vvsp" IN (0, 1)),
    "SpecFirm" BOOLEAN NOT NULL DEFAULT 0 CHECK ("SpecFirm" IN (0, 1)),
    "Baner" BLOB,
    "Page" BLOB,
    "Rukovoditel" VARCHAR(20),
    "Date" DATETIME,
    "Keywords" TEXT,
    "MyOpis" TEXT,
    "prioritet" INTEGER,
    "FirmCol" INTEGER,
    "Alias" TEXT
);
CREATE INDEX ix_baseFirm_IDF ON baseFirm ("IDF");
CREATE TABLE baseAdress (
    "IDF" INTEGER,
    "Ulica" VARCHAR(40),
    "Dom" VARCHAR(6),
    "Office" VARCHAR(10),
    "Phone" VARCHAR(40),
    "Faks" VARCHAR(20),
    "DopSved" VARCHAR(255)
);
CREATE INDEX ix_baseAdress_IDF ON baseAdress ("IDF");
CREATE INDEX ix_baseAdress_Ulica ON baseAdress ("Ulica", "Dom", "IDF");
CREATE TABLE baseV (
    "IDV" INTEGER,
    "Vid" VARCHAR(60),
    "Parent" INTEGER,
    "Level" INTEGER
);
CREATE INDEX ix_baseV_IDV ON baseV ("IDV");
CREATE TABLE baseFv (
    "IDF" INTEGER,
    "IDV" INTEGER,
    "Level" INTEGER
);
CREATE INDEX ix_baseFv_IDF ON baseFv ("IDF");
CREATE INDEX ix_baseFv_IDV ON baseFv ("IDV");
CREATE TABLE baseMesto (
    "IDF" INTEGER,
    "IdV" INTEGER,
    "Mesto" INTEGER
);
CREATE INDEX ix_baseMesto_IdV ON baseMesto ("IdV");
CREATE TABLE baseSin (
    "IDF" INTEGER,
    "Name" TEXT
);
CREATE TABLE baseSud (
    "IDF" INTEGER,
    "IDO" INTEGER
);
CREATE TABLE baseTGFirm (
    "IDF" INTEGER,
    "LinkIdf" INTEGER
);
CREATE TABLE baseTGAdr (
    "IDF" INTEGER,
    "Ulica" TEXT,
    "Dom" TEXT
);
CREATE TABLE baseNR_firms (
    "IDF" INTEGER
);
CREATE TABLE baseNR_obj (
    "idf" INTEGER,
    "mapid" INTEGER
);
CREATE TABLE baseLogo (
    "IDLogo" INTEGER,
    "IDF" INTEGER
);
CREATE INDEX ix_baseLogo_IDLogo ON baseLogo ("IDLogo");
CREATE TABLE baseFSeti (
    "IDF" INTEGER,
    "Name" TEXT,
    "Mesto" INTEGER,
    "Ulica" TEXT,
    "Dom" TEXT,
    "Office" TEXT,
    "Phone" TEXT,
    "Faks" TEXT,
    "E-mail" TEXT,
    "Http" TEXT,
    "DopInfo" TEXT,
    "Color" INTEGER,
    "Page" BLOB,
    "Baner" BLOB
);
CREATE TABLE baseAdrSeti (
    "IDF" INTEGER,
    "IDD" INTEGER
);
CREATE INDEX ix_baseAdrSeti_IDD ON baseAdrSeti ("IDD");
CREATE INDEX ix_baseAdrSeti_IDF ON baseAdrSeti ("IDF");
CREATE TABLE baseSetiDom (
    "IDF" INTEGER,
    "IDFa" INTEGER,
    "place" INTEGER
);
CREATE TABLE baseUlica (
    "Ulica" TEXT
);
CREATE TABLE baseDistrict (
    "id" INTEGER,
    "Name" TEXT
);
CREATE TABLE baseStolb (
    "Name" TEXT,
    "IDMap" INTEGER
);
CREATE TABLE baseMb (
    "ID" INTEGER,
    "Pict" BLOB,
    "Page" BLOB
);
CREATE TABLE basePb (
    "IDF" INTEGER,
    "Gif" BLOB
);
CREATE TABLE baseGif (
    "ID" INTEGER,
    "Gif" BLOB
);
CREATE TABLE baseBNGif (
    "ID" INTEGER,
    "Gif" BLOB
);
CREATE TABLE basePodskaz (
    "ID" INTEGER,
    "Title" VARCHAR(255),
    "Text" TEXT
);
CREATE TABLE baseInfo (
    "Id" INTEGER,
    "Title" TEXT,
    "Text" TEXT
);
CREATE INDEX ix_baseInfo_Id ON baseInfo ("Id");
CREATE TABLE baseDom (
    "ID" INTEGER,
    "Info" TEXT
);
CREATE INDEX ix_baseDom_ID ON baseDom ("ID");
CREATE TABLE metro (
    "IDO" INTEGER,
    "Name_Metro" TEXT
);
CREATE TABLE Ind (
    "street" TEXT,
    "house" TEXT,
    "ind" TEXT
);
CREATE INDEX ix_Ind_street ON Ind ("street", "house");
CREATE TABLE baseNovostroy (
    "ID" INTEGER
);
CREATE TABLE baseTrain (
    "ID" INTEGER
);
CREATE TABLE baseOstan (
    "ID" INTEGER,
    "NameOst" VARCHAR(100)
);
CREATE INDEX ix_baseOstan_ID ON baseOstan ("ID");
CREATE TABLE baseMarsh (
    "ID" INTEGER,
    "Marshrut" VARCHAR(6),
    "Vid" INTEGER,
    "Naprav" BOOLEAN NOT NULL DEFAULT 0 CHECK ("Naprav" IN (0, 1)),
    "Kol_trans" INTEGER
);
CREATE TABLE baseMO (
    "IdMarsh" INTEGER,
    "IdOst" INTEGER,
    -- ours and optional: without it the stops keep the order of the rows
    "Seq" INTEGER
);
CREATE INDEX ix_baseMO_IdMarsh ON baseMO ("IdMarsh", "Seq");
CREATE INDEX ix_baseMO_IdOst ON baseMO ("IdOst");
CREATE TABLE AfishaTheatres (
    "ID" INTEGER,
    "Name" TEXT
);
CREATE TABLE AfishaPredst (
    "thid" INTEGER,
    "name" TEXT,
    "note" TEXT,
    "date" DATETIME,
    "time" TEXT
);
CREATE TABLE AfishaMerop (
    "name" TEXT,
    "datein" DATETIME,
    "dateout" DATETIME,
    "place" TEXT,
    "about" TEXT,
    "contact" TEXT
);
CREATE TABLE AfishaHolydays (
    "date" DATETIME,
    "name" TEXT
);
CREATE TABLE AfishaImen (
    "date" DATETIME,
    "imen" TEXT
);
CREATE TABLE AfishaSeminars (
    "name" TEXT,
    "place" TEXT,
    "About" TEXT
);
CREATE TABLE baseNP (
    "IDNP" INTEGER,
    "NameNP" TEXT
);
CREATE TABLE baseNPP (
    "IDNP" INTEGER,
    "NameNP" TEXT
);
CREATE TABLE baseMMarsh (
    "IDM" INTEGER,
    "Nomer" TEXT,
    "PunktOtpr" TEXT,
    "PunktNazn" TEXT,
    "DniNed" TEXT,
    "Otpr" TEXT,
    "Prib" TEXT
);
CREATE TABLE baseMMNP (
    "IDM" INTEGER,
    "IDNP" INTEGER,
    "Mesto" INTEGER
);
CREATE TABLE basePoezd (
    "IDP" INTEGER,
    "Nomer" TEXT,
    "PunktOtpr" TEXT,
    "PunktNazn" TEXT,
    "Otpr" TEXT,
    "DniNed" TEXT
);
CREATE TABLE basePNPP (
    "IDP" INTEGER,
    "IDNP" INTEGER,
    "Mesto" INTEGER,
    "Time" TEXT
)
)sql";

// The user database's statements, written to the same rules as kCatalogue: one ';' between
// statements, with unquoted table names that tableOf can read.
const char* const kUser = R"sql(
CREATE TABLE baseOpis (
    "IDF" INTEGER,
    "MyOpis" TEXT
);
CREATE INDEX ix_baseOpis_IDF ON baseOpis ("IDF");
CREATE TABLE Group_zametka (
    "ID" INTEGER,
    "Name" TEXT,
    "Filter" INTEGER
);
CREATE TABLE Zametka (
    "ID" INTEGER,
    "ID_group" INTEGER,
    "ID_object" INTEGER,
    "X" INTEGER,
    "Y" INTEGER,
    "Title" TEXT,
    "Text" TEXT,
    "Image" TEXT,
    "Scale" INTEGER
);
CREATE INDEX ix_Zametka_ID ON Zametka ("ID")
)sql";

// Splitting ignores quotes and comments. A trailing ';' or blank tail gives no empty statement:
// "A;\n B;\n" gives ["A", "B"].
QStringList statements(const char* ddl) {
    QStringList out;
    for (const QString& s : QString::fromUtf8(ddl).split(u';')) {
        if (!s.trimmed().isEmpty()) {
            out.append(s.trimmed());
        }
    }
    return out;
}

// The table a CREATE TABLE or CREATE INDEX statement is about.
QString tableOf(const QString& statement) {
    // Static, so the pattern is compiled once. It matches only at the start of the statement and
    // only unquoted names, since \w does not match '"'. For "CREATE INDEX ix_baseFv_IDV ON baseFv
    // (...)" group 2 is "baseFv"; for "CREATE TABLE baseFv (" group 1 is "baseFv".
    static const QRegularExpression re(
        QStringLiteral(R"(^CREATE\s+(?:TABLE\s+(\w+)|INDEX\s+\w+\s+ON\s+(\w+)))"));
    const auto m = re.match(statement);
    // Exactly one group is filled on a match. A statement of another kind gives an empty name.
    return m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
}

} // namespace

// Function-local static: the DDL is split on the first call only, and the returned reference stays
// valid for the rest of the run.
const QStringList& CatalogueDdl() {
    static const QStringList ddl = statements(kCatalogue);
    return ddl;
}

const QStringList& UserDdl() {
    static const QStringList ddl = statements(kUser);
    return ddl;
}

// None of these tables has an index in kCatalogue. Passed to Create as `omit`, they give a
// catalogue without them.
const QStringList& OptionalCatalogueTables() {
    static const QStringList names = {"baseSin",   "baseSud",    "baseNovostroy",
                                      "baseTrain", "AfishaImen", "AfishaSeminars"};
    return names;
}

bool Create(SqlConnection& connection, const QStringList& ddl, const QStringList& omit, QString& error) {
    // Opened here as well, so a connection that cannot open reports its own error text through
    // `error`.
    if (!connection.open()) {
        error = connection.errorString();
        return false;
    }
    // One transaction: a failure leaves no half schema behind.
    QSqlDatabase db = connection.database();
    db.transaction();
    for (const QString& statement : ddl) {
        // Names are compared without case, so "basesin" in `omit` also drops baseSin. Index
        // statements resolve to their table, so a table and its indexes are left out together.
        if (omit.contains(tableOf(statement), Qt::CaseInsensitive)) {
            continue;
        }
        // A fresh query per statement: each statement is executed on its own.
        SqlQuery q(connection);
        q.setSql(statement);
        if (!q.execSql()) {
            error = q.errorString();
            // The statements already run in this transaction are undone with it, and `error` keeps
            // the text of the failing statement.
            db.rollback();
            return false;
        }
    }
    // The result is the commit's own result.
    return db.commit();
}

bool CreateDatabase(const QString& path, const QStringList& ddl, const QStringList& omit, QString& error) {
    QFile file(path);
    // An existing file is refused before anything is written, so no database already at `path` is
    // overwritten or given a second schema.
    if (file.exists()) {
        error = QStringLiteral("Файл уже существует: ") + path;
        return false;
    }
    // An empty file is an empty SQLite database.
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    // Closed before the connection opens it, so the database does not find the file still held by
    // this QFile.
    file.close();
    SqlConnection connection;
    // By its path alone: the file's name must not be read back out of a connection string.
    connection.setConnectionString(QStringLiteral("Data Source=") + path, path);
    // A failure to open here is reported with the connection's error text, and the empty file
    // stays at `path`.
    if (!connection.open()) {
        error = connection.errorString();
        return false;
    }
    // Create opens the connection again itself and runs the whole schema as one transaction, so on
    // failure the file is left without tables.
    return Create(connection, ddl, omit, error);
}

} // namespace ModuleSchema
