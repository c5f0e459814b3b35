// The notes' statements of the exchange file. Every value of a file reaches the database as a bound
// parameter; the import runs in one transaction, so a failing statement leaves the tables as they were.
#include "mapui/NoteStore.h"

#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"
#include "platform/SqlTransaction.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

namespace {

// Packs a note's group, place, title, text and icon into one string joined by semicolons, so notes
// can be sorted and found by binary search. The key is compared as text, so the group id and the
// coordinates must be written the same way on both sides: presentKeys takes them from the database
// as strings, and importBlocks writes them with QString::number.
QString noteKey(const QString& GroupId, const QString& X, const QString& Y, const QString& Title,
                const QString& Text, const QString& Image) {
    return QStringList{GroupId, X, Y, Title, Text, Image}.join(u';');
}

} // namespace

// Rows come from an inner join, so a group with no notes is not in the result. The group's Filter
// goes with every block, so an import can make the group again with its hidden state.
std::optional<std::vector<TNoteExchangeBlock>> TNoteStore::exchangeBlocks() {
    // With no connection the failure is of kind Database, the default of fail, so the caller shows
    // errorString().
    if (!connection_) {
        fail(QStringLiteral("база заметок не открыта"));
        return std::nullopt;
    }
    SqlQuery q(*connection_);
    q.setForwardOnly(true);
    q.setSql(QStringLiteral("SELECT g.ID AS GroupID, g.Name AS GroupName, g.Filter AS GroupFilter, "
                            "z.ID AS NoteID, z.X, z.Y, z.Title, z.Text, z.Image, z.Scale "
                            "FROM Group_zametka AS g INNER JOIN Zametka AS z ON g.ID = z.ID_group "
                            "ORDER BY g.ID, z.ID"));
    if (!select(q)) {
        return std::nullopt;
    }
    std::vector<TNoteExchangeBlock> out;
    for (; !q.eof(); q.next()) {
        TNoteExchangeBlock b;
        b.GroupId = q.fieldByName(u"GroupID").asInteger();
        b.GroupName = q.fieldByName(u"GroupName").asString();
        b.Filter = q.fieldByName(u"GroupFilter").asInteger();
        b.X = q.fieldByName(u"X").asInteger();
        b.Y = q.fieldByName(u"Y").asInteger();
        b.Title = q.fieldByName(u"Title").asString();
        b.Text = q.fieldByName(u"Text").asString();
        b.Image = q.fieldByName(u"Image").asString();
        b.Scale = q.fieldByName(u"Scale").asInteger();
        out.push_back(std::move(b));
    }
    q.close();
    return out;
}

// Reads every note there is now. importBlocks calls it inside its transaction and before any
// insert, so only notes that were there before the import are matched.
std::optional<std::vector<QString>> TNoteStore::presentKeys() {
    SqlQuery q(*connection_);
    q.setForwardOnly(true);
    q.setSql(QStringLiteral("SELECT ID_group, X, Y, Title, Text, Image FROM Zametka"));
    if (!select(q)) {
        return std::nullopt;
    }
    std::vector<QString> keys;
    for (; !q.eof(); q.next()) {
        keys.push_back(noteKey(q.fieldAt(0).asString(), q.fieldAt(1).asString(), q.fieldAt(2).asString(),
                               q.fieldAt(3).asString(), q.fieldAt(4).asString(), q.fieldAt(5).asString()));
    }
    // Sorted for the std::binary_search in importBlocks. Duplicate keys do no harm there.
    std::sort(keys.begin(), keys.end());
    return keys;
}

