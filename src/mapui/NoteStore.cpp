// The notes' statements on the user database. Columns are named in every insert, in the order of
// the stored schema.
#include "mapui/NoteStore.h"

#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

TNoteStore::TNoteStore(SqlConnection* Connection)
    : connection_(Connection) {}

// Records the error text and its kind, and returns false. This lets callers write "return ok ||
// fail(...)".
bool TNoteStore::fail(const QString& Error, TNoteFailure Failure) {
    error_ = Error;
    failure_ = Failure;
    return false;
}

// On failure, the query's own error text is recorded.
bool TNoteStore::exec(SqlQuery& Query) {
    return Query.execSql() || fail(Query.errorString());
}

bool TNoteStore::select(SqlQuery& Query) {
    return Query.open() || fail(Query.errorString());
}

// A missing or closed connection fails with a message before any transaction is attempted.
bool TNoteStore::begin() {
    if (!connection_ || !connection_->isOpen()) {
        return fail(QStringLiteral("база заметок не открыта"));
    }
    QSqlDatabase db = connection_->database();
    return db.transaction() || fail(db.lastError().text());
}

// A failed commit records its error first and then rolls back, so the transaction is not left open
// and the reported text is the commit's.
bool TNoteStore::commit() {
    QSqlDatabase db = connection_->database();
    if (db.commit()) {
        return true;
    }
    fail(db.lastError().text());
    db.rollback();
    return false;
}

// The rollback's result is ignored, so the error recorded by the failing step is kept. Callers
// reach this only after begin succeeded, so connection_ is set.
void TNoteStore::rollback() {
    connection_->database().rollback();
}

// The table name is joined into the statement as text, not bound as a parameter. A missing row
// reads as 0.
std::optional<qint64> TNoteStore::largestId(const QString& Table) {
    SqlQuery q(*connection_);
    q.setSql(QStringLiteral("SELECT max(ID) AS M FROM ") + Table);
    if (!select(q)) {
        return std::nullopt;
    }
    // Read whole: a module of another tool may hold an id past the range of ours.
    const qint64 id = q.eof() ? 0 : q.fieldByName(u"M").asLargeInt();
    q.close();
    return id;
}

// A negative largest id counts as 0. For example, Largest 41 with Offset 1 gives 42, and Largest
// -5 with Offset 1 gives 1. The int cast is reached only when the result is at most kLargestId;
// otherwise the call fails with IdsExhausted.
std::optional<int> TNoteStore::idAfter(qint64 Largest, qint64 Offset) {
    const qint64 id = std::max<qint64>(Largest, 0) + Offset;
    if (Largest > kLargestId || id > kLargestId) {
        fail(QStringLiteral("the largest id %1 leaves no room for %2 more").arg(Largest).arg(Offset),
             TNoteFailure::IdsExhausted);
        return std::nullopt;
    }
    return int(id);
}

std::optional<int> TNoteStore::nextId(const QString& Table) {
    const std::optional<qint64> largest = largestId(Table);
    return largest ? idAfter(*largest, 1) : std::nullopt;
}

// The length is QString::size, counted in UTF-16 code units. A text longer than kLargestText fails
// with TextTooLong.
bool TNoteStore::textFits(const QString& Text) {
    return Text.size() <= kLargestText ||
           fail(QStringLiteral("a text of %1 characters").arg(Text.size()), TNoteFailure::TextTooLong);
}

// Groups are sorted by upper(Name), with ties broken by Name. A group is marked hidden only when
// Filter is exactly 1. No connection or a failed query gives an empty list.
std::vector<TNoteGroup> TNoteStore::groups() {
    std::vector<TNoteGroup> out;
    if (!connection_) {
        return out;
    }
    SqlQuery q(*connection_);
    q.setSql(QStringLiteral("SELECT ID, Name, Filter FROM Group_zametka ORDER BY upper(Name), Name"));
    if (!select(q)) {
        return out;
    }
    for (; !q.eof(); q.next()) {
        out.push_back({q.fieldByName(u"ID").asInteger(), q.fieldByName(u"Name").asString(),
                       q.fieldByName(u"Filter").asInteger() == 1});
    }
    return out;
}

