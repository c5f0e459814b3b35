// The content of one row of a result list, independent of any view: paragraphs of texts in the
// list's text styles, pictures of the list's icon set, banner pictures and links. Builders fill
// it the way a rich-text view is filled: each item either continues the current line or starts a
// new paragraph in one of the paragraph styles.
#pragma once

#include "catalog/ListLink.h"
#include "platform/PictogramNames.h" // TListImage, the pictures of the lists

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// Text styles of the lists, by the numbers the builders pass.
enum class TRichStyle : std::uint8_t {
    Normal = 0,       // Tahoma 8
    Heading = 1,      // Arial, bold, blue
    FontStyle = 2,    // blue
    Jump2 = 3,        // underlined, blue, a link
    Jump1 = 4,        // underlined, maroon, a link
    TextJump = 5,     // blue
    Bold = 6,         //
    BoldRed = 7,      //
    Vid = 8,          // bold, blue
    Style512 = 9,     // Arial 10, bold, underlined, green, a link
    FontStyle10 = 10, // Arial 10, blue
};

enum class TParaStyle : std::uint8_t {
    Paragraph = 0,
    Centered = 1,
    NoWrap = 2,
};

struct TRichItem {
    enum class Kind : std::uint8_t { Text, Image, Picture, Link };
    Kind ItemKind = Kind::Text;
    TRichStyle Style = TRichStyle::Normal;
    TListImage Image = TListImage::Email;
    QString Text;
    QByteArray Picture; // an encoded picture of its own kind (banners)
    TListLink Link;     // links, and the hotspot picture
    bool HasLink = false;
};

struct TRichParagraph {
    TParaStyle Style = TParaStyle::Paragraph;
    std::vector<TRichItem> Items;
};

class TRichContent {
public:
    // Paragraph numbers as the builders pass them: -1 continues the current line, 0 or more starts
    // a new paragraph in that style.
    static constexpr int kContinue = -1;

    void addText(const QString& text, TRichStyle style, int para = kContinue);
    // A text whose lines each become a paragraph (the first one too).
    void addTextLines(const QString& text, TRichStyle style, int para = 0);
    void addImage(TListImage image, int para = kContinue);
    // A picture that links (the page hotspot).
    void addLinkedImage(TListImage image, const TListLink& link, int para = kContinue);
    void addPicture(const QByteArray& picture, int para = kContinue);
    void addLink(const QString& text, TRichStyle style, const TListLink& link, int para = kContinue);
    // An empty paragraph of that style.
    void addEmptyParagraph(TParaStyle style = TParaStyle::Paragraph);

    const std::vector<TRichParagraph>& paragraphs() const { return paragraphs_; }
    bool isEmpty() const { return paragraphs_.empty(); }
    // The text of every item, paragraphs joined by '\n' (pictures count as nothing).
    QString plainText() const;
    // Every link in order, the linked picture included.
    std::vector<TListLink> links() const;
    // The styles the texts and links use, one bit per style number.
    std::uint32_t styleMask() const;
    bool hasPicture() const;

private:
    TRichParagraph& paragraphFor(int para);
    std::vector<TRichParagraph> paragraphs_;
};
