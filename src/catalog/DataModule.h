// The data module: the catalogue and user database connections of the open module and the
// tables over them that the parts of the program share. One instance lives for the whole run.
#pragma once

#include "catalog/DatabaseSettings.h"
#include "catalog/OpenModule.h"
#include "catalog/TransportData.h"

#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"
#include "platform/SqlTable.h"
#include "platform/WriteAccess.h"

#include <QSet>

#include <functional>

#include <QObject>

class TDataModule3 : public QObject {
    Q_OBJECT
public:
    explicit TDataModule3(QObject* parent = nullptr);

    // Connection to the catalogue database; declared first, so it outlives its data sets.
    SqlConnection ADOConnection1;

    SqlTable Table_V{ADOConnection1};       // baseV
    SqlTable Table_Firm{ADOConnection1};    // baseFirm
    SqlTable Table_Adress{ADOConnection1};  // baseAdress
    SqlTable Table_FV{ADOConnection1};      // baseFv
    SqlTable Table_Start{ADOConnection1};   // baseMb
    SqlTable Table_PB{ADOConnection1};      // basePb
    SqlTable Table_Podskaz{ADOConnection1}; // basePodskaz
    SqlTable Table_Logo{ADOConnection1};    // baseLogo
    SqlTable Table_gif{ADOConnection1};     // baseGif
    SqlTable Table_Ostan{ADOConnection1};   // baseOstan
    SqlTable Table_Marsh{ADOConnection1};   // baseMarsh

    // The queries of the catalogue belong to the features that run them, on ADOConnection1
    // (TFeatureQuery); the data module keeps only the notes groups' query, on a connection of
    // its own to the user database.
    SqlQuery QueryZametkaMap;

    // The scrambled password and the scrambler of the connection strings.
    QByteArray ScrambledPassword = DatabaseSettings::kScrambledPassword;
    TScrambler Scrambler = DatabaseSettings::kScrambler;

    // Switches both connections to the module at `modulePath` (without extension): closes every
    // table and query on them, the features' own too, connects the catalogue ".dat" and the user
    // database ".udb", opens the notes groups and the tables of the module's kind. On failure
    // nothing stays open and ErrorString() says why.
    bool ConnectDB(const QString& modulePath, TModuleKind kind);
    // How the open module orders the stops of its routes, looked up once by ConnectDB.
    TStopOrder StopOrder = TStopOrder::Unknown;
    const QString& ErrorString() const { return error_; }

    // A database that cannot be written where it lies (a read-only program folder or module) is
    // opened for reading only; ConnectDB asks this of each file. Tests give their own answer.
    std::function<bool(const QString& File)> CanWriteFile = WriteAccess::canWriteFile;
    // Firms whose own-description mark the catalogue could not take: the lists show the mark
    // from here for this run. A module switch forgets them.
    QSet<int> SessionOwnMarks;

    // The connection strings of a module, as the connection is given them.
    QString CatalogueConnectionString(const QString& modulePath) const;
    QString UserConnectionString(const QString& modulePath) const;

private:
    bool openTable(SqlTable& table);

    QString error_;
};
