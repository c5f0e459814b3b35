// A row's content laid out for the screen: the list's text styles as character formats, its
// pictures as document images, and every link as an anchor holding its payload and its number.
#pragma once

#include "catalog/RichContent.h"

#include <QFont>
#include <QSize>
#include <QTextCharFormat>
#include <QTextDocument>

#include <memory>

struct TRichStyleSheet {
    // Character format of a text style (links get their anchor on top).
    static QTextCharFormat format(TRichStyle style);
    static QFont font(TRichStyle style);
    // The document property that numbers the links of a row from 0.
    static constexpr int kLinkIndexProperty = QTextFormat::UserProperty + 1;
    // Padding of the text within its row.
    static constexpr int kMargin = 3;
};

// A laid-out row: built once per content and width. Without `decodePictures` the pictures take
// the room their headers give and show nothing: a document to measure, not to paint.
std::unique_ptr<QTextDocument> BuildRichDocument(const TRichContent& content, int width,
                                                 bool decodePictures = true);

// The size a picture shows at, read from its header alone; empty when it cannot be read.
QSize RichPictureSize(const QByteArray& picture);

// The rectangles (document coordinates) of link number `linkIndex`.
QList<QRectF> LinkRects(const QTextDocument& document, int linkIndex);
