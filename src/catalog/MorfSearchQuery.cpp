// Searching the word index: which documents hold the query words, in document order, each with
// the position of its last word that matched.
#include "catalog/MorfSearch.h"

#include <algorithm>

void SearchEngine::Search(const QString& Query, const QString& Operator) {
    results_.clear();
    foundCount_ = 0;
    const std::vector<TWordEntry> query = ParseText(Query, TParseMode::Query);
    // Only as many words as there are query flags take part; the rest are left out.
    const int words = std::min(static_cast<int>(query.size()), kQueryFlags);
    if (words == 0) {
        return;
    }
    // Each indexed form with the flags of every query word that has it: a document word sets the
    // flag of each query word it shares a form with, so "стол столы" with AND finds "стол".
    std::vector<std::pair<int, std::uint32_t>> wanted;
    for (int j = 0; j < words; ++j) {
        for (const QByteArray& form : query[static_cast<std::size_t>(j)].Forms) {
            const auto id = formIds_.constFind(form);
            if (id == formIds_.cend()) {
                continue;
            }
            const auto it =
                std::find_if(wanted.begin(), wanted.end(), [&](const auto& w) { return w.first == *id; });
            if (it == wanted.end()) {
                wanted.emplace_back(*id, 1u << j);
            } else {
                it->second |= 1u << j;
            }
        }
    }
    if (wanted.empty()) {
        return;
    }
    std::vector<std::uint32_t> flags(documents_.size(), 0);
    std::vector<int> lastMatch(documents_.size(), 0);
    for (const auto& [form, mask] : wanted) {
        for (const TPosting& p : postings_[static_cast<std::size_t>(form)]) {
            flags[p.Document] |= mask;
            lastMatch[p.Document] = std::max(lastMatch[p.Document], p.Position);
        }
    }
    const bool all = Operator.compare(QLatin1String("AND"), Qt::CaseInsensitive) == 0;
    const std::uint32_t every = (1u << words) - 1;
    for (std::size_t d = 0; d < documents_.size(); ++d) {
        if (all ? flags[d] == every : flags[d] != 0) {
            results_.push_back({documents_[d].RecordNo, documents_[d].IDF, lastMatch[d]});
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
