// Searching the word index: which documents hold the query words, in document order, each with
// the position of its last word that matched. Only the documents of the query's forms are
// visited: AND intersects their lists, OR unites them.
#include "catalog/MorfSearch.h"

#include <algorithm>
#include <span>

namespace {

// The documents of two lists in document order, each once with the later of its positions.
template <typename P> void unite(std::span<const P> a, std::span<const P> b, std::vector<P>& out) {
    out.clear();
    out.reserve(a.size() + b.size());
    std::size_t i = 0;
    std::size_t k = 0;
    while (i < a.size() && k < b.size()) {
        if (a[i].Document < b[k].Document) {
            out.push_back(a[i++]);
        } else if (b[k].Document < a[i].Document) {
            out.push_back(b[k++]);
        } else {
            out.push_back({a[i].Document, std::max(a[i].Position, b[k].Position)});
            ++i;
            ++k;
        }
    }
    out.insert(out.end(), a.begin() + static_cast<std::ptrdiff_t>(i), a.end());
    out.insert(out.end(), b.begin() + static_cast<std::ptrdiff_t>(k), b.end());
}

// The documents of all lists, as `unite` gives them; a single list is used as it stands.
template <typename P>
std::span<const P> uniteAll(const std::vector<std::span<const P>>& lists, std::vector<P>& out,
                            std::vector<P>& scratch) {
    if (lists.size() == 1) {
        return lists.front();
    }
    out.clear();
    for (const std::span<const P> list : lists) {
        scratch.swap(out);
        unite(std::span<const P>(scratch), list, out);
    }
    return out;
}

// The first entry of `list` at or after `from` whose document is not before `document`: a
// galloping search, so that a long list is crossed in steps when a short one leads.
template <typename P> std::size_t seek(std::span<const P> list, std::size_t from, std::uint32_t document) {
    // Lists of about one length meet within a few steps.
    for (const std::size_t near = std::min(list.size(), from + 8); from < near; ++from) {
        if (list[from].Document >= document) {
            return from;
        }
    }
    std::size_t lo = from;
    std::size_t hi = from;
    std::size_t step = 1;
    while (hi < list.size() && list[hi].Document < document) {
        lo = hi + 1;
        hi = lo + step;
        step *= 2;
    }
    hi = std::min(hi, list.size());
    const auto at = std::lower_bound(list.begin() + static_cast<std::ptrdiff_t>(lo),
                                     list.begin() + static_cast<std::ptrdiff_t>(hi), document,
                                     [](const P& p, std::uint32_t d) { return p.Document < d; });
    return static_cast<std::size_t>(at - list.begin());
}

} // namespace

void SearchEngine::Search(const QString& Query, const QString& Operator) {
    results_.clear();
    foundCount_ = 0;
    const std::vector<TWordEntry> query = ParseText(Query, TParseMode::Query);
    // Only as many words as there are query flags take part; the rest are left out.
    const int words = std::min(static_cast<int>(query.size()), kQueryFlags);
    if (words == 0) {
        return;
    }
    // The document lists of each query word's indexed forms, each form once: a document word
    // counts for every query word that has its form, so "стол столы" with AND finds "стол".
    using TList = std::span<const TPosting>;
    std::vector<std::vector<TList>> wordLists(static_cast<std::size_t>(words));
    std::vector<TList> allLists;
    std::vector<int> seen;
    for (int j = 0; j < words; ++j) {
        std::vector<int> forms;
        for (const QByteArray& form : query[static_cast<std::size_t>(j)].Forms) {
            const auto id = formIds_.constFind(form);
            if (id == formIds_.cend() || std::find(forms.begin(), forms.end(), *id) != forms.end()) {
                continue;
            }
            forms.push_back(*id);
            const TList list(postings_[static_cast<std::size_t>(*id)]);
            wordLists[static_cast<std::size_t>(j)].push_back(list);
            if (std::find(seen.begin(), seen.end(), *id) == seen.end()) {
                seen.push_back(*id);
                allLists.push_back(list);
            }
        }
    }
    if (allLists.empty()) {
        return;
    }
    const auto hit = [this](const TPosting& p) {
        const auto& [recordNo, idf] = documentIds_[p.Document];
        results_.push_back({recordNo, idf, p.Position});
    };
    TPostings scratch;
    if (Operator.compare(QLatin1String("AND"), Qt::CaseInsensitive) != 0) {
        TPostings united;
        for (const TPosting& p : uniteAll(allLists, united, scratch)) {
            hit(p);
        }
        foundCount_ = static_cast<int>(results_.size());
        return;
    }
    // Every word's documents, the shortest list leading; a word with several forms has them
    // united first.
    std::vector<TPostings> united(static_cast<std::size_t>(words));
    std::vector<TList> lists;
    for (std::size_t j = 0; j < wordLists.size(); ++j) {
        if (wordLists[j].empty()) {
            return;
        }
        lists.push_back(uniteAll(wordLists[j], united[j], scratch));
    }
    std::sort(lists.begin(), lists.end(), [](TList a, TList b) { return a.size() < b.size(); });
    std::vector<std::size_t> at(lists.size(), 0);
    for (const TPosting& lead : lists.front()) {
        TPosting found = lead;
        bool everyWord = true;
        for (std::size_t k = 1; k < lists.size() && everyWord; ++k) {
            at[k] = seek(lists[k], at[k], lead.Document);
            if (at[k] == lists[k].size()) {
                foundCount_ = static_cast<int>(results_.size());
                return;
            }
            const TPosting& other = lists[k][at[k]];
            everyWord = other.Document == lead.Document;
            found.Position = std::max(found.Position, other.Position);
        }
        if (everyWord) {
            hit(found);
        }
    }
    foundCount_ = static_cast<int>(results_.size());
}

bool SearchEngine::GetResult(int Index, int& RecordNo, int& Position, int& Idf) const {
    if (Index < 0 || Index >= static_cast<int>(results_.size())) {
        return false;
    }
    const TSearchHit& hit = results_[static_cast<std::size_t>(Index)];
    RecordNo = hit.RecordNo;
    Position = hit.Position;
    Idf = hit.IDF;
    return true;
}
