// Building a network card, item by item in the order the card has always shown them.
#include "catalog/NetworkCard.h"

#include "catalog/CardCopy.h"
#include "catalog/FirmCardBuilder.h"

TRichContent BuildNetworkCard(const TNetworkCard& Card, const QString& ShowHousesText) {
    constexpr int kNewPara = 0;
    TRichContent c;
    const int id = Card.IDF;
    c.addLink(ShowHousesText, TRichStyle::Jump1, TListLink::other(id, id, ShowHousesText));
    // Street and house travel in the link: a street name may hold a comma.
    const QString address = Card.Ulica + QStringLiteral(", ") + Card.Dom;
    c.addImage(TListImage::Address, kNewPara);
    c.addText(QStringLiteral(" "), TRichStyle::Normal);
    c.addLink(address, TRichStyle::Jump2, TListLink::address(id, address, Card.Ulica, Card.Dom));
    c.addText(QStringLiteral(" ") + Card.Office, TRichStyle::TextJump);
    if (!Card.Phone.isEmpty()) {
        AddCardPhones(c, Card.Phone, TListImage::Phone, id);
    }
    if (!Card.Faks.isEmpty()) {
        AddCardPhones(c, Card.Faks, TListImage::Fax, id);
    }
    if (!Card.Email.isEmpty()) {
        c.addImage(TListImage::Email, kNewPara);
        c.addText(QStringLiteral(" "), TRichStyle::Normal);
        c.addLink(Card.Email, TRichStyle::Jump2, TListLink::email(id, Card.Email));
    }
    if (!Card.Http.isEmpty()) {
        c.addImage(TListImage::Web, kNewPara);
        c.addText(QStringLiteral(" "), TRichStyle::Normal);
        c.addLink(Card.Http, TRichStyle::Jump2, TListLink::web(id, Card.Http, Card.Http));
    }
    c.addText(Card.DopInfo, TRichStyle::Bold, kNewPara);
    return c;
}
