// A database connection in the manner of the data module: a connection string names the file,
// open() connects, close() closes every data set on it first. Module databases are SQLite files.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <vector>

class SqlDataSet;

class SqlConnection {
public:
    SqlConnection();
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    // "Key=value;" pairs. Only "Data Source" matters to SQLite; the provider, the workgroup
    // file, the user and the password of a module's connection string are accepted and unused.
    const QString& connectionString() const { return connectionString_; }
    // Closes the connection when it changes.
    void setConnectionString(const QString& text);
    // The same with the file given by its path alone: the text is kept as it is and never read
    // for the file, so that a ";" or "Data Source=" inside a module's name cannot change it.
    void setConnectionString(const QString& text, const QString& dataSource);
    // The value of a key of the connection string (keys without regard to case), or "".
    static QString connectionValue(const QString& connectionString, QStringView key);
    // The file: the path given with the connection string, else its "Data Source".
    QString dataSource() const {
        return hasOwnDataSource_ ? dataSource_ : connectionValue(connectionString_, u"Data Source");
    }

    // Opens the file named by the data source. A missing file is an error, never a new empty
    // database; so is a file that is no SQLite database.
    bool open();
    void close();
    // Opens the file for reading only (SQLite refuses every write), for a database that lies
    // where it cannot be written; a change closes the connection.
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }
    bool isOpen() const;
    // Why the last open() failed.
    const QString& errorString() const { return error_; }

    // Table names as the database stores them.
    QStringList tableNames() const;
    // Whether a table of that name exists, compared without regard to case.
    bool hasTable(QStringView name) const;

    QSqlDatabase database() const;

private:
    friend class SqlDataSet;
    void attach(SqlDataSet* dataSet);
    void detach(SqlDataSet* dataSet);

    QString name_;
    QString connectionString_;
    QString dataSource_;
    bool hasOwnDataSource_ = false;
    bool readOnly_ = false;
    QString error_;
    std::vector<SqlDataSet*> dataSets_;
};