// Matches the name through upper() and returns the lowest matching id. It gives 0 when no group
// matches and nullopt when the query fails.
std::optional<int> TNoteStore::findGroup(const QString& Name) {
    SqlQuery q(*connection_);
    q.setSql(QStringLiteral("SELECT ID FROM Group_zametka WHERE upper(Name) = upper(:name) ORDER BY ID"));
    q.setParam(QStringLiteral("name"), Name);
    if (!select(q)) {
        return std::nullopt;
    }
    return q.eof() ? 0 : q.fieldByName(u"ID").asInteger();
}

// A missing group (0) and a failed query both become nullopt. Only the recorded error tells them
// apart.
std::optional<int> TNoteStore::groupIdByName(const QString& Name) {
    if (!connection_) {
        return std::nullopt;
    }
    const std::optional<int> id = findGroup(Name);
    return id && *id != 0 ? id : std::nullopt;
}

// nullopt covers a missing row, a failed query and a missing connection.
std::optional<QString> TNoteStore::groupName(int Id) {
    if (!connection_) {
        return std::nullopt;
    }
    SqlQuery q(*connection_);
    q.setSql(QStringLiteral("SELECT Name FROM Group_zametka WHERE ID = :id"));
    q.setParam(QStringLiteral("id"), Id);
    if (!select(q) || q.eof()) {
        return std::nullopt;
    }
    return q.fieldByName(u"Name").asString();
}

// The new group gets the largest id plus 1 and starts visible, with Filter 0.
std::optional<int> TNoteStore::addGroup(const QString& Name) {
    if (!connection_) {
        fail(QStringLiteral("база заметок не открыта"));
        return std::nullopt;
    }
    const std::optional<int> id = nextId(QStringLiteral("Group_zametka"));
    if (!id) {
        return std::nullopt;
    }
    if (!insertGroup(*id, Name, 0)) {
        return std::nullopt;
    }
    return id;
}

bool TNoteStore::insertGroup(int Id, const QString& Name, int Filter) {
    SqlQuery q(*connection_);
    q.setSql(QStringLiteral("INSERT INTO Group_zametka (ID, Name, Filter) VALUES (:id, :name, :filter)"));
    q.setParam(QStringLiteral("id"), Id);
    q.setParam(QStringLiteral("name"), Name);
    q.setParam(QStringLiteral("filter"), Filter);
    return exec(q);
}

// Filter is 1 for a hidden group and 0 for a shown one.
bool TNoteStore::setGroupHidden(int Id, bool Hidden) {
    if (!connection_) {
        return fail(QStringLiteral("база заметок не открыта"));
    }
    SqlQuery q(*connection_);
    q.setSql(QStringLiteral("UPDATE Group_zametka SET Filter = :f WHERE ID = :id"));
    q.setParam(QStringLiteral("f"), Hidden ? 1 : 0);
    q.setParam(QStringLiteral("id"), Id);
    return exec(q);
}

// There is no WHERE clause, so every group is changed.
bool TNoteStore::setAllGroupsHidden(bool Hidden) {
    if (!connection_) {
        return fail(QStringLiteral("база заметок не открыта"));
    }
    SqlQuery q(*connection_);
    q.setSql(QStringLiteral("UPDATE Group_zametka SET Filter = :f"));
    q.setParam(QStringLiteral("f"), Hidden ? 1 : 0);
    return exec(q);
}

// The group's notes are deleted before the group, in one transaction. If either statement fails,
// both are rolled back.
bool TNoteStore::deleteGroup(int Id) {
    if (!begin()) {
        return false;
    }
    SqlQuery notes(*connection_);
    notes.setSql(QStringLiteral("DELETE FROM Zametka WHERE ID_group = :id"));
    notes.setParam(QStringLiteral("id"), Id);
    SqlQuery group(*connection_);
    group.setSql(QStringLiteral("DELETE FROM Group_zametka WHERE ID = :id"));
    group.setParam(QStringLiteral("id"), Id);
    if (!exec(notes) || !exec(group)) {
        rollback();
        return false;
    }
    return commit();
}

