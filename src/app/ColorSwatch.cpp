// The colour swatch of the options window.
#include "app/ColorSwatch.h"

#include <QMouseEvent>
#include <QPainter>

TColorSwatch::TColorSwatch(const char* Name, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QLatin1String(Name));
    setFrameShape(QFrame::Box);
    // The swatch keeps 48 by 20 pixels whatever its layout offers.
    setFixedSize(48, 20);
    setCursor(Qt::PointingHandCursor);
}

void TColorSwatch::SetColor(TColor Color) {
    // Repaints only on a real change; setting the same colour again costs no redraw.
    if (Color != color_) {
        color_ = Color;
        update();
    }
}

void TColorSwatch::mousePressEvent(QMouseEvent* event) {
    QFrame::mousePressEvent(event);
    // An empty OnMouseDown is skipped; other buttons get only the base handling.
    if (event->button() == Qt::LeftButton && OnMouseDown) {
        OnMouseDown();
    }
}

void TColorSwatch::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QColor c = toQColor(color_);
    // When toQColor gives an invalid colour, the box shows the palette's window colour.
    p.fillRect(contentsRect(), c.isValid() ? c : palette().color(QPalette::Window));
    // Ended before the base class paints the frame with a painter of its own.
    p.end();
    QFrame::paintEvent(event);
}
