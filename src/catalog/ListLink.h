// A link of a result card: what a click on it does and everything that action needs, carried in
// the link itself (never looked up from the row clicked last or re-read from its display text).
#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>

#include <optional>

enum class TLinkAction {
    Page,        // the hotspot "!": the firm's page file
    Court,       // "Показать судебный участок"
    Rubric,      // a rubric name: the firms of that rubric
    Address,     // street and house: locate them on the map
    Web,         // a web address, or "Подробнее" for the stored one
    Email,       // a letter to the address
    Flags,       // flags on the map at every address of the firm
    PhoneChange, // the telephone-change notice
    Other,       // a link of another kind of list (networks, transport, ...): its tag says what
};

struct TListLink {
    TLinkAction Action = TLinkAction::Page;
    // The integer tag the list has always used: the firm id for the page and court links, the
    // rubric id, 0 address, -1 web, -2 e-mail, -6 flags, -7 phone change.
    int Tag = 0;
    int FirmId = 0;
    QString Text;   // as shown
    QString Street; // address links
    QString House;
    QString Url; // web and e-mail links: the address itself; empty for "Подробнее"

    static constexpr int kAddressTag = 0;
    static constexpr int kWebTag = -1;
    static constexpr int kEmailTag = -2;
    static constexpr int kFlagsTag = -6;
    static constexpr int kPhoneChangeTag = -7;

    static TListLink page(int firmId);
    static TListLink court(int firmId, const QString& text);
    static TListLink rubric(int firmId, int rubricId, const QString& name);
    static TListLink address(int firmId, const QString& text, const QString& street, const QString& house);
    static TListLink web(int firmId, const QString& text, const QString& url);
    static TListLink email(int firmId, const QString& address);
    static TListLink flags(int firmId, const QString& text);
    static TListLink phoneChange(int firmId, const QString& text);
    // A link whose meaning the list that shows it gives its tag; `id` is the row's own id, `url`
    // anything else the action needs.
    static TListLink other(int tag, int id, const QString& text, const QString& url = QString());

    // The link as an anchor of a rich-text view ("quelto:action?..."), and back. A text that is
    // no link of ours gives nullopt.
    QString toHref() const;
    static std::optional<TListLink> fromHref(QStringView href);

    friend bool operator==(const TListLink&, const TListLink&) = default;
};

Q_DECLARE_METATYPE(TListLink)
