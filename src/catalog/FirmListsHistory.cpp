// Back and Forward of the catalogue list: a history record is shown again from its firm ids.
#include "catalog/FirmLists.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogHost.h"
#include "catalog/DataModule.h"
#include "catalog/FirmList.h"

namespace {

std::vector<int> recordIds(const TUR& record) {
    std::vector<int> ids;
    for (const QString& part : record.IdList.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (ok) {
            ids.push_back(id);
        }
    }
    return ids;
}

} // namespace

bool TFirmLists::openFirmQuery(SqlQuery& query) {
    if (!query.open()) {
        host_.reportDatabaseError(QStringLiteral("не удалось вернуть прежний список фирм"),
                                  query.errorString());
        return false;
    }
    if (!query.isEmpty()) {
        CreateSPFirm(*CatalogTable, nullptr, false);
    }
    return true;
}

void TFirmLists::replayRecord(const TUR& Record) {
    LastListedObjectId = -1;
    StartList(*CatalogTable, RichView_Catalog);
    SpAdressOnMapCatalog.clear();
    setFirmCount(0);
    const std::vector<int> ids = recordIds(Record);
    if (!ids.empty() && host_.dataModule()) {
        SqlQuery& query = host_.dataModule()->Query_Firm;
        const TCatalogData data = catalogData();
        if (Record.Kind == TResultHistory::kRubricList) {
            // The placed firms of the rubric first, as the list was first shown.
            data.prepareRubricPlaced(query, Record.Param.toInt());
            if (openFirmQuery(query)) {
                data.prepareRubricOthers(query, Record.Param.toInt());
                openFirmQuery(query);
            }
        } else {
            data.prepareFirms(query, ids);
            openFirmQuery(query);
        }
    }
    FinishList(*CatalogTable, RichView_Catalog);
}

void TFirmLists::Button_UndoClick() {
    TCatalogHistory& history = CatalogHistory;
    TUR* current = history.CurrentTUR;
    if (!current) {
        return;
    }
    // A list that recorded nothing (a search that found nothing) goes back to the current record
    // itself; the list of the current record goes back to the one before it.
    if (CatalogTable->firmIds() == recordIds(*current) && current->Prev) {
        current = current->Prev;
        history.CurrentTUR = current;
    }
    replayRecord(*current);
    host_.enableHistoryButtons(current->Prev != nullptr, current->Next != nullptr);
}

void TFirmLists::Button_RedoClick() {
    TCatalogHistory& history = CatalogHistory;
    if (!history.CurrentTUR || !history.CurrentTUR->Next) {
        return;
    }
    history.CurrentTUR = history.CurrentTUR->Next;
    replayRecord(*history.CurrentTUR);
    host_.enableHistoryButtons(true, history.CurrentTUR->Next != nullptr);
}
