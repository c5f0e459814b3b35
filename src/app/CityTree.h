// The module tree of the module menu: top nodes, region modules and city modules, each node
// carrying the image and state numbers by which the rest of the program tells them apart.
#pragma once

#include "app/CityList.h"

#include <QDateTime>
#include <QIcon>

#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

// Image numbers of the nodes.
inline constexpr int kImageTopNode = 3;
inline constexpr int kImageRegion = 4;
inline constexpr int kImageCity = 5;
inline constexpr int kImageUkraine = 10;

// The node's image number, and its state number (6, 8, 9; -1 for a top node).
int NodeImageIndex(const QTreeWidgetItem* node);
int NodeStateIndex(const QTreeWidgetItem* node);

// The picture of a node: its state image, when it has one, left of its image.
QIcon CityNodeIcon(int imageIndex, int stateIndex);

// Which record goes where: top nodes (Parent "none") in list order, under each the records whose
// Parent is its name, under each of those the records whose Parent is that name. Every record is
// at most one node: a name that several top nodes or regions share takes its children under the
// first of them, and a record that is a top node or a region is never a city as well. Built in
// one pass per level over hash maps, so its work grows with the length of the list alone.
struct TCityTreePlan {
    struct Region {
        int Record = 0;
        std::vector<int> Cities;
    };
    struct Top {
        int Record = 0;
        std::vector<Region> Regions;
    };
    std::vector<Top> Tops;

    // Nodes in the plan, all levels together.
    int nodeCount() const;
};

TCityTreePlan PlanCityTree(const std::vector<TCity>& cities);

// Rebuilds the tree from the list and selects the remembered module; the last selection made
// while building wins. Returns the selected node, or null.
QTreeWidgetItem* FillCityTree(QTreeWidget& tree, const std::vector<TCity>& cities, const QDateTime& now);
