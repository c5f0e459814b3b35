// What the tests read off a row's rich content: the numbers of its pictures and the tags of its
// links, in order.
#pragma once

#include "catalog/RichContent.h"

#include <vector>

inline std::vector<int> images(const TRichContent& c) {
    std::vector<int> out;
    for (const TRichParagraph& p : c.paragraphs()) {
        for (const TRichItem& item : p.Items) {
            if (item.ItemKind == TRichItem::Kind::Image) {
                out.push_back(int(item.Image));
            }
        }
    }
    return out;
}

inline std::vector<int> tags(const TRichContent& c) {
    std::vector<int> out;
    for (const TListLink& link : c.links()) {
        out.push_back(link.Tag);
    }
    return out;
}
