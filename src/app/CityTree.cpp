// Building the module tree and choosing its node pictures.
#include "app/CityTree.h"

#include "platform/Pictograms.h"

#include <QTreeWidget>

namespace {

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
    return v.isValid() ? v.toInt() : -1;
}

QIcon CityNodeIcon(int imageIndex, int stateIndex) {
    return TreeNodeIcon(treeImage(imageIndex), treeState(stateIndex));
}

QTreeWidgetItem* FillCityTree(QTreeWidget& tree, const std::vector<TCity>& cities, const QDateTime& now) {
    tree.clear();
    QTreeWidgetItem* selected = nullptr;
    const auto select = [&](QTreeWidgetItem* node) {
        selected = node;
        tree.setCurrentItem(node);
    };
    for (const TCity& top : cities) {
        if (top.Parent != kTopNodeParent) {
            continue;
        }
        QTreeWidgetItem* topNode =
            makeNode(top, top.Name == QStringLiteral("Украина") ? kImageUkraine : kImageTopNode, -1);
        tree.addTopLevelItem(topNode);
        for (const TCity& region : cities) {
            if (region.Parent != top.Name) {
                continue;
            }
            QTreeWidgetItem* regionNode = makeNode(region, kImageRegion, GetCityState(region, now));
            topNode->addChild(regionNode);
            for (const TCity& city : cities) {
                if (city.Parent != region.Name) {
                    continue;
                }
                QTreeWidgetItem* cityNode = makeNode(city, kImageCity, GetCityState(city, now));
                regionNode->addChild(cityNode);
                if (city.Remembered) {
                    select(cityNode);
                }
            }
            if (region.Remembered) {
                select(regionNode);
            }
        }
    }
    return selected;
}
