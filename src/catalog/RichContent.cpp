// Filling row contents the way the list builders always did: items continue a line or start one.
#include "catalog/RichContent.h"

#include <QStringList>

// A number of 0 or more always starts a paragraph, and numbers past NoWrap, such as 5, fall back
// to Paragraph. kContinue on empty content also starts a Paragraph, so an item always has a line
// to join.
TRichParagraph& TRichContent::paragraphFor(int para) {
    if (para >= 0 || paragraphs_.empty()) {
        TRichParagraph p;
        p.Style = para >= 0 && para <= int(TParaStyle::NoWrap) ? TParaStyle(para) : TParaStyle::Paragraph;
        paragraphs_.push_back(std::move(p));
    }
    return paragraphs_.back();
}

void TRichContent::addText(const QString& text, TRichStyle style, int para) {
    TRichItem item;
    item.ItemKind = TRichItem::Kind::Text;
    item.Style = style;
    item.Text = text;
    paragraphFor(para).Items.push_back(std::move(item));
}

// "\r\n" is replaced before a lone "\r" so it gives one break, not two; a negative para becomes 0.
// "a\r\nb" gives two paragraphs, and an empty text gives one empty paragraph.
void TRichContent::addTextLines(const QString& text, TRichStyle style, int para) {
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(u'\r', u'\n');
    for (const QString& line : normalized.split(u'\n')) {
        addText(line, style, para < 0 ? 0 : para);
    }
}

void TRichContent::addImage(TListImage image, int para) {
    TRichItem item;
    item.ItemKind = TRichItem::Kind::Image;
    item.Image = image;
    paragraphFor(para).Items.push_back(std::move(item));
}

void TRichContent::addLinkedImage(TListImage image, const TListLink& link, int para) {
    TRichItem item;
    item.ItemKind = TRichItem::Kind::Image;
    item.Image = image;
    item.Link = link;
    item.HasLink = true;
    paragraphFor(para).Items.push_back(std::move(item));
}

void TRichContent::addPicture(const QByteArray& picture, int para) {
    TRichItem item;
    item.ItemKind = TRichItem::Kind::Picture;
    item.Picture = picture;
    paragraphFor(para).Items.push_back(std::move(item));
}

void TRichContent::addLink(const QString& text, TRichStyle style, const TListLink& link, int para) {
    TRichItem item;
    item.ItemKind = TRichItem::Kind::Link;
    item.Style = style;
    item.Text = text;
    item.Link = link;
    item.HasLink = true;
    paragraphFor(para).Items.push_back(std::move(item));
}

// Every style converts to 0 or more, so this always appends a paragraph with no items.
void TRichContent::addEmptyParagraph(TParaStyle style) {
    paragraphFor(int(style));
}

// Images and pictures have empty Text and add nothing; an empty paragraph still adds its '\n'.
QString TRichContent::plainText() const {
    QString out;
    for (std::size_t p = 0; p < paragraphs_.size(); ++p) {
        if (p > 0) {
            out += u'\n';
        }
        for (const TRichItem& item : paragraphs_[p].Items) {
            out += item.Text;
        }
    }
    return out;
}

std::vector<TListLink> TRichContent::links() const {
    std::vector<TListLink> out;
    for (const TRichParagraph& p : paragraphs_) {
        for (const TRichItem& item : p.Items) {
            if (item.HasLink) {
                out.push_back(item.Link);
            }
        }
    }
    return out;
}

// Only text and link items count. Style numbers end at 10 and fit in 32 bits: Heading and Bold set
// bits 1 and 6, giving 0x42.
std::uint32_t TRichContent::styleMask() const {
    std::uint32_t mask = 0;
    for (const TRichParagraph& p : paragraphs_) {
        for (const TRichItem& item : p.Items) {
            if (item.ItemKind == TRichItem::Kind::Text || item.ItemKind == TRichItem::Kind::Link) {
                mask |= 1u << unsigned(item.Style);
            }
        }
    }
    return mask;
}

bool TRichContent::hasPicture() const {
    for (const TRichParagraph& p : paragraphs_) {
        for (const TRichItem& item : p.Items) {
            if (item.ItemKind == TRichItem::Kind::Picture) {
                return true;
            }
        }
    }
    return false;
}
