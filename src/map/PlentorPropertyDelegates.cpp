// The owner-drawn lists of the property frame.
#include "map/PlentorPropertyDelegates.h"

#include "map/MapStyle.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QPainter>
#include <QStylePainter>

namespace {

// The item's ground as the list draws it: highlighted when selected.
void drawGround(QPainter* painter, const QStyleOptionViewItem& option) {
    const bool selected = option.state & QStyle::State_Selected;
    // Selected items are filled with the palette's highlight, all others with its base colour.
    painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
}

QRect sampleRect(const QStyleOptionViewItem& option) {
    // Each sample is drawn 3 pixels inside the item on every side.
    return option.rect.adjusted(3, 3, -3, -3);
}

} // namespace

void TPenStyleDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    painter->save();
    drawGround(painter, option);
    const QRect r = sampleRect(option);
    // The item's style code is read from Qt::UserRole and mapped to a Qt pen style. The sample is
    // a 1-pixel line in text colour across the middle of the item.
    QPen pen(option.palette.color(QPalette::Text), 1,
             qtPenStyle(std::uint8_t(index.data(Qt::UserRole).toInt())));
    painter->setPen(pen);
    const int y = r.center().y();
    painter->drawLine(r.left(), y, r.right(), y);
    painter->restore();
}

QColor TBrushStyleDelegate::LabelColor(const QColor& sample) {
    // Light or dark is judged by the plain mean of red, green and blue. (200,200,100) averages 166
    // and gets black; pure blue averages 85 and gets white.
    return (sample.red() + sample.green() + sample.blue()) / 3 >= 150 ? QColor(Qt::black) : QColor(Qt::white);
}

void TBrushStyleDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    painter->save();
    drawGround(painter, option);
    const QRect r = sampleRect(option);
    const std::uint8_t style = std::uint8_t(index.data(Qt::UserRole).toInt());
    // A sample in the list's own colour would not show.
    const QColor base = option.palette.color(QPalette::Base);
    const QColor fill = brushColor_ == base ? option.palette.color(QPalette::Highlight) : brushColor_;
    painter->setPen(option.palette.color(QPalette::Text));
    // The sample is outlined in text colour and filled with the chosen colour in this item's
    // pattern.
    painter->setBrush(QBrush(fill, qtBrushStyle(style)));
    painter->drawRect(r);
    // A style with no brush would draw an empty box, so its name is written inside instead, in a
    // colour readable on the fill.
    if (qtBrushStyle(style) == Qt::NoBrush) {
        painter->setFont(QFont(QStringLiteral("Arial"), 8));
        painter->setPen(LabelColor(fill));
        painter->drawText(r, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
    }
    painter->restore();
}

void TPenCapsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    painter->save();
    drawGround(painter, option);
    const QRect r = sampleRect(option);
    const QColor ink = option.palette.color(QPalette::Text);
    // Row 0 is text only. Every other row is a 7-pixel line, square-ended in row 2 and round-ended
    // otherwise, drawn 8 pixels in from each side so its ends stay inside the sample.
    if (index.row() == 0) {
        painter->setPen(ink);
        painter->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Custom line"));
    } else {
        QPen pen(ink, 7, Qt::SolidLine, index.row() == 2 ? Qt::SquareCap : Qt::RoundCap);
        painter->setPen(pen);
        const int y = r.center().y();
        painter->drawLine(r.left() + 8, y, r.right() - 8, y);
    }
    painter->restore();
}

void TOwnerDrawList::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox frame;
    initStyleOption(&frame);
    // The frame is drawn with no text or icon, so that only the delegate's drawing shows in the
    // edit field.
    frame.currentText.clear();
    frame.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, frame);
    // With no current item, only the empty frame is shown.
    if (currentIndex() < 0) {
        return;
    }
    QStyleOptionViewItem item;
    item.initFrom(this);
    item.rect = style()->subControlRect(QStyle::CC_ComboBox, &frame, QStyle::SC_ComboBoxEditField, this);
    // Selection colours are shown only while the list has focus.
    item.state &= ~QStyle::State_Selected;
    if (hasFocus()) {
        item.state |= QStyle::State_Selected;
    }
    itemDelegate()->paint(&painter, item, model()->index(currentIndex(), modelColumn(), rootModelIndex()));
}
