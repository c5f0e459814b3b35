// The rubric trees put together from baseV and from a module's tree files.
#include "catalog/RubricTreeBuild.h"

#include "platform/Pictograms.h"
#include "platform/SqlFolding.h"
#include "platform/SqlQuery.h"

#include <QHash>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace RubricTree {
namespace {

// LIKE's own characters taken as letters.
QString literalPattern(const QString& text) {
    // Wraps the text in % so that LIKE matches it anywhere in the name. Each %, _ and backslash is
    // escaped with a backslash, to agree with ESCAPE '\'. For example, "50%_off" becomes
    // "%50\%\_off%".
    QString out = QStringLiteral("%");
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'\\') {
            out += u'\\';
        }
        out += c;
    }
    return out + u'%';
}

bool byText(const QString& a, int idA, const QString& b, int idB) {
    // Names are compared by SqlFolding. Equal names fall back to id order, so the sort gives the
    // same result on every run.
    const int order = SqlFolding::compare(a, b);
    return order != 0 ? order < 0 : idA < idB;
}

using Children = QHash<int, std::vector<const TRubric*>>;

// Groups the rubrics by Parent, keeping only those in `keep` when it is given, and sorts each
// group by name and then id. The groups hold pointers into `rubrics`, so that vector must outlive
// the result.
Children childrenOf(const std::vector<TRubric>& rubrics, const QSet<int>* keep) {
    Children out;
    for (const TRubric& r : rubrics) {
        if (!keep || keep->contains(r.Id)) {
            out[r.Parent].push_back(&r);
        }
    }
    for (auto& list : out) {
        std::sort(list.begin(), list.end(),
                  [](const TRubric* a, const TRubric* b) { return byText(a->Name, a->Id, b->Name, b->Id); });
    }
    return out;
}

// Walks depth-first from parent 0. For each rubric it makes an item in the names tree and a twin
// item in the id tree whose text is "Name#Id". The icons are made once for the whole walk.
struct TFill {
    const Children& children;
    const QString& mark;
    QSet<int> placed;
    const QIcon plain = RubricIcon(false);
    const QIcon matched = RubricIcon(true);

    // The items of the rubrics under `parent`, their own children hung under them.
    void put(int parent, QTreeWidgetItem* name, QTreeWidgetItem* withId, QList<QTreeWidgetItem*>& names,
             QList<QTreeWidgetItem*>& withIds) {
        for (const TRubric* r : children.value(parent)) {
            // `placed` also stops endless recursion when Parent links form a cycle.
            if (placed.contains(r->Id)) {
                continue; // a rubric is listed once, however its parents loop
            }
            placed.insert(r->Id);
            // With no parent item, the new item is top-level and is only collected, to be added to
            // the view later. Child items are hung on their parent by the constructor.
            auto* n = name ? new QTreeWidgetItem(name, QStringList{r->Name})
                           : new QTreeWidgetItem(QStringList{r->Name});
            auto* w = withId
                          ? new QTreeWidgetItem(withId, QStringList{r->Name + u'#' + QString::number(r->Id)})
                          : new QTreeWidgetItem(QStringList{r->Name + u'#' + QString::number(r->Id)});
            // A rubric is marked as a hit when its name holds `mark`, ignoring case. An empty mark
            // marks nothing.
            const bool hit = !mark.isEmpty() && r->Name.toUpper().contains(mark.toUpper());
            n->setData(0, kIdRole, r->Id);
            n->setData(0, kImageRole, hit ? 2 : 1);
            n->setIcon(0, hit ? matched : plain);
            w->setData(0, kIdRole, r->Id);
            // Only top-level items are collected. Deeper items are already owned by their parents.
            if (!name) {
                names << n;
                withIds << w;
            }
            put(r->Id, n, w, names, withIds);
        }
    }
};

// Joins the names along a path into one key, so equal names under different parents get different
// keys.
QString pathKey(const QStringList& path) {
    return path.join(QChar(0x1F));
}

// Splits the twin's text at its last '#'. For example, "Auto#Parts#12" gives the name "Auto#Parts"
// and the id 12. A text with no '#', or with a non-number after it, stores -1. The path is popped
// after the children, so it is empty again between top-level items.
void collectIds(const QTreeWidgetItem* item, QStringList& path, QHash<QString, int>& ids) {
    const QString text = item->text(0);
    const qsizetype hash = text.lastIndexOf(u'#');
    path << (hash < 0 ? text : text.left(hash));
    bool ok = false;
    const int id = hash < 0 ? 0 : text.mid(hash + 1).toInt(&ok);
    ids.insert(pathKey(path), ok ? id : -1);
    for (int i = 0; i < item->childCount(); ++i) {
        collectIds(item->child(i), path, ids);
    }
    path.removeLast();
}

// Looks up the same path of names in the names tree. A missing path, or an id of -1, clears
// kIdRole, so RubricId then gives -1. Sibling twins with equal names share one key, and the id
// read last wins.
void giveIds(QTreeWidgetItem* item, QStringList& path, const QHash<QString, int>& ids) {
    path << item->text(0);
    const int id = ids.value(pathKey(path), -1);
    item->setData(0, kIdRole, id >= 0 ? QVariant(id) : QVariant());
    for (int i = 0; i < item->childCount(); ++i) {
        giveIds(item->child(i), path, ids);
    }
    path.removeLast();
}

