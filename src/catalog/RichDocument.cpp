// Row contents as text documents.
#include "catalog/RichDocument.h"

#include "platform/Pictograms.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

namespace {

const QString kTahoma = QStringLiteral("Tahoma");
const QString kArial = QStringLiteral("Arial");

// One name per image kind, so every use of an icon in a document refers to one resource.
QString iconName(TListImage image) {
    return QStringLiteral("icon:%1").arg(int(image));
}

QTextBlockFormat blockFormat(TParaStyle style) {
    QTextBlockFormat f;
    switch (style) {
    case TParaStyle::Paragraph:
        break;
    case TParaStyle::Centered:
        f.setAlignment(Qt::AlignHCenter);
        break;
    case TParaStyle::NoWrap:
        f.setNonBreakableLines(true);
        break;
    }
    return f;
}

// The bytes have no file name, so the format is taken from the content; an unreadable picture
// gives a null image.
QImage decodePicture(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

// Adds one item at the cursor; links and pictures are numbered in order. Without `decode` a
// picture only takes its room.
void insertItem(QTextDocument& doc, QTextCursor& cursor, const TRichItem& item, int& linkIndex,
                int& pictureIndex, bool decode) {
    // linkIndex counts links and linked images together, in insertion order, which is the
    // numbering LinkRects() looks up through kLinkIndexProperty.
    switch (item.ItemKind) {
    case TRichItem::Kind::Text:
        cursor.insertText(item.Text, TRichStyleSheet::format(item.Style));
        break;
    case TRichItem::Kind::Link: {
        QTextCharFormat f = TRichStyleSheet::format(item.Style);
        f.setAnchor(true);
        f.setAnchorHref(item.Link.toHref());
        f.setProperty(TRichStyleSheet::kLinkIndexProperty, linkIndex++);
        cursor.insertText(item.Text, f);
        break;
    }
    case TRichItem::Kind::Image: {
        const QString name = iconName(item.Image);
        doc.addResource(QTextDocument::ImageResource, QUrl(name), ListIcon(item.Image));
        QTextImageFormat f;
        f.setName(name);
        // An icon takes kListIconSize square whatever its own size.
        f.setWidth(kListIconSize);
        f.setHeight(kListIconSize);
        f.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        if (item.HasLink) {
            f.setAnchor(true);
            f.setAnchorHref(item.Link.toHref());
            f.setProperty(TRichStyleSheet::kLinkIndexProperty, linkIndex++);
        }
        cursor.insertImage(f);
        break;
    }
    case TRichItem::Kind::Picture: {
        // Without decode only the header size is read and no resource is added; the layout still
        // reserves the picture's room.
        const QImage picture = decode ? decodePicture(item.Picture) : QImage();
        // Dividing by devicePixelRatio gives layout units: 200x100 pixels at ratio 2 take 100x50.
        const QSizeF size = decode ? QSizeF(picture.size()) / picture.devicePixelRatio()
                                   : QSizeF(RichPictureSize(item.Picture));
        // A picture that fails to decode or has no size adds nothing and uses up no picture
        // number.
        if (decode ? picture.isNull() : size.isEmpty()) {
            break;
        }
        const QString name = QStringLiteral("picture:%1").arg(pictureIndex++);
        if (decode) {
            doc.addResource(QTextDocument::ImageResource, QUrl(name), picture);
        }
        QTextImageFormat f;
        f.setName(name);
        f.setWidth(size.width());
        f.setHeight(size.height());
        // On the baseline: a name wrapping under a middle-aligned picture is laid out below
        // the height the document reports, and its row would cut it off.
        f.setVerticalAlignment(QTextCharFormat::AlignBaseline);
        cursor.insertImage(f);
        break;
    }
    }
}

} // namespace

// The header usually gives the size, and a full decode is only the fallback; an unreadable picture
// yields an invalid size.
QSize RichPictureSize(const QByteArray& picture) {
    QBuffer buffer;
    buffer.setData(picture);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // A reader that cannot tell the size from the header decodes the picture.
    const QSize size = reader.size();
    return size.isValid() ? size : reader.read().size();
}

QFont TRichStyleSheet::font(TRichStyle style) {
    const bool arial =
        style == TRichStyle::Heading || style == TRichStyle::Style512 || style == TRichStyle::FontStyle10;
    QFont f(arial ? kArial : kTahoma);
    // Style512 and FontStyle10 get 10 points, Heading 9, and every Tahoma style 8.
    f.setPointSizeF(arial && style != TRichStyle::Heading ? 10 : style == TRichStyle::Heading ? 9 : 8);
    switch (style) {
    case TRichStyle::Heading:
    case TRichStyle::Bold:
    case TRichStyle::BoldRed:
    case TRichStyle::Vid:
    case TRichStyle::Style512:
        f.setBold(true);
        break;
    default:
        break;
    }
    if (style == TRichStyle::Jump1 || style == TRichStyle::Jump2 || style == TRichStyle::Style512) {
        f.setUnderline(true);
    }
    return f;
}

QTextCharFormat TRichStyleSheet::format(TRichStyle style) {
    QTextCharFormat f;
    f.setFont(font(style));
    // Every style has a case, so every format sets a colour.
    switch (style) {
    case TRichStyle::Heading:
    case TRichStyle::FontStyle:
    case TRichStyle::Jump2:
    case TRichStyle::TextJump:
    case TRichStyle::Vid:
    case TRichStyle::FontStyle10:
        f.setForeground(QColor(0x00, 0x00, 0xff));
        break;
    case TRichStyle::Jump1:
        f.setForeground(QColor(0x80, 0x00, 0x00));
        break;
    case TRichStyle::BoldRed:
        f.setForeground(QColor(0xff, 0x00, 0x00));
        break;
    case TRichStyle::Style512:
        f.setForeground(QColor(0x00, 0x80, 0x00));
        break;
    case TRichStyle::Normal:
    case TRichStyle::Bold:
        f.setForeground(QColor(0x00, 0x00, 0x00));
        break;
    }
    return f;
}

std::unique_ptr<QTextDocument> BuildRichDocument(const TRichContent& content, int width,
                                                 bool decodePictures) {
    auto doc = std::make_unique<QTextDocument>();
    doc->setDocumentMargin(TRichStyleSheet::kMargin);
    doc->setDefaultFont(TRichStyleSheet::font(TRichStyle::Normal));
    // Undo stays off because the document is built once and then only read, so no history is kept.
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc.get());
    bool first = true;
    int linkIndex = 0;
    int pictureIndex = 0;
    for (const TRichParagraph& para : content.paragraphs()) {
        // A new document already holds one empty block; the first paragraph takes it over, since
        // insertBlock() there would leave an empty line at the top.
        if (first) {
            cursor.setBlockFormat(blockFormat(para.Style));
            first = false;
        } else {
            cursor.insertBlock(blockFormat(para.Style));
        }
        for (const TRichItem& item : para.Items) {
            insertItem(*doc, cursor, item, linkIndex, pictureIndex, decodePictures);
        }
    }
    // Set after filling, so the layout wraps at the given width.
    doc->setTextWidth(width);
    return doc;
}

