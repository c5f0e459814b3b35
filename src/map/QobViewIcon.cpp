// The icon chooser: the grid of thumbnails, its selection by pixel and by key, scrolling the
// selection into view, and drawing the cells into the back buffer.
#include "map/QobViewIcon.h"

#include "platform/Cp1251.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

// With no set linked the first rebuild only sizes the grid and fills the buffer with the
// background colour.
TQobViewIcon::TQobViewIcon(QWidget* parent)
    : TMyImage(parent) {
    setMouseTracking(false);
    rebuildBuffer();
}

// Unlinking here keeps the set from calling back into a viewer that no longer exists.
TQobViewIcon::~TQobViewIcon() {
    if (qobIcon_) {
        qobIcon_->RemoveLink(this);
    }
}

// The old set is unlinked before the new one is linked, and the grid is rebuilt even when the same
// set or null is given; the library name is kept.
void TQobViewIcon::SetQobIcon(TQobIcon* v) {
    if (qobIcon_) {
        qobIcon_->RemoveLink(this);
    }
    qobIcon_ = v;
    if (qobIcon_) {
        qobIcon_->AddLink(this);
    }
    Rebuild();
}

// Going through SetQobIcon removes the link from the dying set and redraws an empty grid.
void TQobViewIcon::IconSetDestroyed(TQobIcon* /*Set*/) {
    SetQobIcon(nullptr);
}

void TQobViewIcon::IconSetChanged(TQobIcon* /*Set*/) {
    Rebuild();
}

void TQobViewIcon::SetNameLib(const QString& v) {
    // Stored upper case so that another spelling of the same library causes no rebuild; without a
    // set the name is ignored.
    const QString name = Cp1251::upper(v);
    if (name == nameLib_ || !qobIcon_) {
        return;
    }
    nameLib_ = name;
    // A new library starts at its first row.
    firstVisible_ = 0;
    Rebuild();
}

void TQobViewIcon::SetNamePic(const QString& v) {
    if (v == namePic_ || !qobIcon_) {
        return;
    }
    namePic_ = v;
    // A found icon is selected through SetNomerSelect, which scrolls to it, redraws and fires the
    // click callback.
    const int position = qobIcon_->IndexOfIcon(nameLib_, v);
    if (position >= 0) {
        SetNomerSelect(position);
        return;
    }
    // An icon the library does not hold shows no selection.
    const int previous = selected_;
    selected_ = -1;
    // Redrawing the old cell clears its highlight.
    drawPosition(previous);
    update();
}

void TQobViewIcon::SetNomerSelect(int v) {
    // Without icons, or without a single whole cell, there is nothing to select.
    if (!qobIcon_ || iconCount_ <= 0 || !hasGrid()) {
        return;
    }
    const int previous = selected_;
    // Out-of-range positions are clamped: with 5 icons, 7 selects 4 and -1 selects 0.
    selected_ = std::clamp(v, 0, iconCount_ - 1);
    // A scroll rebuilds the whole grid; otherwise only the old and new cells are redrawn.
    if (!scrollToSelection()) {
        drawPosition(previous);
        drawPosition(selected_);
        update();
    }
    namePic_ = qobIcon_->IconName(nameLib_, selected_);
    fireClick();
}

void TQobViewIcon::SetColor(TColor v) {
    if (v != color_) {
        color_ = v;
        Rebuild();
    }
}

// With the default 30-pixel thumbnails and step 1, cell (2, 1) starts at (62, 31) and is 30 by 30.
QRect TQobViewIcon::CellRect(int Column, int Row) const {
    const int left = Column * (options_.XSizeThumbnail() + options_.StepThumbnail());
    const int top = Row * (options_.YSizeThumbnail() + options_.StepThumbnail());
    return QRect(left, top, options_.XSizeThumbnail(), options_.YSizeThumbnail());
}

QRect TQobViewIcon::PictureArea(const QRect& Cell, int SizeBorder) {
    // The frame takes two pixels on the left and one on the other sides.
    return Cell.adjusted(2 + SizeBorder, 1 + SizeBorder, -1 - SizeBorder, -1 - SizeBorder);
}

// Only larger pictures shrink, keeping their proportions: a 40x20 picture in a 20x20 area gets
// ratio 0.5, becomes 20x10 and is placed 5 pixels down.
QRect TQobViewIcon::ThumbnailRect(const QRect& Area, QSize Picture) {
    QSize size = Picture;
    if (Picture.width() > Area.width() || Picture.height() > Area.height()) {
        const double ratio =
            std::min(double(Area.width()) / Picture.width(), double(Area.height()) / Picture.height());
        size = QSize(qRound(Picture.width() * ratio), qRound(Picture.height() * ratio));
    }
    return QRect(Area.left() + (Area.width() - size.width()) / 2,
                 Area.top() + (Area.height() - size.height()) / 2, size.width(), size.height());
}

void TQobViewIcon::Rebuild() {
    // Guards against a nested rebuild while the buffer is being redrawn.
    if (rebuilding_) {
        return;
    }
    rebuilding_ = true;
    rebuildBuffer();
    rebuilding_ = false;
    update();
}

void TQobViewIcon::rebuildBuffer() {
    const int stepX = options_.XSizeThumbnail() + options_.StepThumbnail();
    const int stepY = options_.YSizeThumbnail() + options_.StepThumbnail();
    // Only whole cells count: a width of 100 with a step of 31 gives 3 columns; a zero step gives
    // none instead of dividing by zero.
    columns_ = stepX > 0 ? width() / stepX : 0;
    rows_ = stepY > 0 ? height() / stepY : 0;
    iconCount_ = qobIcon_ ? qobIcon_->IconCount(nameLib_) : 0;
    // At least 1x1, so a widget of zero size still has a buffer to fill.
    const QSize size = this->size().expandedTo(QSize(1, 1));
    if (buffer_.size() != size) {
        buffer_ = QImage(size, QImage::Format_RGB32);
    }
    buffer_.fill(toQColor(color_));
    if (!hasGrid()) {
        return;
    }
    QPainter painter(&buffer_);
    // Cells past the last icon get only their frame, as their picture comes back null.
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            drawCell(painter, column, row);
        }
    }
}

