// The transport list's rows in the result list of the catalogue: texts in the same styles, the
// transport pictures and links that carry their stop or route id.
#include "mapui/TransportListRows.h"

#include "platform/Pictograms.h"

namespace {

constexpr char kRouteLink[] = "route";
constexpr char kStopLink[] = "stop";

} // namespace

// Builds one piece of content per item. NewLine starts a paragraph (0); otherwise kContinue
// appends to the current one. A text's style is cast by number from TTransportStyle to TRichStyle,
// so the two enums must keep matching values.
TRichContent TransportContent(const TTransportRow& row) {
    TRichContent content;
    for (const TTransportItem& item : row.Items) {
        const int para = item.NewLine ? 0 : TRichContent::kContinue;
        switch (item.ItemKind) {
        case TTransportItem::Kind::Picture:
            content.addPicture(TransportPictureBytes(item.Picture), para);
            break;
        case TTransportItem::Kind::Link:
            content.addLink(item.Text, TRichStyle::Jump2, TransportLink(item), para);
            break;
        case TTransportItem::Kind::Text:
            content.addText(item.Text, TRichStyle(int(item.Style)), para);
            break;
        }
    }
    return content;
}

// The tag fills both id fields of the link, and the url names only route or stop. TransportItemOf
// reads these back.
TListLink TransportLink(const TTransportItem& link) {
    return TListLink::other(link.Tag, link.Tag, link.Text,
                            QString::fromLatin1(link.Route ? kRouteLink : kStopLink));
}

std::optional<TTransportItem> TransportItemOf(const TListLink& link) {
    // Only Other links whose url is one of the two transport names count. Links of other lists
    // give nothing.
    if (link.Action != TLinkAction::Other ||
        (link.Url != QLatin1String(kRouteLink) && link.Url != QLatin1String(kStopLink))) {
        return std::nullopt;
    }
    // Only the link's fields are rebuilt: kind and style Link, text, tag, and Route set for the
    // route url. NewLine and Picture keep their defaults.
    TTransportItem item;
    item.ItemKind = TTransportItem::Kind::Link;
    item.Style = TTransportStyle::Link;
    item.Text = link.Text;
    item.Tag = link.Tag;
    item.Route = link.Url == QLatin1String(kRouteLink);
    return item;
}
