// The load screen: the end of a load, and the rubric trees built from the catalogue.
#include "app/FormLoad.h"

#include "catalog/DataModule.h"
#include "map/Plentor.h"

#include <QHash>
#include <QSet>
#include <QTreeWidget>

#include <deque>
#include <stdexcept>

void TFormLoad::FinishCityLoad() {
    const bool city = loaded_.IsCity();
    if (city) {
        for (SqlTable* t : {&data_.Table_FV, &data_.Table_V}) {
            t->setFiltered(false);
            if (!t->isActive() && !t->open()) {
                throw std::runtime_error(t->errorString().toStdString());
            }
        }
    }
    host_.ApplyLoadedModule(loaded_);
    if (city) {
        host_.ShowTopBanners();
    }
}

void TFormLoad::BuildVidTrees(QTreeWidget& Tree1, QTreeWidget& Tree2) {
    struct TVid {
        int Id;
        int Parent;
        QString Name;
    };
    // One ordered pass over the rubrics; the tree is put together from the parent map.
    SqlQuery& q = data_.Query2;
    q.setSql(QStringLiteral("SELECT IDV, Vid, Parent FROM baseV ORDER BY Parent, IDV"));
    if (!q.open()) {
        throw std::runtime_error(q.errorString().toStdString());
    }
    std::vector<TVid> vids;
    QHash<int, std::vector<std::size_t>> children;
    for (; !q.eof(); q.next()) {
        vids.push_back(TVid{q.fieldByName(u"IDV").asInteger(), q.fieldByName(u"Parent").asInteger(),
                            q.fieldByName(u"Vid").asString()});
        children[vids.back().Parent].push_back(vids.size() - 1);
    }
    q.close();
    const auto build = [&](QTreeWidget& view, bool withIds) {
        view.setSortingEnabled(false);
        view.clear();
        std::deque<std::pair<int, QTreeWidgetItem*>> queue{{0, nullptr}};
        QSet<int> seen{0};
        while (!queue.empty()) {
            const auto [id, parent] = queue.front();
            queue.pop_front();
            for (std::size_t i : children.value(id)) {
                const TVid& v = vids[i];
                const QString text = withIds ? v.Name + QStringLiteral(" #") + QString::number(v.Id) : v.Name;
                auto* node = parent ? new QTreeWidgetItem(parent, QStringList{text})
                                    : new QTreeWidgetItem(&view, QStringList{text});
                node->setData(0, Qt::UserRole, v.Id);
                // A rubric that names itself or an ancestor as parent is listed once.
                if (!seen.contains(v.Id)) {
                    seen.insert(v.Id);
                    queue.emplace_back(v.Id, node);
                }
            }
        }
        view.sortItems(0, Qt::AscendingOrder);
    };
    data_.Table_FV.close();
    build(Tree1, false);
    build(Tree2, true);
    data_.Table_V.setFiltered(false);
    if (!data_.Table_FV.open()) {
        throw std::runtime_error(data_.Table_FV.errorString().toStdString());
    }
}

void TFormLoad::FitWholeMap(TPlentor& Map) {
    const TMapExtent& e = Map.MapExtent();
    if (Map.ObjectCount() > 0) {
        Map.ZoomToRect(e.MinX, e.MinY, e.MaxX, e.MaxY);
    }
}
