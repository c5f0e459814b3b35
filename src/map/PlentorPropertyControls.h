// The small controls of the property frame: a colour swatch, an address list that fills itself
// when dropped down, the picture preview with its eyedropper, and upper-case typing.
#pragma once

#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QValidator>

// A rectangle of one colour that reports a press.
class TColorShape : public QFrame {
    Q_OBJECT
public:
    explicit TColorShape(QWidget* parent = nullptr);
    QColor Color() const { return color_; }
    void SetColor(const QColor& c);

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QColor color_ = Qt::white;
};

// An editable list whose items are filled just before it drops down.
class TAddressCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TAddressCombo(QWidget* parent = nullptr);
    void showPopup() override;

signals:
    void droppingDown();
};

// The bitmap object's picture, fitted and centred on a ground colour; a press reports the
// colour of the pixel under it.
class TImagePreview : public QFrame {
    Q_OBJECT
public:
    explicit TImagePreview(QWidget* parent = nullptr);
    // Null shows only the ground colour.
    void SetPicture(const QImage& picture, const QColor& ground);
    // What the preview shows, at its own size.
    const QImage& Shown() const { return shown_; }

signals:
    void pickedColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void compose();
    QImage picture_;
    QColor ground_;
    QImage shown_;
};

// Whatever is typed comes out in capitals, as the dictionaries keep their names.
class TUpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};
