// The notes' statements of the exchange file. Every value of a file reaches the database as a bound
// parameter; the import runs in one transaction, so a failing statement leaves the tables as they were.
#include "mapui/NoteStore.h"

#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"
#include "platform/SqlTransaction.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace {

QString noteKey(const QString& GroupId, const QString& X, const QString& Y, const QString& Title,
                const QString& Text, const QString& Image) {
    return QStringList{GroupId, X, Y, Title, Text, Image}.join(u';');
}

// a + b when it is an id the tables can hold.
std::optional<int> addIds(qint64 a, qint64 b) {
    const qint64 sum = a + b;
    if (sum < 1 || sum > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return int(sum);
}

} // namespace

std::optional<std::vector<TNoteExchangeBlock>> TNoteStore::exchangeBlocks() {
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
    std::sort(keys.begin(), keys.end());
    return keys;
}

TNoteImportOutcome TNoteStore::importBlocks(const std::vector<TNoteExchangeBlock>& Blocks, bool SkipPresent) {
    TNoteImportOutcome outcome;
    if (!connection_) {
        fail(QStringLiteral("база заметок не открыта"));
        return outcome;
    }
    SqlTransaction transaction(*connection_);
    if (!transaction.begin()) {
        fail(transaction.errorString());
        return outcome;
    }
    std::vector<QString> present;
    if (SkipPresent) {
        auto keys = presentKeys();
        if (!keys) {
            return outcome;
        }
        present = std::move(*keys);
    }
    for (const TNoteExchangeBlock& b : Blocks) {
        const std::optional<int> largestGroup = largestId(QStringLiteral("Group_zametka"));
        const std::optional<int> largestNote = largestId(QStringLiteral("Zametka"));
        // Looked up and made under the same name, so that the group's next note finds it.
        const QString name = b.GroupName.trimmed();
        std::optional<int> group = largestGroup && largestNote ? findGroup(name) : std::nullopt;
        if (!group) {
            return outcome;
        }
        const std::optional<int> id = addIds(*largestNote, qint64(outcome.Inserted) + 1);
        if (!id) {
            outcome.IdOutOfRange = true;
            break;
        }
        if (*group == 0) {
            group = addIds(b.GroupId, *largestGroup);
            if (!group) {
                outcome.IdOutOfRange = true;
                break;
            }
            if (!insertGroup(*group, name, b.Filter)) {
                return outcome;
            }
        }
        if (SkipPresent) {
            const QString key = noteKey(QString::number(*group), QString::number(b.X), QString::number(b.Y),
                                        b.Title, b.Text, b.Image);
            if (std::binary_search(present.begin(), present.end(), key)) {
                continue;
            }
        }
        TNote n;
        n.GroupId = *group;
        n.X = b.X;
        n.Y = b.Y;
        n.Title = b.Title;
        n.Text = b.Text;
        n.Image = b.Image;
        n.Scale = b.Scale;
        if (!insertNoteAs(*id, n)) {
            return outcome;
        }
        ++outcome.Inserted;
    }
    if (!transaction.commit()) {
        fail(transaction.errorString());
        outcome.Inserted = 0;
        return outcome;
    }
    outcome.Ok = true;
    return outcome;
}
