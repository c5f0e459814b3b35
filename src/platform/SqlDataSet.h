// A data set in the manner of the data module's tables and queries: open it, walk its records,
// read fields by name, close it. Records are cached as they are read, so a data set can go back,
// jump to a record number, count, filter and locate; a forward-only data set only walks ahead.
#pragma once

#include "platform/SqlField.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class SqlConnection;
class SqlFilter;

class SqlDataSet {
public:
    // A data set on a shared connection.
    explicit SqlDataSet(SqlConnection& connection);
    // A data set with a connection of its own, named by setConnectionString().
    SqlDataSet();
    virtual ~SqlDataSet();
    SqlDataSet(const SqlDataSet&) = delete;
    SqlDataSet& operator=(const SqlDataSet&) = delete;

    SqlConnection* connection() const { return connection_; }
    // Gives the data set a connection of its own (closing the data set and any earlier one).
    void setConnectionString(const QString& text);
    // The same with the file given by its path alone (SqlConnection).
    void setConnectionString(const QString& text, const QString& dataSource);

    // Opens the connection when needed, runs the select and stands on the first record.
    bool open();
    void close();
    bool isActive() const { return active_; }
    const QString& errorString() const { return error_; }

    bool bof() const { return bof_; }
    // True when the data set is empty or a move went past the last record (which stays current).
    bool eof() const { return eof_; }
    bool isEmpty() const { return bof_ && eof_; }
    void first();
    void next();
    void prior();
    // Stands on the last record; eof() is then true.
    void last();
    // 1-based number of the current record, 0 when there is none.
    int recNo() const { return active_ && !isEmpty() ? pos_ + 1 : 0; }
    // Moves to record n (1-based); a number out of range changes nothing.
    void setRecNo(int n);
    // The number of records (after the filter); -1 for a forward-only data set.
    int recordCount();

    // Reading a field that the data set does not have gives a NULL field and a warning.
    SqlField fieldByName(QStringView name) const;
    std::optional<SqlField> findField(QStringView name) const;
    bool hasField(QStringView name) const { return record_.indexOf(name.toString()) >= 0; }
    // For loops over many records: look a field up once, then read it by its number.
    int fieldIndex(QStringView name) const { return record_.indexOf(name.toString()); }
    SqlField fieldAt(int index) const { return SqlField(valueAt(index)); }
    QStringList fieldNames() const;

    // "Field op value" conditions joined by AND; op is =, <>, <, >, <=, >= or LIKE; a value is a
    // number or a text in apostrophes (doubled inside). Texts compare without regard to case.
    const QString& filter() const { return filter_; }
    bool setFilter(const QString& text);
    bool filtered() const { return filtered_; }
    bool setFiltered(bool on);

    enum LocateOption { CaseInsensitive = 1, PartialKey = 2 };
    // Moves to the first record whose field equals the value; stays put when none does.
    bool locate(QStringView field, const QVariant& value, int options = 0);

    // For one pass over many records with large blobs: nothing is cached; only next() moves.
    void setForwardOnly(bool on) { forwardOnly_ = on; }
    bool forwardOnly() const { return forwardOnly_; }

protected:
    virtual QString selectText() const = 0;
    virtual void bindValues(QSqlQuery& query) const { (void)query; }
    bool fail(const QString& message);
    // The open connection for a statement, or nullptr with errorString() set.
    SqlConnection* openConnection();

private:
    friend class SqlConnection;
    void connectionGone() { connection_ = nullptr; }
    // Closes the data set and gives it a new connection of its own.
    void useOwnConnection();

    bool fetchPhysical(int row);
    // The current record's value of field `index`; an invalid value for a field it lacks.
    const QVariant& valueAt(int index) const {
        static const QVariant none;
        return index >= 0 && std::size_t(index) < values_.size() ? values_[std::size_t(index)] : none;
    }
    bool moveTo(int logical);
    bool applyFilter();
    bool filterActive() const { return filtered_ && !filter_.trimmed().isEmpty(); }
    int physical(int logical) const { return filterActive() ? visible_[std::size_t(logical)] : logical; }

    SqlConnection* connection_ = nullptr;
    std::unique_ptr<SqlConnection> own_;
    std::optional<QSqlQuery> query_;
    QSqlRecord record_;            // field names of the open data set
    std::vector<QVariant> values_; // of the current record, by field number
    QString error_;
    QString filter_;
    std::unique_ptr<SqlFilter> parsedFilter_;
    std::vector<int> visible_; // physical rows that pass the filter
    bool filtered_ = false;
    bool forwardOnly_ = false;
    bool active_ = false;
    bool bof_ = true;
    bool eof_ = true;
    int pos_ = -1;  // logical record
    int phys_ = -1; // row of the query the current record came from
    int count_ = -1;
};
