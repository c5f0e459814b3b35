// The Back/Forward records of the catalogue list: every list filled becomes a record of its firms
// after the current one, and the window's Back button is enabled from the second record on.
#pragma once

#include "catalog/ResultHistory.h"

#include <QString>

#include <cstdint>

class TCatalogHost;
class TFirmList;

class TCatalogHistory {
public:
    // `List` is the catalogue list whose firms the records hold.
    TCatalogHistory(TCatalogHost& host, const TFirmList& List);

    TResultHistory History;
    TUR* CurrentTUR = nullptr;
    bool HistoryStarted = false;
    // The list shown is the current record's own (recorded or shown again from it), even when it
    // is empty; a list that added no record (a search that found nothing) clears it.
    bool ShownListIsCurrent = false;

    // A record of the catalogue list's firms after the current one.
    TUR* AddTUR(std::uint8_t Kind, const QString& Param);
    // The rule every catalogue list follows once filled: a record, and Back enabled from the
    // second record on.
    void RecordCatalogHistory(std::uint8_t Kind, const QString& Param);
    // No records and Back and Forward disabled: the next list starts the history afresh.
    void Clear();

private:
    TCatalogHost& host_;
    const TFirmList& list_;
};
