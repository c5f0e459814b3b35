// Tree text parsing and loading into a tree widget.
#include "app/TreeText.h"

#include "platform/TextLines.h"

#include <QTreeWidget>

#include <algorithm>

namespace {

bool isTreeTextChar(QChar c) {
    // Anything outside Qt's Other_Control category passes, so format characters and the like are
    // accepted.
    return c == u'\t' || c == u'\r' || c == u'\n' || c.category() != QChar::Other_Control;
}

} // namespace

std::optional<std::vector<TTreeTextNode>> ParseTreeText(QStringView text) {
    // One bad character anywhere rejects the whole text before any line is read.
    if (!std::all_of(text.begin(), text.end(), isTreeTextChar)) {
        return std::nullopt;
    }
    std::vector<TTreeTextNode> nodes;
    const QStringList lines = TextLines::split(text);
    nodes.reserve(std::size_t(lines.size()));
    for (const QString& line : lines) {
        int tabs = 0;
        while (tabs < line.size() && line[tabs] == QLatin1Char('\t')) {
            ++tabs;
        }
        int depth = tabs;
        if (nodes.empty()) {
            depth = 0;
        } else if (depth > nodes.back().Depth + 1) {
            return std::nullopt;
        }
        // The leading tabs are cut off; tabs after the first other character stay in the text.
        nodes.push_back({depth, line.mid(tabs)});
    }
    return nodes;
}

bool LoadTreeFromText(QTreeWidget& view, QStringView text) {
    view.clear();
    const auto nodes = ParseTreeText(text);
    if (!nodes) {
        return false;
    }
    FillTreeFromNodes(view, *nodes);
    return true;
}

void FillTreeFromNodes(QTreeWidget& view, const std::vector<TTreeTextNode>& nodes) {
    view.clear();
    // The last item at each depth is the parent of the next deeper node.
    std::vector<QTreeWidgetItem*> path;
    QList<QTreeWidgetItem*> top;
    for (const TTreeTextNode& node : nodes) {
        // Trimming the path to the node's depth leaves the last item of depth-1 at its back, which
        // is the parent; this needs the first depth to be 0 and each depth at most one more than
        // the one before, as ParseTreeText gives.
        path.resize(std::size_t(node.Depth));
        auto* item = new QTreeWidgetItem(QStringList{node.Text});
        if (node.Depth == 0) {
            top.append(item);
        } else {
            path.back()->addChild(item);
        }
        path.push_back(item);
    }
    // Top items are added together at the end, with their children already attached.
    view.addTopLevelItems(top);
}

namespace {

void appendNode(QString& text, const QTreeWidgetItem& item, int depth) {
    // Only column 0 is written: depth tabs, then the text, then CR LF, with each child one tab
    // deeper.
    text += QString(depth, u'\t') + item.text(0) + QStringLiteral("\r\n");
    for (int i = 0; i < item.childCount(); ++i) {
        appendNode(text, *item.child(i), depth + 1);
    }
}

} // namespace

QString TreeToText(const QTreeWidget& view) {
    QString text;
    for (int i = 0; i < view.topLevelItemCount(); ++i) {
        appendNode(text, *view.topLevelItem(i), 0);
    }
    return text;
}