// Column indexes are looked up once, before the row loop, so the query must select every one of
// these columns by name. The query is closed after the last row.
std::optional<std::vector<TNote>> TNoteStore::readNotes(SqlQuery& Query) {
    if (!select(Query)) {
        return std::nullopt;
    }
    std::vector<TNote> out;
    const int id = Query.fieldIndex(u"ID");
    const int group = Query.fieldIndex(u"ID_group");
    const int object = Query.fieldIndex(u"ID_object");
    const int x = Query.fieldIndex(u"X");
    const int y = Query.fieldIndex(u"Y");
    const int title = Query.fieldIndex(u"Title");
    const int text = Query.fieldIndex(u"Text");
    const int image = Query.fieldIndex(u"Image");
    const int scale = Query.fieldIndex(u"Scale");
    for (; !Query.eof(); Query.next()) {
        TNote n;
        n.Id = Query.fieldAt(id).asInteger();
        n.GroupId = Query.fieldAt(group).asInteger();
        n.ObjectId = Query.fieldAt(object).asInteger();
        n.X = Query.fieldAt(x).asInteger();
        n.Y = Query.fieldAt(y).asInteger();
        n.Title = Query.fieldAt(title).asString();
        n.Text = Query.fieldAt(text).asString();
        n.Image = Query.fieldAt(image).asString();
        n.Scale = Query.fieldAt(scale).asInteger();
        out.push_back(std::move(n));
    }
    Query.close();
    return out;
}

// With no connection this returns an empty list, not nullopt. The inner join leaves out notes
// whose group row is missing; only groups with Filter 0 count.
std::optional<std::vector<TNote>> TNoteStore::visibleNotes() {
    if (!connection_) {
        return std::vector<TNote>{};
    }
    SqlQuery q(*connection_);
    q.setForwardOnly(true);
    q.setSql(QStringLiteral("SELECT z.ID, z.ID_group, z.ID_object, z.X, z.Y, z.Title, z.Text, z.Image, "
                            "z.Scale FROM Zametka AS z INNER JOIN Group_zametka AS g ON g.ID = z.ID_group "
                            "WHERE g.Filter = 0 ORDER BY z.ID"));
    return readNotes(q);
}

std::optional<std::vector<TNote>> TNoteStore::notesOfGroup(int GroupId) {
    if (!connection_) {
        return std::nullopt;
    }
    SqlQuery q(*connection_);
    q.setSql(QStringLiteral("SELECT ") + kColumns +
             QStringLiteral(" FROM Zametka WHERE ID_group = :g ORDER BY ID"));
    q.setParam(QStringLiteral("g"), GroupId);
    return readNotes(q);
}

// A missing note and a failed query both give nullopt.
std::optional<TNote> TNoteStore::note(int Id) {
    if (!connection_) {
        return std::nullopt;
    }
    SqlQuery q(*connection_);
    q.setSql(QStringLiteral("SELECT ") + kColumns + QStringLiteral(" FROM Zametka WHERE ID = :id"));
    q.setParam(QStringLiteral("id"), Id);
    const auto found = readNotes(q);
    if (!found || found->empty()) {
        return std::nullopt;
    }
    return found->front();
}

// ObjectId 0 means not placed, so it is never looked up. When several notes share an object, the
// one with the lowest id is returned.
std::optional<TNote> TNoteStore::noteOfObject(int ObjectId) {
    if (!connection_ || ObjectId == 0) {
        return std::nullopt;
    }
    SqlQuery q(*connection_);
    q.setSql(QStringLiteral("SELECT ") + kColumns +
             QStringLiteral(" FROM Zametka WHERE ID_object = :id ORDER BY ID"));
    q.setParam(QStringLiteral("id"), ObjectId);
    const auto found = readNotes(q);
    if (!found || found->empty()) {
        return std::nullopt;
    }
    return found->front();
}

// A failed query gives the same empty list as a missing connection.
std::vector<int> TNoteStore::objectIds() {
    std::vector<int> ids;
    if (!connection_) {
        return ids;
    }
    SqlQuery q(*connection_);
    q.setForwardOnly(true);
    q.setSql(QStringLiteral("SELECT ID_object FROM Zametka WHERE ID_object <> 0"));
    if (!select(q)) {
        return ids;
    }
    for (; !q.eof(); q.next()) {
        ids.push_back(q.fieldAt(0).asInteger());
    }
    return ids;
}

// The values are positional against the column list in kColumns, so their order must follow it.
// ID_object is always written as 0, whatever Note holds.
bool TNoteStore::insertNoteAs(int Id, const TNote& Note) {
    SqlQuery q(*connection_);
    q.setSql(QStringLiteral("INSERT INTO Zametka (") + kColumns +
             QStringLiteral(") VALUES (:id, :g, 0, :x, :y, :title, :text, :image, :scale)"));
    q.setParam(QStringLiteral("id"), Id);
    q.setParam(QStringLiteral("g"), Note.GroupId);
    q.setParam(QStringLiteral("x"), Note.X);
    q.setParam(QStringLiteral("y"), Note.Y);
    q.setParam(QStringLiteral("title"), Note.Title);
    q.setParam(QStringLiteral("text"), Note.Text);
    q.setParam(QStringLiteral("image"), Note.Image);
    q.setParam(QStringLiteral("scale"), Note.Scale);
    return exec(q);
}

