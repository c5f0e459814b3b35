// The owner-drawn lists of the property frame: pen style samples, brush style samples in the
// object's brush colour, and the line ends.
#pragma once

#include <QColor>
#include <QComboBox>
#include <QStyledItemDelegate>

// Items carry their map pen or brush style code as Qt::UserRole data.
class TPenStyleDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

class TBrushStyleDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The colour the samples are filled with: the object's brush colour.
    void SetBrushColor(const QColor& c) { brushColor_ = c; }
    QColor BrushColor() const { return brushColor_; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // The label's colour on a sample of this colour: black on light ones, white on dark ones.
    static QColor LabelColor(const QColor& sample);

private:
    QColor brushColor_ = Qt::white;
};

// Item 0 a text, 1 a short line, 2 the same line with square ends.
class TPenCapsDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// A list whose closed face is drawn by its item delegate too, as an owner-drawn list draws the
// selected item in its edit area.
class TOwnerDrawList : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};
