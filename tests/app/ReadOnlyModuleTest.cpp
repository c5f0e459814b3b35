// A module in a folder that cannot be written still opens and lists its firms: the marks the
// load would write into the catalogue are kept for the run, and the exit names them.
#include "DemoWindow.h"
#include "ModuleFixture.h"

#include "catalog/FirmList.h"
#include "catalog/FirmLists.h"
#include "platform/WriteAccess.h"

#include <QCryptographicHash>

namespace {

QByteArray digest(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1)
                                       : QByteArray();
}

// Makes a folder and its files read-only, and writable again when it goes.
class TReadOnlyFolder {
public:
    explicit TReadOnlyFolder(const QString& folder)
        : dir_(folder) {
        for (const QString& f : dir_.entryList(QDir::Files)) {
            QFile::setPermissions(dir_.filePath(f), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    }
    ~TReadOnlyFolder() {
        QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const QString& f : dir_.entryList(QDir::Files)) {
            QFile::setPermissions(dir_.filePath(f), QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    TReadOnlyFolder(const TReadOnlyFolder&) = delete;
    TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;

private:
    QDir dir_;
};

bool hasOwnDescriptionMark(const TFirmListRow& row) {
    for (const TRichParagraph& p : row.Content.paragraphs()) {
        for (const TRichItem& item : p.Items) {
            if (item.ItemKind == TRichItem::Kind::Image && item.Image == TListImage::OwnDescription) {
                return true;
            }
        }
    }
    return false;
}

class ReadOnlyModule : public DemoWindow {};

TEST_F(ReadOnlyModule, OpensListsFirmsWithTheirMarksAndTheExitNamesWhatWasKeptInMemory) {
    const QString base = main.ProgramDir + "DataA/" + kCity;
    // The first firm has an own description, and the catalogue does not carry its mark yet.
    int idf = 0;
    {
        SqlConnection conn;
        conn.setConnectionString("Data Source=" + base + ".dat", base + ".dat");
        ASSERT_TRUE(conn.open());
        SqlQuery q(conn);
        q.setSql("SELECT min(IDF) FROM baseFirm");
        ASSERT_TRUE(q.open());
        idf = q.fieldAt(0).asInteger();
    }
    ASSERT_GT(idf, 0);
    ModuleFixture::Exec(base + ".dat", {QString("UPDATE baseFirm SET MyOpis = NULL")});
    ModuleFixture::Exec(base + ".udb",
                        {QString("INSERT INTO baseOpis (IDF, MyOpis) VALUES (%1, 'Хорошая')").arg(idf)});
    const QByteArray before = digest(base + ".dat");

    const TReadOnlyFolder readOnly(main.ProgramDir + "DataA");
    // The administrator writes whatever the modes say: the folder then counts as read-only
    // through the data module's own question, as a read-only medium would answer it.
    if (WriteAccess::canWriteFile(base + ".dat")) {
        data.CanWriteFile = [](const QString&) { return false; };
    }
    ASSERT_TRUE(runLoad(kCity, TModuleKind::City)) << messages.join('\n').toStdString();
    EXPECT_TRUE(data.ADOConnection1.isReadOnly());
    EXPECT_TRUE(data.QueryZametkaMap.connection()->isReadOnly());
    EXPECT_EQ(data.SessionOwnMarks, QSet<int>{idf});

    SqlQuery query(data.ADOConnection1);
    query.setSql(QString("SELECT * FROM baseFirm ORDER BY IDF LIMIT 5"));
    ASSERT_TRUE(query.open()) << query.errorString().toStdString();
    TFirmList& list = *main.FirmLists().CatalogTable;
    main.FirmLists().StartList(list, main.FirmLists().RichView_Catalog);
    main.FirmLists().CreateSPFirm(list, query, nullptr, false);
    query.close();
    ASSERT_EQ(list.count(), 5);
    EXPECT_EQ(list.row(0).FirmId, idf);
    EXPECT_TRUE(hasOwnDescriptionMark(list.row(0)));
    EXPECT_FALSE(hasOwnDescriptionMark(list.row(1)));
    EXPECT_EQ(digest(base + ".dat"), before);

    messages.clear();
    main.show();
    main.close();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Не удалось сохранить:")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(kCity + ".dat: отметки своих описаний фирм"))
        << messages[0].toStdString();
    EXPECT_EQ(digest(base + ".dat"), before);
}

} // namespace
