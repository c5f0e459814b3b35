// The data module: its fixed table and query texts, the connection strings and the module switch.
#include "catalog/DataModule.h"

#include "platform/Cp1251.h"

TDataModule3::TDataModule3(QObject* parent)
    : QObject(parent) {
    Table_V.setTableName(QStringLiteral("baseV"));
    Table_Firm.setTableName(QStringLiteral("baseFirm"));
    Table_Adress.setTableName(QStringLiteral("baseAdress"));
    Table_FV.setTableName(QStringLiteral("baseFv"));
    Table_Start.setTableName(QStringLiteral("baseMb"));
    Table_PB.setTableName(QStringLiteral("basePb"));
    Table_Podskaz.setTableName(QStringLiteral("basePodskaz"));
    Table_Logo.setTableName(QStringLiteral("baseLogo"));
    Table_gif.setTableName(QStringLiteral("baseGif"));
    Table_Ostan.setTableName(QStringLiteral("baseOstan"));
    Table_Marsh.setTableName(QStringLiteral("baseMarsh"));
}

namespace {

// The connection string of one database of a module, as the module files were always opened.
QString connectionString(const QString& dataSource, const QString& modulePath, const QString& password) {
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + dataSource +
           QStringLiteral(";Persist Security Info=False;Jet OLEDB:System database=") + modulePath +
           QStringLiteral(".wat;User ID=") + QLatin1String(DatabaseSettings::kUserId) +
           QStringLiteral(";Password=") + password;
}

} // namespace

QString TDataModule3::CatalogueConnectionString(const QString& modulePath) const {
    return connectionString(modulePath + QStringLiteral(".dat"), modulePath,
                            DatabaseSettings::DescrambleString(Cp1251::decode(ScrambledPassword), Scrambler));
}

QString TDataModule3::UserConnectionString(const QString& modulePath) const {
    return connectionString(modulePath + QStringLiteral(".udb"), modulePath,
                            DatabaseSettings::DescrambleString(Cp1251::decode(ScrambledPassword), Scrambler));
}

bool TDataModule3::openTable(SqlTable& table) {
    if (table.open()) {
        return true;
    }
    error_ = table.tableName() + QStringLiteral(": ") + table.errorString();
    return false;
}

bool TDataModule3::ConnectDB(const QString& modulePath, TModuleKind kind) {
    for (SqlTable* t : {&Table_Firm, &Table_Adress, &Table_FV, &Table_gif, &Table_V, &Table_Marsh, &Table_PB,
                        &Table_Ostan, &Table_Podskaz}) {
        t->close();
    }
    QueryZametkaMap.close();
    // Closing the connection closes every other table and query on it too, so that nothing of
    // the previous module can be read after the switch.
    ADOConnection1.close();

    error_.clear();
    StopOrder = TStopOrder::Unknown;
    SessionOwnMarks.clear();
    // Each database is opened by its path alone; the connection strings are kept as they were
    // always written, but a module's name inside them is never read back for the file.
    ADOConnection1.setConnectionString(CatalogueConnectionString(modulePath),
                                       modulePath + QStringLiteral(".dat"));
    QueryZametkaMap.setConnectionString(UserConnectionString(modulePath),
                                        modulePath + QStringLiteral(".udb"));
    // A module that cannot be written still opens; what a load would write is kept for the run.
    const auto writable = [this](const QString& file) { return !CanWriteFile || CanWriteFile(file); };
    ADOConnection1.setReadOnly(!writable(modulePath + QStringLiteral(".dat")));
    QueryZametkaMap.connection()->setReadOnly(!writable(modulePath + QStringLiteral(".udb")));

    QueryZametkaMap.setSql(QStringLiteral("SELECT * FROM Group_zametka"));
    bool ok = QueryZametkaMap.open();
    if (!ok) {
        error_ = QueryZametkaMap.errorString();
    }
    ok = ok && openTable(Table_gif) && openTable(Table_Podskaz);
    if (ok && kind == TModuleKind::City) {
        for (SqlTable* t : {&Table_Firm, &Table_Adress, &Table_FV, &Table_V, &Table_Marsh, &Table_PB,
                            &Table_Ostan, &Table_Podskaz}) {
            if (!openTable(*t)) {
                ok = false;
                break;
            }
        }
    }
    if (ok && kind == TModuleKind::City) {
        StopOrder = TransportData::StopOrderOf(ADOConnection1);
    }
    if (!ok) {
        // A half-connected module would mix with the next one; the caller reports the error.
        QueryZametkaMap.close();
        ADOConnection1.close();
    }
    return ok;
}
