// The load screen's word index: built from the catalogue, or read back from the kept file, on a
// thread of its own while the map and the other steps load; the index step waits for it.
#include "app/FormLoad.h"

#include "catalog/ModuleSession.h"
#include "catalog/MorfSearch.h"
#include "catalog/WordIndexCache.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

namespace {

// Everything the thread needs, copied: it touches nothing of the window.
void buildWordIndex(SearchEngine& index, const QString& catalogue, const QString& cacheFile) {
    TWordIndexCache cache(cacheFile, catalogue);
    if (cache.FillUnchanged(index)) {
        return;
    }
    // A connection of the thread's own: the load's connection stays with the window.
    SqlConnection db;
    db.setConnectionString(QString(), catalogue);
    db.setReadOnly(true);
    if (!db.open()) {
        throw TLoadDatabaseError(db.errorString());
    }
    SqlQuery q(db);
    // Only the columns the index reads: the firms' pictures stay in the database.
    q.setSql(QStringLiteral("SELECT IDF, keywords, DopInfo FROM baseFirm"));
    q.setForwardOnly(true);
    if (!q.open()) {
        throw TLoadDatabaseError(q.errorString());
    }
    for (; !q.eof(); q.next()) {
        cache.AddRow(q.fieldByName(u"keywords").asString(), q.fieldByName(u"DopInfo").asString(),
                     q.fieldByName(u"IDF").asInteger());
    }
    q.close();
    cache.Fill(index);
}

} // namespace

void TFormLoad::startWordIndex() {
    dropWordIndexBuild();
    SearchEngine* index = session_.WordSearch.get();
    if (!index) {
        return;
    }
    // The index is kept in the user's folder between loads; without that folder it is only built.
    const QString catalogue = loaded_.Module.CatalogueFile();
    const QString cacheFile =
        folders_.User.isEmpty()
            ? QString()
            : TWordIndexCache::FileFor(folders_.User + QStringLiteral("wordindex/"), catalogue);
    // Nothing reads the index until its step: the load is modal, and a failed or cancelled load
    // waits for the thread before it empties the index.
    wordIndexBuild_ = std::async(
        std::launch::async, [index, catalogue, cacheFile] { buildWordIndex(*index, catalogue, cacheFile); });
}

void TFormLoad::stepWordIndex() {
    if (wordIndexBuild_.valid()) {
        // A failure of the thread fails this step.
        wordIndexBuild_.get();
    }
}

void TFormLoad::dropWordIndexBuild() {
    if (!wordIndexBuild_.valid()) {
        return;
    }
    try {
        wordIndexBuild_.get();
    } catch (const std::exception&) {
        // The load that wanted the index is gone; so is what the thread had to say.
    }
}