TNoteImportOutcome TNoteStore::importBlocks(const std::vector<TNoteExchangeBlock>& Blocks, bool SkipPresent) {
    TNoteImportOutcome outcome;
    if (!connection_) {
        fail(QStringLiteral("база заметок не открыта"));
        return outcome;
    }
    // Every text is checked before the transaction begins. One text that textFits refuses ends the
    // import before anything is written.
    for (const TNoteExchangeBlock& b : Blocks) {
        if (!textFits(b.Text)) {
            return outcome;
        }
    }
    SqlTransaction transaction(*connection_);
    if (!transaction.begin()) {
        fail(transaction.errorString());
        return outcome;
    }
    std::vector<QString> present;
    // The keys are not extended with the notes this import inserts. Two equal blocks in one file
    // are therefore both inserted.
    if (SkipPresent) {
        auto keys = presentKeys();
        if (!keys) {
            return outcome;
        }
        present = std::move(*keys);
    }
    // The largest ids are read once; the groups made here raise the group's as they come.
    const std::optional<qint64> largestNote = largestId(QStringLiteral("Zametka"));
    std::optional<qint64> largestGroup = largestId(QStringLiteral("Group_zametka"));
    if (!largestNote || !largestGroup) {
        return outcome;
    }
    // Caches the id resolved for each trimmed name, so findGroup and insertGroup run at most once
    // per name in an import.
    QHash<QString, int> groups; // by the trimmed name of the file
    // Prepared once and run for every note. The values are bound by position, and ID_object is
    // fixed at 0 in the statement, so a new note is never on the map.
    QSqlQuery insert(connection_->database());
    if (!insert.prepare(QStringLiteral("INSERT INTO Zametka (") + kColumns +
                        QStringLiteral(") VALUES (?, ?, 0, ?, ?, ?, ?, ?, ?)"))) {
        fail(insert.lastError().text());
        return outcome;
    }
    for (const TNoteExchangeBlock& b : Blocks) {
        // Looked up and made under the same name, so that the group's next note finds it.
        const QString name = b.GroupName.trimmed();
        auto group = groups.find(name);
        if (group == groups.end()) {
            std::optional<int> id = findGroup(name);
            if (!id) {
                return outcome;
            }
            if (*id == 0) {
                // A missing group gets the largest group id plus the file's own group id. Example:
                // with largest 7 and a file group id of 3, the new group is 10. The largest is
                // then raised to 10, so another new name with file id 3 gets 13, not 10 again.
                id = idAfter(*largestGroup, b.GroupId);
                if (!id || !insertGroup(*id, name, b.Filter)) {
                    return outcome;
                }
                largestGroup = std::max<qint64>(*largestGroup, *id);
            }
            group = groups.insert(name, *id);
        }
        if (SkipPresent) {
            const QString key = noteKey(QString::number(*group), QString::number(b.X), QString::number(b.Y),
                                        b.Title, b.Text, b.Image);
            if (std::binary_search(present.begin(), present.end(), key)) {
                continue;
            }
        }
        // Skipped blocks do not count, so the ids stay consecutive. Example: with largest note 40,
        // the first inserted note is 41 and the second is 42, however many blocks were skipped
        // between them.
        const std::optional<int> id = idAfter(*largestNote, qint64(outcome.Inserted) + 1);
        if (!id) {
            return outcome;
        }
        // The order must match the placeholders: ID, ID_group, X, Y, Title, Text, Image, Scale,
        // with ID_object already given as 0.
        for (const QVariant& v :
             {QVariant(*id), QVariant(*group), QVariant(b.X), QVariant(b.Y), QVariant(b.Title),
              QVariant(b.Text), QVariant(b.Image), QVariant(b.Scale)}) {
            insert.addBindValue(v);
        }
        if (!insert.exec()) {
            fail(insert.lastError().text());
            return outcome;
        }
        ++outcome.Inserted;
    }
    // Tells the driver that nothing more will be read from the statement before the transaction
    // commits.
    insert.finish();
    if (!transaction.commit()) {
        fail(transaction.errorString());
        // A failed commit keeps nothing, so the count is reset to match.
        outcome.Inserted = 0;
        return outcome;
    }
    outcome.Ok = true;
    return outcome;
}
