// The Back/Forward records of the catalogue list.
#include "catalog/CatalogHistory.h"

#include "catalog/CatalogHost.h"
#include "catalog/FirmList.h"

// `List` is kept by reference, so AddTUR reads whatever firms the catalogue list holds at the
// moment of each record.
TCatalogHistory::TCatalogHistory(TCatalogHost& host, const TFirmList& List)
    : host_(host)
    , list_(List) {}

TUR* TCatalogHistory::AddTUR(std::uint8_t Kind, const QString& Param) {
    return History.Add(list_.firmIds(), Kind, Param, CurrentTUR);
}

void TCatalogHistory::RecordCatalogHistory(std::uint8_t Kind, const QString& Param) {
    // The new record goes after CurrentTUR and then becomes current itself, so the next list is
    // recorded after this one.
    CurrentTUR = AddTUR(Kind, Param);
    ShownListIsCurrent = true;
    // The first recorded list only sets HistoryStarted; from the second on, Back is enabled and
    // Forward disabled.
    if (HistoryStarted) {
        host_.enableHistoryButtons(true, false);
    }
    HistoryStarted = true;
}

void TCatalogHistory::Clear() {
    CurrentTUR = nullptr;
    History.Clear();
    HistoryStarted = false;
    ShownListIsCurrent = false;
    host_.enableHistoryButtons(false, false);
}
