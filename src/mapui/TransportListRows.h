// The transport list's rows as rows of the result lists: the same texts, styles and pictures, and
// links that carry their stop or route id, and back from a clicked link to what it names.
#pragma once

#include "catalog/ListLink.h"
#include "catalog/RichContent.h"
#include "catalog/TransportRows.h"

#include <optional>

TRichContent TransportContent(const TTransportRow& row);
TListLink TransportLink(const TTransportItem& link);
// The stop or route a link of the transport list names; nothing for a link of another list.
std::optional<TTransportItem> TransportItemOf(const TListLink& link);
