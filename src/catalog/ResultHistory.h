// The Back/Forward history of the catalogue list: a chain of records, each holding the firm ids
// of a list shown, its kind (plain or rubric) and its parameter. Adding a record after the
// current one drops the records that followed it.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct TUR {
    std::vector<int> IdList; // the firm ids of the list, in its order
    std::uint8_t Kind = 0;   // 0 a plain list, 1 a rubric list
    QString Param;           // "0", or the rubric id
    TUR* Next = nullptr;
    TUR* Prev = nullptr;
};

class TResultHistory {
public:
    static constexpr std::uint8_t kPlainList = 0;
    static constexpr std::uint8_t kRubricList = 1;

    // A record of these ids linked after `after` (which becomes its previous record); the records
    // that followed `after` are dropped. The caller makes it the current record.
    TUR* Add(std::vector<int> ids, std::uint8_t kind, const QString& param, TUR* after);
    // Records kept, the dropped ones excluded.
    int size() const { return int(records_.size()); }
    // Drops every record (another module: its ids name other firms).
    void Clear() { records_.clear(); }

private:
    void dropAfter(TUR* record);
    std::vector<std::unique_ptr<TUR>> records_;
};
