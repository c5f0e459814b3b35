// The small controls of the property frame.
#include "map/PlentorPropertyControls.h"

#include "map/PlentorCursors.h"

#include <QMouseEvent>
#include <QPainter>

TColorShape::TColorShape(QWidget* parent)
    : QFrame(parent) {
    setFrameShape(QFrame::Box);
    // The swatch has a fixed size of 32 by 22 pixels.
    setFixedSize(32, 22);
}

void TColorShape::SetColor(const QColor& c) {
    color_ = c;
    update();
}

void TColorShape::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The colour is filled first and the frame drawn over it, so the box outline stays visible.
    painter.fillRect(rect(), color_);
    QFrame::paintEvent(event);
}

void TColorShape::mousePressEvent(QMouseEvent* event) {
    // Only a left press on an enabled swatch is reported; a swatch disabled by enableControls
    // opens no colour dialog.
    if (event->button() == Qt::LeftButton && isEnabled()) {
        emit pressed();
    }
}

TAddressCombo::TAddressCombo(QWidget* parent)
    : QComboBox(parent) {
    setEditable(true);
    // NoInsert keeps typed text from being added as an item, so the list holds only the names
    // loaded at drop-down.
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(10);
}

void TAddressCombo::showPopup() {
    // The typed text stays while the items are replaced.
    const QString text = currentText();
    // A handler connected to this signal may clear and refill the items, which can change the edit
    // text; the text saved above is set back afterwards.
    emit droppingDown();
    setEditText(text);
    QComboBox::showPopup();
}

TImagePreview::TImagePreview(QWidget* parent)
    : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setMinimumSize(120, 90);
    // The eyedropper cursor shows that a click picks a colour.
    setCursor(plentorCursor(crEyeDropper));
}

void TImagePreview::SetPicture(const QImage& picture, const QColor& ground) {
    picture_ = picture;
    ground_ = ground;
    compose();
}

void TImagePreview::compose() {
    // The composite is rebuilt at the widget's current size. The ground fill covers the margins
    // the fitted picture leaves.
    shown_ = QImage(size(), QImage::Format_RGB32);
    shown_.fill(ground_);
    if (!picture_.isNull()) {
        // Fitted and centred, a small picture enlarged to the preview.
        const QSize fitted = picture_.size().scaled(size(), Qt::KeepAspectRatio);
        // Fitting a 200×100 picture into 120×90 gives 120×60, placed at x 0 and y 15.
        const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
        QPainter painter(&shown_);
        painter.drawImage(target, picture_);
    }
    update();
}

void TImagePreview::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(0, 0, shown_);
    QFrame::paintEvent(event);
}

void TImagePreview::resizeEvent(QResizeEvent* event) {
    // Without rebuilding, shown_ would keep its old size and a click could read a pixel that no
    // longer matches the screen.
    QFrame::resizeEvent(event);
    compose();
}

void TImagePreview::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // valid() rejects a point outside shown_, so no colour is read outside the composite.
    if (event->button() == Qt::LeftButton && isEnabled() && shown_.valid(at)) {
        emit pickedColor(shown_.pixelColor(at));
    }
}

QValidator::State TUpperCaseValidator::validate(QString& input, int& /*pos*/) const {
    // Every input is turned into capitals in place and then accepted; nothing is rejected.
    input = input.toUpper();
    return Acceptable;
}
