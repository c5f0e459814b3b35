// Link payloads: construction per action and the anchor text they travel in.
#include "catalog/ListLink.h"

#include <QUrl>

#include <array>
#include <utility>

namespace {

// Each action needs exactly one entry here. toHref appends the name of every entry that matches
// the action, so a missing entry or a second one gives a path fromHref rejects. The names must
// also differ from each other so that fromHref can find the action again.
constexpr std::array<std::pair<TLinkAction, const char*>, 9> kActionNames = {{
    {TLinkAction::Page, "page"},
    {TLinkAction::Court, "court"},
    {TLinkAction::Rubric, "rubric"},
    {TLinkAction::Address, "address"},
    {TLinkAction::Web, "web"},
    {TLinkAction::Email, "email"},
    {TLinkAction::Flags, "flags"},
    {TLinkAction::PhoneChange, "phone"},
    {TLinkAction::Other, "other"},
}};

// fromHref accepts only hrefs that start with this scheme followed by ':'.
constexpr char kScheme[] = "quelto";

// Fills the four fields every link has; the factories that need Street, House or Url set them
// afterwards.
TListLink make(TLinkAction action, int tag, int firmId, const QString& text) {
    TListLink link;
    link.Action = action;
    link.Tag = tag;
    link.FirmId = firmId;
    link.Text = text;
    return link;
}

} // namespace

TListLink TListLink::page(int firmId) {
    // Both the tag and the firm are the firm id, and the text is the hotspot "!".
    return make(TLinkAction::Page, firmId, firmId, QStringLiteral("!"));
}

TListLink TListLink::court(int firmId, const QString& text) {
    return make(TLinkAction::Court, firmId, firmId, text);
}

TListLink TListLink::rubric(int firmId, int rubricId, const QString& name) {
    // Tag carries the rubric id and FirmId the firm the link appears under.
    return make(TLinkAction::Rubric, rubricId, firmId, name);
}

TListLink TListLink::address(int firmId, const QString& text, const QString& street, const QString& house) {
    TListLink link = make(TLinkAction::Address, kAddressTag, firmId, text);
    link.Street = street;
    link.House = house;
    return link;
}

TListLink TListLink::web(int firmId, const QString& text, const QString& url) {
    TListLink link = make(TLinkAction::Web, kWebTag, firmId, text);
    link.Url = url;
    return link;
}

TListLink TListLink::email(int firmId, const QString& address) {
    // The address serves both as the shown text and as Url.
    TListLink link = make(TLinkAction::Email, kEmailTag, firmId, address);
    link.Url = address;
    return link;
}

TListLink TListLink::flags(int firmId, const QString& text) {
    return make(TLinkAction::Flags, kFlagsTag, firmId, text);
}

TListLink TListLink::phoneChange(int firmId, const QString& text) {
    return make(TLinkAction::PhoneChange, kPhoneChangeTag, firmId, text);
}

TListLink TListLink::other(int tag, int id, const QString& text, const QString& url) {
    // For these links FirmId holds the row's own id, which may be no firm at all.
    TListLink link = make(TLinkAction::Other, tag, id, text);
    link.Url = url;
    return link;
}

QString TListLink::toHref() const {
    // For example, web(5, "Site", "a.b/?x=1") gives
    // `quelto:web?tag=-1&firm=5&text=Site&url=a.b%2F%3Fx%3D1`.
    QString href = QLatin1String(kScheme) + u':';
    for (const auto& [action, name] : kActionNames) {
        if (action == Action) {
            href += QLatin1String(name);
        }
    }
    href +=
        QStringLiteral("?tag=") + QString::number(Tag) + QStringLiteral("&firm=") + QString::number(FirmId);
    // Every text is percent-encoded whole, so commas, '&' and '=' inside it survive.
    const auto add = [&href](const char* key, const QString& value) {
        // An empty field is left out of the href. fromHref then keeps that field's default empty
        // value, so the link still reads back equal.
        if (!value.isEmpty()) {
            href += u'&' + QLatin1String(key) + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value));
        }
    };
    add("text", Text);
    add("street", Street);
    add("house", House);
    add("url", Url);
    return href;
}

std::optional<TListLink> TListLink::fromHref(QStringView href) {
    const QString prefix = QLatin1String(kScheme) + u':';
    // The checks run in order: the scheme prefix, a known action name, a query part, "key=value"
    // items, and last a parsed tag and firm.
    if (!href.startsWith(prefix)) {
        return std::nullopt;
    }
    const QStringView rest = href.mid(prefix.size());
    const qsizetype q = rest.indexOf(u'?');
    const QStringView path = q < 0 ? rest : rest.left(q);
    TListLink link;
    bool known = false;
    for (const auto& [action, name] : kActionNames) {
        if (path == QLatin1String(name)) {
            link.Action = action;
            known = true;
        }
    }
    if (!known || q < 0) {
        return std::nullopt;
    }
    bool tagOk = false;
    bool firmOk = false;
    for (QStringView item : rest.mid(q + 1).split(u'&')) {
        const qsizetype eq = item.indexOf(u'=');
        // An item with no '=' or with an empty key, including the empty item an "&&" leaves,
        // rejects the whole href.
        if (eq <= 0) {
            return std::nullopt;
        }
        const QStringView key = item.left(eq);
        // The encoded value is plain ASCII, so toLatin1 loses nothing before the value is decoded.
        // Keys that are not known are ignored.
        const QString value = QUrl::fromPercentEncoding(item.mid(eq + 1).toLatin1());
        if (key == u"tag") {
            link.Tag = value.toInt(&tagOk);
        } else if (key == u"firm") {
            link.FirmId = value.toInt(&firmOk);
        } else if (key == u"text") {
            link.Text = value;
        } else if (key == u"street") {
            link.Street = value;
        } else if (key == u"house") {
            link.House = value;
        } else if (key == u"url") {
            link.Url = value;
        }
    }
    // Both tag and firm must be present and be integers. When a key appears twice, the last value
    // wins, and that value also decides the ok flag.
    if (!tagOk || !firmOk) {
        return std::nullopt;
    }
    return link;
}