void TQobViewIcon::drawCell(QPainter& painter, int column, int row) {
    const QRect cell = CellRect(column, row);
    // Raised draws the top and left edges light and the bottom and right dark; lowered swaps them.
    const bool raised = options_.Grid3DStyle() == qobRaised;
    const QColor light = toQColor(clWhite);
    const QColor dark = toQColor(cl3DDkShadow);
    painter.setPen(raised ? light : dark);
    painter.drawLine(cell.topLeft(), cell.bottomLeft());
    painter.drawLine(cell.topLeft(), cell.topRight());
    painter.setPen(raised ? dark : light);
    painter.drawLine(cell.topRight(), cell.bottomRight());
    painter.drawLine(cell.bottomLeft(), cell.bottomRight());
    if (!qobIcon_) {
        return;
    }
    // Positions run row by row from firstVisible_.
    const int position = firstVisible_ + row * columns_ + column;
    const QImage picture = qobIcon_->GetBitmapByIndex(nameLib_, position);
    if (picture.isNull()) {
        return;
    }
    const QRect inner = PictureArea(cell, 0);
    if (position == selected_) {
        painter.fillRect(inner, toQColor(color_));
        // The pattern is laid over the background, so with a non-solid brush style the background
        // shows between its lines.
        painter.fillRect(inner, QBrush(toQColor(options_.ColorSelect()), options_.StyleBrushSelect()));
    } else {
        painter.fillRect(inner, toQColor(color_));
    }
    // Scaled thumbnails use nearest-pixel sampling.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(ThumbnailRect(PictureArea(cell, options_.SizeBorder()), picture.size()), picture);
}

void TQobViewIcon::drawPosition(int position) {
    if (!hasGrid()) {
        return;
    }
    const int offset = position - firstVisible_;
    if (offset < 0 || offset >= columns_ * rows_) {
        return;
    }
    QPainter painter(&buffer_);
    // With 3 columns, offset 7 is cell (1, 2); the caller still has to call update().
    drawCell(painter, offset % columns_, offset / columns_);
}

// Needs columns_ > 0, which every caller checks. With 3 columns, 2 rows and firstVisible_ 0,
// selecting 10 (row 3) gives firstVisible_ 6, showing 6 to 11; selecting 1 from there moves it
// back to 0.
bool TQobViewIcon::scrollToSelection() {
    const int top = firstVisible_ / columns_;
    const int row = selected_ / columns_;
    if (row < top) {
        firstVisible_ = std::max(0, firstVisible_ - (top - row) * columns_);
    } else if (selected_ >= firstVisible_ + columns_ * rows_) {
        firstVisible_ += (row - (top + rows_) + 1) * columns_;
    } else {
        return false;
    }
    Rebuild();
    return true;
}

void TQobViewIcon::selectAt(int x, int y) {
    if (!qobIcon_) {
        selected_ = 0;
        return;
    }
    if (!hasGrid()) {
        return;
    }
    // Clamped, so a click in the gap past the last whole cell takes the edge cell: x 95 with step
    // 31 gives 3, clamped to column 2.
    const int column =
        std::clamp(x / (options_.XSizeThumbnail() + options_.StepThumbnail()), 0, columns_ - 1);
    const int row = std::clamp(y / (options_.YSizeThumbnail() + options_.StepThumbnail()), 0, rows_ - 1);
    selected_ = column + columns_ * row + firstVisible_;
    // A cell past the last icon keeps the position but clears the name, and fireClick then stays
    // silent.
    namePic_ = selected_ < iconCount_ ? qobIcon_->IconName(nameLib_, selected_) : QString();
}

void TQobViewIcon::fireClick() {
    if (!OnClickThumbnail || !hasGrid() || selected_ < 0 || selected_ >= iconCount_) {
        return;
    }
    // The callback gets the cell relative to the visible grid, plus the absolute position.
    const int offset = selected_ - firstVisible_;
    OnClickThumbnail(offset % columns_, offset / columns_, nameLib_, namePic_, selected_);
}

void TQobViewIcon::MouseDown(Qt::MouseButton /*Button*/, Qt::KeyboardModifiers /*Shift*/, int X, int Y) {
    // Focus lets the arrow keys reach the viewer after a click.
    setFocus(Qt::MouseFocusReason);
    const int previous = selected_;
    selectAt(X, Y);
    // The old cell is redrawn first to clear its highlight, then the new one.
    drawPosition(previous);
    drawPosition(selected_);
    update();
    fireClick();
}

void TQobViewIcon::keyPressEvent(QKeyEvent* event) {
    // Up and Down move by one row of columns; SetNomerSelect clamps, so Up from the first row goes
    // to icon 0 and End with no icons does nothing.
    TMyImage::keyPressEvent(event);
    switch (event->key()) {
    case Qt::Key_End:
        SetNomerSelect(iconCount_ - 1);
        break;
    case Qt::Key_Home:
        SetNomerSelect(0);
        break;
    case Qt::Key_Left:
        SetNomerSelect(selected_ - 1);
        break;
    case Qt::Key_Right:
        SetNomerSelect(selected_ + 1);
        break;
    case Qt::Key_Up:
        SetNomerSelect(selected_ - columns_);
        break;
    case Qt::Key_Down:
        SetNomerSelect(selected_ + columns_);
        break;
    default:
        break;
    }
}
