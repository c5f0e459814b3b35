// The card of a firm, the row a click opens under the firm's row: its page hotspot, more
// information, rubrics, contacts with addresses, phones and faxes, e-mail and web addresses,
// director, the user's own description and the keywords, with a link for every action.
#pragma once

#include "catalog/CatalogData.h"
#include "catalog/ListLink.h"
#include "catalog/RichContent.h"
#include "map/MapColor.h"

#include <optional>

// The new-buildings list shows its cards without kinds and court link, its e-mail and web address
// whole and slashes in the more information.
enum class TCardVariant { Catalog, NewBuildings };

struct TCardOptions {
    TCardVariant Variant = TCardVariant::Catalog;
    bool CityModule = true;
    bool DirectorLine = true; // a trait of the open module
    bool CourtDistrictCity = false;
    bool CourtTableExists = false;
    // Message texts: "kind_act", "Contact", "setflagUA", "keywords".
    QString KindAct;
    QString Contact;
    QString SetFlag;
    QString KeywordsTitle;
    // The court link's text and the label before the director ("court_link", "director").
    QString CourtText = QStringLiteral("Показать судебный участок");
    QString Director = QStringLiteral("Руководитель:");
    // The text of a stored web address that is kept out of sight.
    QString MoreText = QStringLiteral("Подробнее");

    // ---- How the outdoor-advertising list's cards differ ----
    // A link of the list's own at the top of the card, in place of the page hotspot.
    std::optional<TListLink> LeadLink;
    // "/" and "\" taken out of the more information.
    bool CleanDopInfo = true;
    // Phones and faxes formatted, with links to the telephone-change notice; else as stored.
    bool FormatPhones = true;
    // E-mail and web fields split at "*", and a hidden web address shown as MoreText; else each
    // field is one link.
    bool SplitWebAndMail = true;
    // The court link and the director.
    bool CourtAndDirector = true;
};

// The phones (or faxes) of a card on a new line after their icon: one number as text, a changed
// number as its old part, the change link and what follows.
void AddCardPhones(TRichContent& c, const QString& phones, TListImage image, int id);

TRichContent BuildFirmCard(const TFirmCard& card, const TCardOptions& options);

// The card's colour: the firm row's, or the firm's highlight colour when it has one.
TColor CardColor(const TFirmCard& card, TColor rowColor);
