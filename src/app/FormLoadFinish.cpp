// The load screen: the end of a load, and the rubric trees built from the catalogue.
#include "app/FormLoad.h"

#include "catalog/DataModule.h"
#include "catalog/RubricTreeBuild.h"
#include "map/Plentor.h"

#include <QTreeWidget>

#include <stdexcept>

void TFormLoad::FinishCityLoad() {
    const bool city = loaded_.IsCity();
    if (city) {
        for (SqlTable* t : {&data_.Table_FV, &data_.Table_V}) {
            t->setFiltered(false);
            if (!t->isActive() && !t->open()) {
                throw TLoadDatabaseError(t->errorString());
            }
        }
    }
    host_.ApplyLoadedModule(loaded_);
    if (city && Hooks.ShowTopBanners) {
        Hooks.ShowTopBanners();
    }
}

void TFormLoad::BuildVidTrees(TDataModule3& Data, QTreeWidget& Tree1, QTreeWidget& Tree2) {
    // One ordered pass over the rubrics; the trees are put together from the parent map.
    SqlQuery query(Data.ADOConnection1);
    const std::optional<std::vector<RubricTree::TRubric>> rubrics = RubricTree::ReadRubrics(query, QString());
    if (!rubrics) {
        throw TLoadDatabaseError(query.errorString());
    }
    Data.Table_FV.close();
    RubricTree::FillRubricTrees(Tree1, Tree2, *rubrics, nullptr, QString());
    Data.Table_V.setFiltered(false);
    if (!Data.Table_FV.open()) {
        throw TLoadDatabaseError(Data.Table_FV.errorString());
    }
}

void TFormLoad::FitWholeMap(TPlentor& Map) {
    const TMapExtent& e = Map.MapExtent();
    if (Map.ObjectCount() > 0) {
        Map.ZoomToRect(e.MinX, e.MinY, e.MaxX, e.MaxY);
    }
}
