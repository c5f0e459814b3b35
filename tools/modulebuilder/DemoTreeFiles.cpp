// Writing the rubric tree as tree text.
#include "DemoTreeFiles.h"

#include <algorithm>
#include <functional>
#include <map>

namespace Demo {

// Groups the rubrics by parent id, sorts each group by name, then walks depth first from parent 0.
// Each rubric is written on its own line, and its subtree follows straight after it. A rubric
// whose chain of parents never reaches 0 is never written.
QString rubricTreeText(const Catalogue& data, bool withIds) {
    std::map<int, std::vector<const Rubric*>> children;
    for (const Rubric& r : data.Rubrics) {
        children[r.Parent].push_back(&r);
    }
    for (auto& [parent, list] : children) {
        // The sort is stable, so rubrics with equal names keep their catalogue order.
        // QString::compare here is case-sensitive.
        std::stable_sort(list.begin(), list.end(),
                         [](const Rubric* a, const Rubric* b) { return a->Name.compare(b->Name) < 0; });
    }
    QString text;
    std::function<void(int, int)> put = [&](int parent, int depth) {
        const auto it = children.find(parent);
        if (it == children.end()) {
            return;
        }
        for (const Rubric* r : it->second) {
            // The depth sets the number of leading tabs: a root gets none and a grandchild gets
            // two.
            text += QString(depth, u'\t') + r->Name;
            if (withIds) {
                text += u'#' + QString::number(r->Id);
            }
            text += QStringLiteral("\r\n");
            put(r->Id, depth + 1);
        }
    };
    put(0, 0);
    return text;
}

} // namespace Demo
