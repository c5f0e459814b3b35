// The rubric trees put together from baseV: the rubrics read in one ordered pass, the set a tree
// shows, both tree views filled from a parent-to-children map, and the trees read from a
// module's files given their rubric ids and their order.
#pragma once

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;
class SqlQuery;

namespace RubricTree {

// What an item of either tree carries besides its text.
inline constexpr int kIdRole = Qt::UserRole;        // the rubric id; none when the id is unknown
inline constexpr int kImageRole = Qt::UserRole + 1; // 1, or 2 for a rubric matching the filter

struct TRubric {
    int Id = 0;
    int Parent = 0;
    int Level = 0;
    QString Name;
    bool Hit = false; // the name holds the filter text
};

// Every rubric of baseV, by parent; with a filter text, Hit marks the names that hold it (the text
// is bound, and compared as it stands: "%" and "_" are letters there). nullopt when the query fails.
std::optional<std::vector<TRubric>> ReadRubrics(SqlQuery& query, const QString& filter);

// The ids a tree shows: the top rubrics (level 0) with their children and grandchildren, the
// second-level rubrics with their parents and children, the third-level ones with their parents
// and grandparents; with `hitsOnly`, only the rubrics that match count as starting points.
QSet<int> RubricSet(const std::vector<TRubric>& rubrics, bool hitsOnly);

// Fills `names` with the rubric names and `withIds` with "name#id", both from the top rubrics
// (parent 0) down, children in alphabet order; only the ids of `keep` when given. Every item
// carries its id; with `mark`, the items of `names` whose names hold it get image 2.
void FillRubricTrees(QTreeWidget& names, QTreeWidget& withIds, const std::vector<TRubric>& rubrics,
                     const QSet<int>* keep, const QString& mark);

// The node's id: the item's own, or -1 when it has none (a node whose id could not be read).
int RubricId(const QTreeWidgetItem* item);

// Each node of `names` gets the id of the node of `withIds` whose path of texts before "#" is
// its path of names (the last such node when there are several); a node with none, or whose
// text after "#" is no integer, gets no id.
void AttachRubricIds(QTreeWidget& names, const QTreeWidget& withIds);
// Children of every node, and the top nodes, in alphabet order.
void SortRubricTree(QTreeWidget& tree);

// Nodes by their absolute index: the place in the order of the whole tree, parent before its
// children. Null, or -1, when there is none.
QTreeWidgetItem* NodeAt(const QTreeWidget& tree, int index);
int AbsoluteIndex(const QTreeWidget& tree, const QTreeWidgetItem* item);

} // namespace RubricTree
