// Building a firm card, item by item in the order the card has always shown them.
#include "catalog/FirmCardBuilder.h"

#include "catalog/CardText.h"
#include "catalog/FirmRowBuilder.h"

namespace {

constexpr int kNewPara = 0;
constexpr int kNoWrapPara = int(TParaStyle::NoWrap);

// With FormatPhones on, the phones get change links through AddCardPhones. Otherwise they are the
// icon followed by the stored string, after a space.
void addPhones(TRichContent& c, const QString& phones, TListImage image, int firmId, bool format) {
    if (format) {
        AddCardPhones(c, phones, image, firmId);
        return;
    }
    c.addImage(image, kNewPara);
    c.addText(QStringLiteral(" ") + phones, TRichStyle::Normal);
}

void addAddress(TRichContent& c, const TCardAddress& a, const TCardOptions& options, int firmId) {
    // A city module shows "street, house" as the link and the office as text after it, and skips a
    // street that is blank after trimming. Other modules link the street field alone and skip it
    // only when it is empty, so a street of spaces still shows.
    if (options.CityModule && !a.Ulica.trimmed().isEmpty()) {
        const QString text = a.Ulica + QStringLiteral(", ") + a.Dom;
        c.addImage(TListImage::Address, kNewPara);
        c.addText(QStringLiteral(" "), TRichStyle::Normal);
        c.addLink(text, TRichStyle::Jump2, TListLink::address(firmId, text, a.Ulica, a.Dom));
        c.addText(QStringLiteral(" ") + a.Office, TRichStyle::TextJump);
    } else if (!options.CityModule && !a.Ulica.isEmpty()) {
        c.addImage(TListImage::Address, kNewPara);
        c.addText(QStringLiteral(" "), TRichStyle::Normal);
        c.addLink(a.Ulica, TRichStyle::Jump2, TListLink::address(firmId, a.Ulica, a.Ulica, QString()));
    }
    // Phones, faxes and the extra lines are added whether or not an address line was.
    if (!a.Phone.isEmpty()) {
        addPhones(c, a.Phone, TListImage::Phone, firmId, options.FormatPhones);
    }
    if (!a.Faks.isEmpty()) {
        addPhones(c, a.Faks, TListImage::Fax, firmId, options.FormatPhones);
    }
    if (!a.DopSved.isEmpty()) {
        c.addTextLines(a.DopSved, TRichStyle::Normal);
    }
}

// The new-buildings card tags its web links with the firm id.
TListLink webLink(int firmId, const QString& text, const QString& url, bool firmTag) {
    // Only callers that pass firmTag (the new-buildings card) get the firm id in the link's Tag.
    TListLink link = TListLink::web(firmId, text, url);
    if (firmTag) {
        link.Tag = firmId;
    }
    return link;
}

void addWebAndMail(TRichContent& c, const TFirmCard& card, const TCardOptions& options) {
    // In the new-buildings variant a field is never split. Example: "a@x*b@y" gives two e-mail
    // lines when splitting is on and the variant is not new buildings, otherwise one link
    // "a@x*b@y".
    const bool whole = options.Variant == TCardVariant::NewBuildings;
    const auto pieces = [&options, whole](const QString& field) {
        return options.SplitWebAndMail && !whole ? field.split(u'*') : QStringList{field};
    };
    if (!card.Email.isEmpty()) {
        for (const QString& part : pieces(card.Email)) {
            c.addImage(TListImage::Email, kNewPara);
            c.addText(QStringLiteral(" "), TRichStyle::Normal);
            c.addLink(part, TRichStyle::Jump2, TListLink::email(card.IDF, part));
        }
    }
    if (!card.Http.isEmpty()) {
        // The hidden-address form applies only when splitting is on; with it off, a field that
        // starts with '*' is shown as one link.
        if (options.SplitWebAndMail && card.Http.trimmed().startsWith(u'*')) {
            // The address itself is not shown; the link reads it when clicked.
            c.addImage(TListImage::Web, kNewPara);
            c.addText(QStringLiteral(" "), TRichStyle::Normal);
            c.addLink(options.MoreText, TRichStyle::Jump2,
                      webLink(card.IDF, options.MoreText, QString(), whole));
        } else {
            for (const QString& part : pieces(card.Http)) {
                c.addImage(TListImage::Web, kNewPara);
                c.addText(QStringLiteral(" "), TRichStyle::Normal);
                c.addLink(part, TRichStyle::Jump2, webLink(card.IDF, part, part, whole));
            }
        }
    }
}

} // namespace

