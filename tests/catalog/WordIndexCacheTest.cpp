// The word index kept between loads: a valid kept file gives the same hits as a build, and a
// stale, damaged or foreign one is built again with the hits of a fresh build.
#include "SearchFixture.h"

#include "catalog/WordIndexCache.h"
#include "catalog/WordIndexFile.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

// One catalogue row: freshHits joins Keywords and DopInfo into a document's text and passes Idf as
// its id, and fill writes the row as "Keywords|DopInfo|Idf".
struct TFirm {
    const char* Keywords;
    const char* DopInfo;
    int Idf;
};

// Firm 12 has no DopInfo and firm 16 has no Keywords, so both sides of the join in freshHits are
// exercised.
const std::vector<TFirm> kFirms = {
    {"Продажа автомобилей", "шины, диски", 11},  {"Ремонт обуви", "", 12},
    {"Мебель на заказ", "кухни и шкафы", 13},    {"Товары для дома и сада", "семена", 14},
    {"Автомобильные шины", "шиномонтаж", 15},    {"", "окна двери стекло", 16},
    {"Изготовление ключей", "ремонт часов", 17}, {"Квелтоскопы", "квелтоскоп", 18},
};

// Sets a file's modification time.
void setModified(const QString& path, const QDateTime& time) {
    // setFileTime needs an open file; a failed ASSERT here only returns from this helper, not from
    // the test.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
}

// hits() runs each query with AND and then OR, so it returns 20 lists and expected[0] is
// "автомобиль" with AND.
const std::vector<const char*> kQueries = {"автомобиль", "шины",   "ремонт", "дома сад",   "окно",
                                           "ключи",      "стекла", "мебели", "квелтоскоп", "часы"};

class WordIndexCache : public SearchTest {
protected:
    void SetUp() override {
        SearchTest::SetUp();
        // The placeholder bytes never match a row list, so the first fill always writes the real
        // rows.
        catalogue = dir.filePath(QStringLiteral("Город.dat"));
        writeCatalogue("catalogue");
        // The kept file's name depends on the catalogue's path as well as the folder: another path
        // gets another name.
        cacheFile = TWordIndexCache::FileFor(dir.path() + u'/', catalogue);
    }