void sortChildren(QTreeWidgetItem* item) {
    // The children are taken out, stably sorted by folded name, sorted recursively, and put back.
    // Items with equal names keep their order.
    QList<QTreeWidgetItem*> kids = item->takeChildren();
    std::stable_sort(kids.begin(), kids.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return SqlFolding::compare(a->text(0), b->text(0)) < 0;
    });
    for (QTreeWidgetItem* k : kids) {
        sortChildren(k);
    }
    item->addChildren(kids);
}

} // namespace

std::optional<std::vector<TRubric>> ReadRubrics(SqlQuery& query, const QString& filter) {
    const bool filtered = !filter.isEmpty();
    // Hit is the LIKE result when filtering and the constant 0 otherwise. The fields are read by
    // position: 0 IDV, 1 Vid (the name), 2 Parent, 3 Level, 4 Hit.
    query.setSql(QStringLiteral("SELECT IDV, Vid, Parent, Level, ") +
                 (filtered ? QStringLiteral("Vid LIKE :pattern ESCAPE '\\'") : QStringLiteral("0")) +
                 QStringLiteral(" AS Hit FROM baseV ORDER BY Parent, IDV"));
    if (filtered) {
        query.setParam(QStringLiteral("pattern"), literalPattern(filter));
    }
    // A failed open returns nullopt and leaves the error on the query for the caller to report.
    if (!query.open()) {
        return std::nullopt;
    }
    std::vector<TRubric> out;
    for (; !query.eof(); query.next()) {
        out.push_back(TRubric{query.fieldAt(0).asInteger(), query.fieldAt(2).asInteger(),
                              query.fieldAt(3).asInteger(), query.fieldAt(1).asString(),
                              query.fieldAt(4).asInteger() != 0});
    }
    query.close();
    return out;
}

QSet<int> RubricSet(const std::vector<TRubric>& rubrics, bool hitsOnly) {
    const Children children = childrenOf(rubrics, nullptr);
    QHash<int, int> parentOf;
    for (const TRubric& r : rubrics) {
        parentOf.insert(r.Id, r.Parent);
    }
    QSet<int> set;
    for (const TRubric& r : rubrics) {
        if (hitsOnly && !r.Hit) {
            continue;
        }
        set.insert(r.Id);
        // Each selected rubric brings in its relatives. Level 0 brings its children and
        // grandchildren, level 1 its parent and children, and level 2 its parent and grandparent.
        // For example, a hit 30 at level 2 under 20, which is under 10, gives {30, 20, 10}.
        if (r.Level == 0) {
            for (const TRubric* c : children.value(r.Id)) {
                set.insert(c->Id);
                for (const TRubric* g : children.value(c->Id)) {
                    set.insert(g->Id);
                }
            }
        } else if (r.Level == 1) {
            set.insert(r.Parent);
            for (const TRubric* c : children.value(r.Id)) {
                set.insert(c->Id);
            }
        } else if (r.Level == 2) {
            set.insert(r.Parent);
            if (parentOf.contains(r.Parent)) {
                set.insert(parentOf.value(r.Parent));
            }
        }
    }
    // 0 is removed because it is the Parent of the top-level rubrics and is not itself a rubric.
    // The top level's parent gets inserted by the rules above.
    set.remove(0);
    return set;
}

void FillRubricTrees(QTreeWidget& names, QTreeWidget& withIds, const std::vector<TRubric>& rubrics,
                     const QSet<int>* keep, const QString& mark) {
    // A kept rubric whose parent was not kept is never reached, because the walk starts from
    // parent 0. The items are built before the views are cleared. Sorting is then switched off so
    // the name-and-id order of insertion stays.
    const Children children = childrenOf(rubrics, keep);
    TFill fill{children, mark, {}};
    QList<QTreeWidgetItem*> topNames;
    QList<QTreeWidgetItem*> topWithIds;
    fill.put(0, nullptr, nullptr, topNames, topWithIds);
    for (QTreeWidget* view : {&names, &withIds}) {
        view->setSortingEnabled(false);
        view->clear();
    }
    names.addTopLevelItems(topNames);
    withIds.addTopLevelItems(topWithIds);
}

int RubricId(const QTreeWidgetItem* item) {
    bool ok = false;
    // A null item, or a missing or non-integer id, gives -1.
    const int id = item ? item->data(0, kIdRole).toInt(&ok) : 0;
    return ok ? id : -1;
}

void AttachRubricIds(QTreeWidget& names, const QTreeWidget& withIds) {
    QHash<QString, int> ids;
    QStringList path;
    for (int i = 0; i < withIds.topLevelItemCount(); ++i) {
        collectIds(withIds.topLevelItem(i), path, ids);
    }
    for (int i = 0; i < names.topLevelItemCount(); ++i) {
        giveIds(names.topLevelItem(i), path, ids);
    }
}

void SortRubricTree(QTreeWidget& tree) {
    // View sorting is switched off so that the order set by sortChildren stays.
    tree.setSortingEnabled(false);
    sortChildren(tree.invisibleRootItem());
}

// An index counts every item in the iterator's pre-order from 0, including items inside collapsed
// branches. NodeAt and AbsoluteIndex undo each other on the same tree, and an index stays
// meaningful only until the tree is rebuilt.
QTreeWidgetItem* NodeAt(const QTreeWidget& tree, int index) {
    if (index < 0) {
        return nullptr;
    }
    int i = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it, ++i) {
        if (i == index) {
            return *it;
        }
    }
    return nullptr;
}

int AbsoluteIndex(const QTreeWidget& tree, const QTreeWidgetItem* item) {
    int i = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it, ++i) {
        if (*it == item) {
            return i;
        }
    }
    // An item that is not in the tree gives -1.
    return -1;
}

} // namespace RubricTree