// Returns the link's rectangles in document coordinates: a link wrapped over two lines gives two,
// and an unknown number gives none.
QList<QRectF> LinkRects(const QTextDocument& document, int linkIndex) {
    QList<QRectF> rects;
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* text = block.layout();
        const QPointF origin = layout->blockBoundingRect(block).topLeft();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            if (!f.hasProperty(TRichStyleSheet::kLinkIndexProperty) ||
                f.intProperty(TRichStyleSheet::kLinkIndexProperty) != linkIndex) {
                continue;
            }
            // Fragment positions count from the document start, while line positions count from
            // the block start, so the range is shifted by the block position.
            const int start = fragment.position() - block.position();
            const int end = start + fragment.length();
            for (int i = 0; i < text->lineCount(); ++i) {
                const QTextLine line = text->lineAt(i);
                // The fragment range is clipped to each line, and an empty overlap means the link
                // is not on that line.
                const int a = std::max(start, line.textStart());
                const int b = std::min(end, line.textStart() + line.textLength());
                if (a >= b) {
                    continue;
                }
                const qreal x1 = line.cursorToX(a);
                const qreal x2 = line.cursorToX(b);
                // min and abs keep the width positive when x2 lies left of x1, as in right-to-left
                // text.
                rects << QRectF(origin.x() + std::min(x1, x2), origin.y() + line.y(), std::abs(x2 - x1),
                                line.height());
            }
        }
    }
    return rects;
}
