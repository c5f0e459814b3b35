// Shared helpers of the word search tests: one engine on the built "zal.mcr" and hit lists.
#pragma once

#include "catalog/MorfSearch.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

inline void PrintTo(const TSearchHit& h, std::ostream* os) {
    *os << "{record " << h.RecordNo << ", idf " << h.IDF << ", at " << h.Position << "}";
}

// The hits of the last search as GetResult gives them.
inline std::vector<TSearchHit> hitsOf(const SearchEngine& engine) {
    std::vector<TSearchHit> out;
    for (int i = 0; i < engine.FoundCount(); ++i) {
        TSearchHit h;
        EXPECT_TRUE(engine.GetResult(i, h.RecordNo, h.Position, h.IDF));
        out.push_back(h);
    }
    return out;
}

inline std::vector<int> recordsOf(const SearchEngine& engine) {
    std::vector<int> out;
    for (const TSearchHit& h : hitsOf(engine)) {
        out.push_back(h.RecordNo);
    }
    return out;
}

// Loading the Hunspell dictionaries takes a while, so the tests share one engine.
class SearchTest : public ::testing::Test {
protected:
    static SearchEngine& sharedEngine() {
        static const std::unique_ptr<SearchEngine> engine =
            std::make_unique<SearchEngine>(QStringLiteral(QUELTO_MCR_FILE),
                                           [](const QString& text) { ADD_FAILURE() << text.toStdString(); });
        return *engine;
    }
    void SetUp() override { engine.ClearDocuments(); }

    // Indexes the texts as records 0, 1, ... with firm ids 1000, 1001, ...
    void index(const std::vector<const char*>& texts) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            engine.AddDocument(QString::fromUtf8(texts[i]), static_cast<int>(i), static_cast<int>(1000 + i));
        }
    }
    std::vector<int> find(const char* query, const char* op = "AND") {
        engine.Search(QString::fromUtf8(query), QString::fromLatin1(op));
        return recordsOf(engine);
    }

    SearchEngine& engine = sharedEngine();
};
