// Building the module tree and choosing its node pictures.
#include "app/CityTree.h"

#include "platform/Pictograms.h"

#include <QHash>
#include <QTreeWidget>

namespace {

// Each node keeps its image and state indices under these roles, so NodeImageIndex and
// NodeStateIndex can read them back.
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kStateRole = Qt::UserRole + 2;

TTreeImage treeImage(int imageIndex) {
    switch (imageIndex) {
    case kImageUkraine:
        return TTreeImage::Ukraine;
    case kImageTopNode:
        return TTreeImage::TopNode;
    case kImageRegion:
        return TTreeImage::Region;
    // Any index that is none of the three named pictures draws as a city.
    default:
        return TTreeImage::City;
    }
}

TTreeState treeState(int stateIndex) {
    switch (stateIndex) {
    case kCityStateCurrent:
        return TTreeState::Current;
    case kCityStateOld:
        return TTreeState::Old;
    case kCityStateNotInstalled:
        return TTreeState::NotInstalled;
    // -1, which top nodes pass, and any unknown index draw with no state picture.
    default:
        return TTreeState::None;
    }
}

QTreeWidgetItem* makeNode(const TCity& city, int imageIndex, int stateIndex) {
    auto* node = new QTreeWidgetItem(QStringList{city.Name});
    node->setData(0, kImageRole, imageIndex);
    node->setData(0, kStateRole, stateIndex);
    node->setIcon(0, CityNodeIcon(imageIndex, stateIndex));
    return node;
}

} // namespace

int NodeImageIndex(const QTreeWidgetItem* node) {
    return node ? node->data(0, kImageRole).toInt() : -1;
}

int NodeStateIndex(const QTreeWidgetItem* node) {
    if (!node) {
        return -1;
    }
    const QVariant v = node->data(0, kStateRole);
    // A node without a stored state gives -1, the same as a null node.
    return v.isValid() ? v.toInt() : -1;
}

QIcon CityNodeIcon(int imageIndex, int stateIndex) {
    return TreeNodeIcon(treeImage(imageIndex), treeState(stateIndex));
}

// Every top, region and city counts as one node; records left out of the plan count for none.
int TCityTreePlan::nodeCount() const {
    int count = 0;
    for (const Top& top : Tops) {
        count += 1 + int(top.Regions.size());
        for (const Region& region : top.Regions) {
            count += int(region.Cities.size());
        }
    }
    return count;
}

TCityTreePlan PlanCityTree(const std::vector<TCity>& cities) {
    TCityTreePlan plan;
    const int count = int(cities.size());
    std::vector<bool> placed(cities.size(), false);
    QHash<QString, int> topByName;
    // First pass: each record whose parent is "none" becomes a top. When two tops share a name,
    // later records find the first one's index.
    for (int i = 0; i < count; ++i) {
        if (cities[std::size_t(i)].Parent == kTopNodeParent) {
            if (!topByName.contains(cities[std::size_t(i)].Name)) {
                topByName.insert(cities[std::size_t(i)].Name, int(plan.Tops.size()));
            }
            plan.Tops.push_back({i, {}});
            placed[std::size_t(i)] = true;
        }
    }
    // A region is found again by its top node and its place under it.
    QHash<QString, std::pair<int, int>> regionByName;
    // Second pass: a record whose parent names a top becomes a region under it, even when it is
    // listed before that top, since all tops already exist.
    for (int i = 0; i < count; ++i) {
        const TCity& c = cities[std::size_t(i)];
        const auto top = topByName.constFind(c.Parent);
        if (placed[std::size_t(i)] || top == topByName.cend()) {
            continue;
        }
        auto& regions = plan.Tops[std::size_t(*top)].Regions;
        if (!regionByName.contains(c.Name)) {
            regionByName.insert(c.Name, {*top, int(regions.size())});
        }
        regions.push_back({i, {}});
        placed[std::size_t(i)] = true;
    }
    // Third pass: a record whose parent names a region becomes a city. A record under a city or
    // under an unknown name is left out: with A (parent none), B (parent A), C (parent B) and D
    // (parent C), D is not in the plan.
    for (int i = 0; i < count; ++i) {
        const auto region = regionByName.constFind(cities[std::size_t(i)].Parent);
        if (placed[std::size_t(i)] || region == regionByName.cend()) {
            continue;
        }
        plan.Tops[std::size_t(region->first)].Regions[std::size_t(region->second)].Cities.push_back(i);
        placed[std::size_t(i)] = true;
    }
    return plan;
}

QTreeWidgetItem* FillCityTree(QTreeWidget& tree, const std::vector<TCity>& cities, const QDateTime& now) {
    tree.clear();
    QTreeWidgetItem* selected = nullptr;
    const auto select = [&](QTreeWidgetItem* node) {
        selected = node;
        tree.setCurrentItem(node);
    };
    const auto record = [&](int i) -> const TCity& { return cities[std::size_t(i)]; };
    for (const TCityTreePlan::Top& top : PlanCityTree(cities).Tops) {
        const TCity& t = record(top.Record);
        QTreeWidgetItem* topNode =
            makeNode(t, t.Name == QStringLiteral("Украина") ? kImageUkraine : kImageTopNode, -1);
        tree.addTopLevelItem(topNode);
        for (const TCityTreePlan::Region& region : top.Regions) {
            const TCity& r = record(region.Record);
            QTreeWidgetItem* regionNode = makeNode(r, kImageRegion, GetCityState(r, now));
            topNode->addChild(regionNode);
            for (int i : region.Cities) {
                QTreeWidgetItem* cityNode = makeNode(record(i), kImageCity, GetCityState(record(i), now));
                regionNode->addChild(cityNode);
                // A later remembered node replaces an earlier one, so the last one in build order
                // is selected.
                if (record(i).Remembered) {
                    select(cityNode);
                }
            }
            // A region is checked after its cities, so a remembered region wins over its
            // remembered cities.
            if (r.Remembered) {
                select(regionNode);
            }
        }
    }
    // nullptr when no placed record is remembered.
    return selected;
}
