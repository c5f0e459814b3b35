// Back and Forward of the catalogue list: a history record is shown again from its firm ids.
#include "catalog/FirmLists.h"

#include "catalog/CatalogData.h"
#include "catalog/CatalogHost.h"
#include "catalog/DataModule.h"
#include "catalog/FirmList.h"
#include "catalog/ModuleSession.h"

#include <QSet>

bool TFirmLists::openFirmQuery(SqlQuery& query) {
    if (!query.open()) {
        host_.reportDatabaseError(QStringLiteral("не удалось вернуть прежний список фирм"),
                                  query.errorString());
        return false;
    }
    if (!query.isEmpty()) {
        CreateSPFirm(*CatalogTable, query, nullptr, false);
    }
    query.close();
    return true;
}

void TFirmLists::replayRecord(const TUR& Record) {
    LastListedObjectId = -1;
    StartList(*CatalogTable, RichView_Catalog);
    SpAdressOnMapCatalog.clear();
    setFirmCount(0);
    const std::vector<int>& ids = Record.IdList;
    if (!ids.empty() && session_.Data()) {
        SqlQuery& query = query_.on(*session_.Data());
        const TCatalogData data = catalogData();
        if (Record.Kind == TResultHistory::kRubricList) {
            // The rubric's placed firms of the record first, as the list was first shown, then the
            // record's other firms by name.
            data.prepareRubricPlacedAmong(query, Record.Param.toInt(), ids);
            if (openFirmQuery(query)) {
                const std::vector<int> placedIds = CatalogTable->firmIds();
                const QSet<int> placed(placedIds.begin(), placedIds.end());
                std::vector<int> others;
                for (const int id : ids) {
                    if (!placed.contains(id)) {
                        others.push_back(id);
                    }
                }
                if (!others.empty()) {
                    data.prepareFirms(query, others);
                    openFirmQuery(query);
                }
            }
        } else {
            data.prepareFirms(query, ids);
            openFirmQuery(query);
        }
    }
    CatalogHistory.ShownListIsCurrent = true;
    FinishList(*CatalogTable, RichView_Catalog);
}

void TFirmLists::Button_UndoClick() {
    TCatalogHistory& history = CatalogHistory;
    TUR* current = history.CurrentTUR;
    if (!current) {
        return;
    }
    // The list of the current record, even an empty one, goes back to the record before it; a
    // list that recorded nothing (a search that found nothing) goes back to the current record.
    if (history.ShownListIsCurrent && current->Prev) {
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
