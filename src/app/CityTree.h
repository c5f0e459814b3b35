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

// Rebuilds the tree from the list and selects the remembered module; the last selection made
// while building wins. Returns the selected node, or null.
QTreeWidgetItem* FillCityTree(QTreeWidget& tree, const std::vector<TCity>& cities, const QDateTime& now);
