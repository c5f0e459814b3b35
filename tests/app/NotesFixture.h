// The main window over the small module with the note library and the module's marker library
// loaded, and what the notes tests read and write of the user database and the map.
#pragma once

#include "MapWindowFixture.h"

#include "map/QobIcon.h"
#include "mapui/NotesPage.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

class Notes : public MapWindow {
protected:
    void SetUp() override {
        MapWindow::SetUp();
        ASSERT_TRUE(form->QobIcon1->LoadLibrary(QStringLiteral(QUELTO_PROGRAM_DIR "/DataA/Красноярск.dll")));
        ASSERT_TRUE(form->QobIcon1->LoadLibrary(QStringLiteral(QUELTO_PROGRAM_DIR "/Libzam.dll")));
    }
    SqlConnection& user() { return *module.Data.QueryZametkaMap.connection(); }
    TNotesPage& page() { return form->notesPage(); }
    void addGroup(int id, const QString& name, int filter) {
        CatalogFixture::exec(user(), "INSERT INTO Group_zametka (ID, Name, Filter) VALUES (:a, :b, :c)",
                             {id, name, filter});
    }
    void addNote(int id, int group, int object, int x, int y, const QString& title, const QString& image,
                 int scale = 0) {
        CatalogFixture::exec(user(),
                             "INSERT INTO Zametka (ID, ID_group, ID_object, X, Y, Title, Text, Image, Scale) "
                             "VALUES (:a, :b, :c, :d, :e, :f, :g, :h, :i)",
                             {id, group, object, x, y, title, QStringLiteral("текст"), image, scale});
    }
    int dbInt(const QString& sql) {
        SqlQuery q(user());
        q.setSql(sql);
        EXPECT_TRUE(q.open()) << q.errorString().toStdString();
        return q.eof() ? -1 : q.fieldAt(0).asInteger();
    }
    QString dbText(const QString& sql) {
        SqlQuery q(user());
        q.setSql(sql);
        EXPECT_TRUE(q.open()) << q.errorString().toStdString();
        return q.eof() ? QString() : q.fieldAt(0).asString();
    }
    // The note objects on the map, by index (the map's own note object aside).
    std::vector<int> noteObjects() const {
        std::vector<int> out;
        for (int i = 0; i < form->Map->ObjectCount(); ++i) {
            const TQOBMapObjectMem& o = form->Map->Objects()[std::size_t(i)];
            if (o.Kind == MapKind::Note && o.ID != MapFixture::idOf(MapKind::Note)) {
                out.push_back(i);
            }
        }
        return out;
    }
    // The marker text (the note id) of each marker note on the map, by object id.
    std::map<int, QString> markers() const {
        std::map<int, QString> out;
        for (const int i : noteObjects()) {
            const TQOBMapObjectMem& o = form->Map->Objects()[std::size_t(i)];
            TQOBMapZametka z;
            if (form->Map->GetObjectZametka(o, z)) {
                out[o.ID] = z.Text;
            }
        }
        return out;
    }
    int nextObjectId() {
        form->Map->AppendObject();
        const int id = form->Map->CurrentObject.ID;
        form->Map->EditActive = false;
        return id;
    }
};
