// The load screen: the end of a load, and the rubric trees built from the catalogue.
#include "app/FormLoad.h"

#include "app/FormMain.h"
#include "app/MainControls.h"
#include "catalog/DataModule.h"
#include "map/Plentor.h"

#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QSet>
#include <QTabWidget>
#include <QTreeWidget>

#include <deque>
#include <stdexcept>

void TFormLoad::FinishCityLoad() {
    TFormMain& main = *FormMain;
    const bool city = module_.Kind == TModuleKind::City;
    auto* pages = MainControl<QTabWidget>(QStringLiteral("PageControl_Main"));
    if (!city && pages) {
        pages->setCurrentIndex(0);
    }
    if (auto* b = MainControl<QAbstractButton>(QStringLiteral("Button_Poisk"))) {
        b->click();
    }
    if (auto* b = MainControl<QAbstractButton>(QStringLiteral("RadioB_adres"))) {
        b->setChecked(true);
    }
    main.CurrentModuleName = module_.Name;
    if (!city && pages && pages->count() > 6) {
        pages->setCurrentIndex(6);
    }
    main.Map->setFocus();
    if (city) {
        for (SqlTable* t : {&DataModule3->Table_FV, &DataModule3->Table_V}) {
            t->setFiltered(false);
            if (!t->isActive() && !t->open()) {
                throw std::runtime_error(t->errorString().toStdString());
            }
        }
        if (auto* pane = MainControl<QLabel>(QStringLiteral("StatusPane_KolvoFirm"))) {
            pane->setText(main.LangMessages.value(u"am_firm_list") + QStringLiteral(" 0 "));
        }
    }
    main.LoadOptIni();
    FitWholeMap();
    if (city && Hooks.ShowStartFirms) {
        Hooks.ShowStartFirms();
    }
}

void TFormLoad::BuildVidTrees() {
    TFormMain& main = *FormMain;
    struct TVid {
        int Id;
        int Parent;
        QString Name;
    };
    // One ordered pass over the rubrics; the tree is put together from the parent map.
    SqlQuery& q = DataModule3->Query2;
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
    DataModule3->Table_FV.close();
    build(*main.TreeView1, false);
    build(*main.TreeView2, true);
    DataModule3->Table_V.setFiltered(false);
    if (!DataModule3->Table_FV.open()) {
        throw std::runtime_error(DataModule3->Table_FV.errorString().toStdString());
    }
}

void TFormLoad::FitWholeMap() {
    TPlentor& map = *FormMain->Map;
    const TMapExtent& e = map.MapExtent();
    if (map.ObjectCount() > 0) {
        map.ZoomToRect(e.MinX, e.MinY, e.MaxX, e.MaxY);
    }
}
