// The history chain of the catalogue list.
#include "catalog/ResultHistory.h"

#include <algorithm>

TUR* TResultHistory::Add(std::vector<int> ids, std::uint8_t kind, const QString& param, TUR* after) {
    auto record = std::make_unique<TUR>();
    record->IdList = std::move(ids);
    record->Kind = kind;
    record->Param = param;
    record->Prev = after;
    if (after) {
        dropAfter(after);
        after->Next = record.get();
    }
    records_.push_back(std::move(record));
    return records_.back().get();
}

void TResultHistory::dropAfter(TUR* record) {
    // The forward records can never be shown again.
    for (TUR* r = record->Next; r;) {
        TUR* next = r->Next;
        std::erase_if(records_, [r](const std::unique_ptr<TUR>& p) { return p.get() == r; });
        r = next;
    }
    record->Next = nullptr;
}
