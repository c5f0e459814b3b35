// Tree views loaded from text: one node per line, the number of leading tabs giving its depth.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

class QTreeWidget;

struct TTreeTextNode {
    int Depth = 0;
    QString Text;
};

// The nodes in order with their depths, or nullopt when the text is no tree: a line goes more
// than one level deeper than the node before it, or the text holds a control character other
// than tab, CR and LF (what a damaged or wrongly deciphered file gives). The first line is a top
// node whatever its tabs.
std::optional<std::vector<TTreeTextNode>> ParseTreeText(QStringView text);

// Replaces every node of the view with the nodes of the text; false (and an empty view) when the
// text is not a tree.
bool LoadTreeFromText(QTreeWidget& view, QStringView text);
// Replaces every node of the view with these nodes (as ParseTreeText gives them).
void FillTreeFromNodes(QTreeWidget& view, const std::vector<TTreeTextNode>& nodes);
// The view's nodes as tree text, in the order shown, each line ended with CR LF.
QString TreeToText(const QTreeWidget& view);