    void writeCatalogue(const QByteArray& bytes) {
        QFile f(catalogue);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Fills the index as the loader does, from a catalogue file that holds the firms: it is
    // written again only when they change.
    TWordIndexCache::TSource fill(const std::vector<TFirm>& firms = kFirms, qint64 settleMs = 0) {
        QByteArray bytes;
        for (const TFirm& f : firms) {
            bytes += QByteArray(f.Keywords) + '|' + f.DopInfo + '|' + QByteArray::number(f.Idf) + '\n';
        }
        QFile current(catalogue);
        // Writing only on a difference keeps the modification stamp of an unchanged catalogue,
        // which is what lets a later fill return Unchanged.
        if (!current.open(QIODevice::ReadOnly) || current.readAll() != bytes) {
            current.close();
            writeCatalogue(bytes);
        }
        TWordIndexCache cache(cacheFile, catalogue, settleMs);
        // When the kept index is accepted, no rows are read; otherwise every row is fed and Fill
        // decides between Built and Saved.
        if (cache.FillUnchanged(engine)) {
            return TWordIndexCache::TSource::Unchanged;
        }
        for (const TFirm& f : firms) {
            cache.AddRow(QString::fromUtf8(f.Keywords), QString::fromUtf8(f.DopInfo), f.Idf);
        }
        return cache.Fill(engine);
    }

    // The hits of every query, one list per query.
    std::vector<std::vector<TSearchHit>> hits() {
        std::vector<std::vector<TSearchHit>> out;
        for (const char* q : kQueries) {
            for (const char* op : {"AND", "OR"}) {
                engine.Search(QString::fromUtf8(q), QString::fromLatin1(op));
                out.push_back(hitsOf(engine));
            }
        }
        return out;
    }

    // The hits of an index built straight from the firms, as the loader always did.
    std::vector<std::vector<TSearchHit>> freshHits(const std::vector<TFirm>& firms = kFirms) {
        // This replaces whatever the engine holds; each firm becomes document n, with DopInfo
        // appended after a space only when it is not empty.
        engine.ClearDocuments();
        for (std::size_t n = 0; n < firms.size(); ++n) {
            QString text = QString::fromUtf8(firms[n].Keywords);
            if (*firms[n].DopInfo) {
                text += u' ' + QString::fromUtf8(firms[n].DopInfo);
            }
            engine.AddDocument(text, int(n), firms[n].Idf);
        }
        return hits();
    }

    QByteArray kept() const {
        QFile f(cacheFile);
        // A missing file reads as empty, which the tests use to tell that nothing was kept.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void keep(const QByteArray& bytes) const {
        QFile f(cacheFile);
        // Truncate, so a damaged file shorter than the good one leaves none of the good bytes
        // behind.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    QTemporaryDir dir;
    QString catalogue;
    QString cacheFile;
};

TEST_F(WordIndexCache, AValidKeptIndexGivesTheHitsOfABuild) {
    const auto expected = freshHits();
    ASSERT_FALSE(expected[0].empty());
    EXPECT_EQ(fill(), TWordIndexCache::TSource::Built);
    EXPECT_EQ(hits(), expected);
    const QByteArray first = kept();
    ASSERT_FALSE(first.isEmpty());

    // Cleared first, so the hits below can only come from the kept file.
    engine.ClearDocuments();
    EXPECT_EQ(fill(), TWordIndexCache::TSource::Unchanged);
    EXPECT_EQ(hits(), expected);
    EXPECT_EQ(engine.Documents().size(), kFirms.size());
    // The kept index holds word forms: the second word of firm 11, "автомобилей", reads back as
    // "автомобиль".
    EXPECT_EQ(engine.WordText(engine.Documents()[0].Words[1]), QStringLiteral("автомобиль"));
    // Reading the kept index leaves the file as it was.
    EXPECT_EQ(kept(), first);
}

TEST_F(WordIndexCache, ChangedRowsBuildAgainAndATouchedCatalogueIsReadRowByRow) {
    ASSERT_EQ(fill(), TWordIndexCache::TSource::Built);
    std::vector<TFirm> changed = kFirms;
    // Changing one firm's keywords is enough for the rows to differ.
    changed[1].Keywords = "Ремонт одежды";
    const auto expected = freshHits(changed);
    EXPECT_EQ(fill(changed), TWordIndexCache::TSource::Built);
    EXPECT_EQ(hits(), expected);
    EXPECT_EQ(fill(changed), TWordIndexCache::TSource::Unchanged);
    EXPECT_EQ(hits(), expected);

    // Only the id changes, yet the index is built again: the id counts in the comparison of rows.
    changed[1].Idf = 99;
    EXPECT_EQ(fill(changed), TWordIndexCache::TSource::Built);
    EXPECT_EQ(hits(), freshHits(changed));

    // Touched, not changed: the rows hash the same, and the new stamp spares the next load them.
    setModified(catalogue, QDateTime::currentDateTime().addSecs(-3600));
    // The stamp no longer matches but the rows do, so nothing is rebuilt and the new stamp is
    // saved; hence Unchanged on the next load.
    EXPECT_EQ(fill(changed), TWordIndexCache::TSource::Saved);
    EXPECT_EQ(hits(), freshHits(changed));
    EXPECT_EQ(fill(changed), TWordIndexCache::TSource::Unchanged);
    EXPECT_EQ(hits(), freshHits(changed));
}

TEST_F(WordIndexCache, AFreshOrLoggedCatalogueIsReadRowByRow) {
    // A catalogue written just now may be written again within the same tick of the clock.
    ASSERT_EQ(fill(kFirms, TWordIndexCache::kSettleMs), TWordIndexCache::TSource::Built);
    // With the settle time, a catalogue this new is read row by row even though its stamp is
    // unchanged.
    EXPECT_EQ(fill(kFirms, TWordIndexCache::kSettleMs), TWordIndexCache::TSource::Saved);
    EXPECT_EQ(fill(kFirms, 0), TWordIndexCache::TSource::Saved);
    // Unchanged comes back only after a load with no settle time has stored the stamp.
    EXPECT_EQ(fill(kFirms, 0), TWordIndexCache::TSource::Unchanged);
    // Changes in a write-ahead log leave the catalogue file's stamp as it was.
    QFile wal(catalogue + QStringLiteral("-wal"));
    // Any file beside the catalogue with the -wal suffix forces the rows to be read.
    ASSERT_TRUE(wal.open(QIODevice::WriteOnly));
    wal.write("log");
    wal.close();
    EXPECT_EQ(fill(kFirms, 0), TWordIndexCache::TSource::Saved);
    EXPECT_EQ(hits(), freshHits());
}

// Name is what gtest prints for the case; Apply turns the good kept bytes into damaged ones.
struct TDamage {
    const char* Name;
    std::function<QByteArray(QByteArray)> Apply;
};

void PrintTo(const TDamage& d, std::ostream* os) {
    *os << d.Name;
}

QByteArray flipped(QByteArray bytes, qsizetype at, char mask) {
    // The caller must pass an offset inside the array.
    bytes[at] = char(bytes[at] ^ mask);
    return bytes;
}

// A file whose checksum fits again after `edit`, so that the fields behind it are what fails.
QByteArray resealed(QByteArray bytes, const std::function<void(QByteArray&)>& edit) {
    // The last 20 bytes hold the checksum: they are dropped, the body is edited and a checksum of
    // the edited body is appended.
    bytes.chop(20);
    edit(bytes);
    return bytes + WordIndexFile::checksum(bytes);
}

// Each TDamage case runs the test below on a fresh fixture.
class WordIndexDamage : public WordIndexCache, public ::testing::WithParamInterface<TDamage> {};

TEST_P(WordIndexDamage, IsBuiltAgainWithTheHitsOfAFreshBuild) {
    const auto expected = freshHits();
    ASSERT_EQ(fill(), TWordIndexCache::TSource::Built);
    const QByteArray good = kept();
    keep(GetParam().Apply(good));
    engine.ClearDocuments();
    EXPECT_EQ(fill(), TWordIndexCache::TSource::Built);
    EXPECT_EQ(hits(), expected);
    // The rebuild keeps a good file again.
    EXPECT_EQ(kept(), good);
}

// The first nine cases break the length, magic or checksum; the last four resealed ones pass the
// checksum and must be refused on the field they change, their offsets counted from the end of the
// body.
INSTANTIATE_TEST_SUITE_P(
    Files, WordIndexDamage,
    ::testing::Values(
        TDamage{"empty", [](QByteArray) { return QByteArray(); }},
        TDamage{"magic only", [](QByteArray) { return QByteArray("QWIX"); }},
        TDamage{"truncated to half", [](QByteArray b) { return b.left(b.size() / 2); }},
        TDamage{"last byte gone", [](QByteArray b) { return b.left(b.size() - 1); }},
        TDamage{"a byte more", [](QByteArray b) { return b + 'x'; }},
        TDamage{"flipped in the key", [](QByteArray b) { return flipped(b, 9, 0x01); }},
        TDamage{"flipped in a form", [](QByteArray b) { return flipped(b, b.size() / 3, 0x20); }},
        TDamage{"flipped in the words", [](QByteArray b) { return flipped(b, b.size() - 30, 0x04); }},
        TDamage{"flipped checksum", [](QByteArray b) { return flipped(b, b.size() - 1, char(0x80)); }},
        TDamage{"another version",
                [](QByteArray b) {
                    // Byte 4, just after the four-byte magic, holds the version here.
                    return resealed(b, [](QByteArray& x) { x[4] = char(WordIndexFile::kVersion + 1); });
                }},
        TDamage{
            "a form id beyond the forms",
            [](QByteArray b) { return resealed(b, [](QByteArray& x) { x[x.size() - 4] = char(0x7f); }); }},
        TDamage{"a position of zero",
                [](QByteArray b) {
                    return resealed(b,
                                    [](QByteArray& x) { x.replace(x.size() - 8, 4, QByteArray(4, '\0')); });
                }},
        TDamage{"a huge word count",
                [](QByteArray b) {
                    return resealed(
                        b, [](QByteArray& x) { x.replace(x.size() - 12 - 8, 4, QByteArray(4, '\xff')); });
                }},
        TDamage{"not ours", [](QByteArray b) { return QByteArray(b.size(), 'z'); }}));

TEST_F(WordIndexCache, AForeignIndexIsBuiltAgain) {
    // The index of another catalogue's rows, under this catalogue's file name.
    const std::vector<TFirm> other = {{"Автомобильные шины", "", 11}, {"Продажа мебели", "", 12}};
    // A kept index for other rows must not be taken for this catalogue's.
    ASSERT_EQ(fill(other), TWordIndexCache::TSource::Built);
    const auto expected = freshHits();
    EXPECT_EQ(fill(), TWordIndexCache::TSource::Built);
    EXPECT_EQ(hits(), expected);

    // The same rows from a catalogue elsewhere: its stamp is another, its rows give the same hits.
    const QString elsewhere = dir.filePath(QStringLiteral("other.dat"));
    ASSERT_TRUE(QFile::copy(catalogue, elsewhere));
    // FileFor would give the copy its own kept file, so `moved` is pointed at this catalogue's
    // kept file by hand.
    EXPECT_NE(TWordIndexCache::FileFor(dir.path() + u'/', elsewhere), cacheFile);
    setModified(elsewhere, QDateTime::currentDateTime().addSecs(-60));
    TWordIndexCache moved(cacheFile, elsewhere, 0);
    EXPECT_FALSE(moved.FillUnchanged(engine));
    for (const TFirm& f : kFirms) {
        moved.AddRow(QString::fromUtf8(f.Keywords), QString::fromUtf8(f.DopInfo), f.Idf);
    }
    // The stamp differs but the rows hash the same, so the kept index is saved again, not rebuilt.
    EXPECT_EQ(moved.Fill(engine), TWordIndexCache::TSource::Saved);
    EXPECT_EQ(hits(), expected);
}

TEST_F(WordIndexCache, NoFileNameMeansNothingKept) {
    // An empty file name disables keeping: FillUnchanged always fails and every Fill is Built.
    TWordIndexCache cache(QString(), catalogue, 0);
    EXPECT_FALSE(cache.FillUnchanged(engine));
    cache.AddRow(QStringLiteral("шины"), QString(), 1);
    EXPECT_EQ(cache.Fill(engine), TWordIndexCache::TSource::Built);
    EXPECT_EQ(cache.Fill(engine), TWordIndexCache::TSource::Built);
    // The word form matches, so "шина" finds the one document added with "шины".
    EXPECT_EQ(find("шина"), std::vector<int>{0});
}

TEST_F(WordIndexCache, LoadIndexRefusesFormsItDoesNotHold) {
    index({"Ремонт обуви"});
    TWordIndexData data = engine.IndexData();
    ASSERT_EQ(data.Documents.size(), 1u);
    // One past the last form, then a negative one: both are out of range.
    data.Documents[0].Words[0].Form = int(data.Forms.size());
    EXPECT_FALSE(engine.LoadIndex(data));
    data.Documents[0].Words[0].Form = -1;
    // A refused load leaves the engine's index as it was.
    EXPECT_FALSE(engine.LoadIndex(data));
    // Nothing changed.
    EXPECT_EQ(find("обувь"), std::vector<int>{0});
}

} // namespace