// The formatted phones are split into pieces. A single piece is plain text; with more, even
// indexes are text and odd indexes are change links, each after a space. Example: pieces old, new,
// rest give the text "old", a change link on "new", then the text "rest".
void AddCardPhones(TRichContent& c, const QString& phones, TListImage image, int id) {
    c.addImage(image, kNewPara);
    const QStringList pieces = TCardText::SplitPhoneLinks(TCardText::FormatPhones(phones.trimmed()));
    if (pieces.size() == 1) {
        c.addText(QStringLiteral(" ") + pieces[0], TRichStyle::Normal);
        return;
    }
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        c.addText(QStringLiteral(" "), TRichStyle::Normal);
        if (i % 2 == 0) {
            c.addText(pieces[i], TRichStyle::Normal);
        } else {
            c.addLink(pieces[i], TRichStyle::Jump2, TListLink::phoneChange(id, pieces[i]));
        }
    }
}

TColor CardColor(const TFirmCard& card, TColor rowColor) {
    // Only a card with Vvsp gets its own colour: FirmCol, or kFirmHighlightColor when FirmCol is
    // unset. Other cards take the firm row's colour.
    return card.Vvsp ? card.FirmCol.value_or(kFirmHighlightColor) : rowColor;
}

TRichContent BuildFirmCard(const TFirmCard& card, const TCardOptions& options) {
    TRichContent c;
    const int id = card.IDF;
    const bool newBuildings = options.Variant == TCardVariant::NewBuildings;
    // A LeadLink takes the place of the page hotspot. The hotspot appears only when the card has a
    // page.
    if (options.LeadLink) {
        c.addLink(options.LeadLink->Text, TRichStyle::Jump2, *options.LeadLink);
        c.addText(QStringLiteral("  "), TRichStyle::Normal, kNewPara);
    } else if (card.HasPage) {
        c.addLinkedImage(TListImage::Hotspot, TListLink::page(id));
        c.addText(QString(), TRichStyle::Vid, kNewPara);
    }
    const bool dopInfo = !card.DopInfo.isEmpty();
    if (dopInfo) {
        QString text = card.DopInfo;
        // Slashes are kept for new buildings only; backslashes go in both variants when
        // CleanDopInfo is set.
        if (options.CleanDopInfo) {
            if (!newBuildings) {
                text.remove(u'/');
            }
            text.remove(u'\\');
        }
        c.addTextLines(text, TRichStyle::Bold);
    }
    if (!newBuildings) {
        // Without extra information, the kind continues the paragraph the top link or hotspot
        // opened; with it, the kind starts a paragraph of its own.
        c.addText(options.KindAct, TRichStyle::Vid, dopInfo ? kNewPara : TRichContent::kContinue);
        for (const TCardRubric& r : card.Rubrics) {
            c.addText(QStringLiteral("  "), TRichStyle::Normal, kNewPara);
            c.addLink(r.Vid, TRichStyle::Jump1, TListLink::rubric(id, r.IDV, r.Vid));
        }
    }

    c.addText(QString(), TRichStyle::Vid, kNewPara);
    c.addText(options.Contact, TRichStyle::Vid, kNoWrapPara);
    // The court link needs the option, a non-new-buildings card, a court district city, an
    // existing court table and a card that has a court; all five must hold.
    if (options.CourtAndDirector && !newBuildings && options.CourtDistrictCity && options.CourtTableExists &&
        card.HasCourt) {
        c.addText(QString(), TRichStyle::Vid, kNewPara);
        c.addLink(options.CourtText, TRichStyle::Jump1, TListLink::court(id, options.CourtText), kNoWrapPara);
    }
    // The flags link appears only when the card has at least one address to place on the map.
    if (!card.Addresses.empty()) {
        c.addImage(TListImage::Flags, kNewPara);
        c.addLink(options.SetFlag, TRichStyle::Jump2, TListLink::flags(id, options.SetFlag));
    }
    for (const TCardAddress& a : card.Addresses) {
        addAddress(c, a, options, id);
    }
    addWebAndMail(c, card, options);

    // The director needs both CourtAndDirector and the module's DirectorLine, and a non-empty
    // name.
    if (options.CourtAndDirector && options.DirectorLine && !card.Rukovoditel.isEmpty()) {
        c.addImage(TListImage::Director, kNewPara);
        c.addText(u' ' + options.Director + u' ', TRichStyle::FontStyle10);
        c.addText(card.Rukovoditel, TRichStyle::Normal, kNewPara);
    }
    if (card.OwnDescription) {
        c.addTextLines(*card.OwnDescription, TRichStyle::Bold);
    }
    if (!card.Keywords.isEmpty()) {
        QString keywords = card.Keywords;
        // Line breaks become spaces, so the keywords are a single text run under their title.
        keywords.replace(u'\r', u' ');
        keywords.replace(u'\n', u' ');
        c.addText(QStringLiteral(" "), TRichStyle::Vid, kNoWrapPara);
        c.addText(options.KeywordsTitle, TRichStyle::Vid, kNoWrapPara);
        c.addText(QString(), TRichStyle::Vid, kNewPara);
        c.addText(keywords, TRichStyle::Normal);
    }
    return c;
}
