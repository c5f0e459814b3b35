// The card of a computer network in the network list: the link that shows its houses on the map,
// its address, phones and faxes, e-mail and web address, and its more information.
#pragma once

#include "catalog/RichContent.h"

struct TNetworkCard;

// The tag of the link that shows the houses is the network id itself.
TRichContent BuildNetworkCard(const TNetworkCard& Card, const QString& ShowHousesText);

// The link of a network card that shows the network's houses.
inline bool IsShowHousesLink(const TListLink& Link) {
    return Link.Action == TLinkAction::Other && Link.Tag > 0;
}