// The text length is checked before an id is taken. On success, Note gets the new id and ObjectId
// 0, matching the stored row.
bool TNoteStore::insertNote(TNote& Note) {
    if (!connection_) {
        return fail(QStringLiteral("база заметок не открыта"));
    }
    if (!textFits(Note.Text)) {
        return false;
    }
    const std::optional<int> id = nextId(QStringLiteral("Zametka"));
    if (!id || !insertNoteAs(*id, Note)) {
        return false;
    }
    Note.Id = *id;
    Note.ObjectId = 0;
    return true;
}

// X, Y and ID_object are left as stored; moveNote and setObjectIds change those.
bool TNoteStore::updateNote(const TNote& Note) {
    if (!connection_) {
        return fail(QStringLiteral("база заметок не открыта"));
    }
    if (!textFits(Note.Text)) {
        return false;
    }
    SqlQuery q(*connection_);
    q.setSql(QStringLiteral("UPDATE Zametka SET ID_group = :g, Title = :title, Text = :text, "
                            "Image = :image, Scale = :scale WHERE ID = :id"));
    q.setParam(QStringLiteral("g"), Note.GroupId);
    q.setParam(QStringLiteral("title"), Note.Title);
    q.setParam(QStringLiteral("text"), Note.Text);
    q.setParam(QStringLiteral("image"), Note.Image);
    q.setParam(QStringLiteral("scale"), Note.Scale);
    q.setParam(QStringLiteral("id"), Note.Id);
    return exec(q);
}

bool TNoteStore::deleteNote(int Id) {
    if (!connection_) {
        return fail(QStringLiteral("база заметок не открыта"));
    }
    SqlQuery q(*connection_);
    q.setSql(QStringLiteral("DELETE FROM Zametka WHERE ID = :id"));
    q.setParam(QStringLiteral("id"), Id);
    return exec(q);
}

bool TNoteStore::moveNote(int Id, int X, int Y) {
    if (!connection_) {
        return fail(QStringLiteral("база заметок не открыта"));
    }
    SqlQuery q(*connection_);
    q.setSql(QStringLiteral("UPDATE Zametka SET X = :x, Y = :y WHERE ID = :id"));
    q.setParam(QStringLiteral("x"), X);
    q.setParam(QStringLiteral("y"), Y);
    q.setParam(QStringLiteral("id"), Id);
    return exec(q);
}

// IF NOT EXISTS makes repeated calls harmless. A failure is only logged and does not fail the
// caller.
void TNoteStore::ensureIdIndex() {
    QSqlQuery q(connection_->database());
    if (!q.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_Zametka_ID ON Zametka (ID)"))) {
        qWarning().noquote() << "notes: no index on the note ids -" << q.lastError().text();
    }
}

// Each pair is (object id, note id). Every link is cleared first, NULL ones included, and then
// each pair is written, all in one transaction, so any failure keeps the old links. For example,
// {(501, 7), (502, 9)} leaves note 7 on object 501, note 9 on object 502, and every other note at
// 0.
bool TNoteStore::setObjectIds(const std::vector<std::pair<int, int>>& ObjectNotes) {
    if (!begin()) {
        return false;
    }
    // One lookup by id per note placed: without an index each reads the whole table.
    ensureIdIndex();
    SqlQuery clear(*connection_);
    clear.setSql(
        QStringLiteral("UPDATE Zametka SET ID_object = 0 WHERE ID_object <> 0 OR ID_object IS NULL"));
    if (!exec(clear)) {
        rollback();
        return false;
    }
    // One statement prepared once for every note put on the map.
    QSqlQuery q(connection_->database());
    if (!q.prepare(QStringLiteral("UPDATE Zametka SET ID_object = ? WHERE ID = ?"))) {
        fail(q.lastError().text());
        rollback();
        return false;
    }
    for (const auto& [object, note] : ObjectNotes) {
        q.bindValue(0, object);
        q.bindValue(1, note);
        if (!q.exec()) {
            fail(q.lastError().text());
            // The statement is finished before the rollback, so it holds no open result when the
            // transaction ends.
            q.finish();
            rollback();
            return false;
        }
    }
    q.finish();
    return commit();
}
