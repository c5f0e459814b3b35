// The notes and their groups in the module's user database: every statement the notes page runs,
// with user text as bound parameters, changes that belong together in one transaction, and the
// database's text of a failure kept for the caller to show.
#pragma once

#include "mapui/NoteExchangeFile.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

class SqlConnection;
class SqlQuery;

struct TNoteGroup {
    int Id = 0;
    QString Name;
    bool Hidden = false; // Filter = 1
};

struct TNote {
    int Id = 0;
    int GroupId = 0;
    int ObjectId = 0; // the map object that shows it; 0 when it is not on the map
    int X = 0;
    int Y = 0;
    QString Title;
    QString Text;
    QString Image; // an icon name of the note library
    int Scale = 0; // 1: a scalable picture, else a marker
    bool scalable() const { return Scale == 1; }
};

struct TNoteImportOutcome {
    bool Ok = false;  // false: nothing was kept, errorString() or the flags below say why
    int Inserted = 0; // notes inserted
};

// Why the last call of the store failed, beyond the database's own text.
enum class TNoteFailure {
    None,
    Database,     // a statement failed; errorString() holds the database's text
    IdsExhausted, // the next id would pass the largest id the tables hold
    TextTooLong,  // a note's text is longer than kLargestText
};

class TNoteStore {
public:
    // Works on the user database's connection; null gives failures only.
    explicit TNoteStore(SqlConnection* Connection);

    // A note's text is refused above this many characters: a note is a few lines, and each is
    // held by the database, the lists and the edit panel at once.
    static constexpr qsizetype kLargestText = 100'000;
    // The largest id of a note or group.
    static constexpr qint64 kLargestId = 2147483647;

    // Why the last call failed.
    const QString& errorString() const { return error_; }
    TNoteFailure failure() const { return failure_; }

    // ---- Groups ----
    // By name; empty on failure.
    std::vector<TNoteGroup> groups();
    // The group of that name, case ignored (Cyrillic too).
    std::optional<int> groupIdByName(const QString& Name);
    std::optional<QString> groupName(int Id);
    // A new group with the next id, shown; its id.
    std::optional<int> addGroup(const QString& Name);
    bool setGroupHidden(int Id, bool Hidden);
    bool setAllGroupsHidden(bool Hidden);
    // The group and its notes, both or neither.
    bool deleteGroup(int Id);

    // ---- Notes ----
    // The notes of the shown groups, in note order.
    std::optional<std::vector<TNote>> visibleNotes();
    std::optional<std::vector<TNote>> notesOfGroup(int GroupId);
    std::optional<TNote> note(int Id);
    std::optional<TNote> noteOfObject(int ObjectId);
    // The map objects the notes name (ID_object other than 0).
    std::vector<int> objectIds();
    // Inserts the note with the next id (its Id is set); false on failure.
    bool insertNote(TNote& Note);
    // Group, title, text, icon and scale of the note; id, object and place stay.
    bool updateNote(const TNote& Note);
    bool deleteNote(int Id);
    bool moveNote(int Id, int X, int Y);
    // Every note that is not listed loses its map object; the listed ones (object id, note id) get
    // theirs, in one transaction.
    bool setObjectIds(const std::vector<std::pair<int, int>>& ObjectNotes);

    // ---- The exchange file (NoteStoreExchange.cpp) ----
    // Every note with its group, by group id and then by note id; nullopt on failure.
    std::optional<std::vector<TNoteExchangeBlock>> exchangeBlocks();
    // Inserts the blocks in their order, in one transaction, all or none: a group is found by its
    // trimmed name or made with the file's id plus the largest group id; a note gets the largest
    // note id before the import plus its count among the notes inserted. With SkipPresent a note
    // whose group, place, title, text and icon are those of a note there before the import is
    // left out.
    TNoteImportOutcome importBlocks(const std::vector<TNoteExchangeBlock>& Blocks, bool SkipPresent);

private:
    // Named in every insert, in the order of the stored schema.
    static inline const QString kColumns =
        QStringLiteral("ID, ID_group, ID_object, X, Y, Title, Text, Image, Scale");

    bool exec(SqlQuery& Query);
    // Our own index on the note ids, made when the module has none; without it (a database that
    // cannot take it) every statement still works, a lookup by id reads the whole table.
    void ensureIdIndex();
    bool select(SqlQuery& Query);
    bool fail(const QString& Error, TNoteFailure Failure = TNoteFailure::Database);
    std::optional<qint64> largestId(const QString& Table);
    // The largest id plus Offset when the tables can hold it; else nullopt, failed as exhausted.
    std::optional<int> idAfter(qint64 Largest, qint64 Offset);
    std::optional<int> nextId(const QString& Table);
    bool textFits(const QString& Text);
    // The group of that name; 0 when there is none, nullopt on failure.
    std::optional<int> findGroup(const QString& Name);
    std::optional<std::vector<QString>> presentKeys();
    bool insertGroup(int Id, const QString& Name, int Filter);
    bool insertNoteAs(int Id, const TNote& Note);
    std::optional<std::vector<TNote>> readNotes(SqlQuery& Query);
    bool begin();
    bool commit();
    void rollback();

    SqlConnection* connection_;
    QString error_;
    TNoteFailure failure_ = TNoteFailure::None;
};
