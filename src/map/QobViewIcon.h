// TQobViewIcon, the icon chooser: the icons of one library of an icon set as a grid of
// thumbnails, selected with the mouse or the keys; TQobViewOptions, the look of its cells.
#pragma once

#include "map/MapColor.h"
#include "map/MyImage.h"
#include "map/QobIcon.h"

#include <QRect>
#include <QString>

#include <functional>

class TQobViewIcon;

enum TQob3DStyle { qobRaised, qobLowered };

using TClickThumbnail =
    std::function<void(int Column, int Row, const QString& NameLib, const QString& PicName, int Position)>;

// The cell geometry and look; every setter rebuilds the viewer when the value changes.
class TQobViewOptions {
public:
    explicit TQobViewOptions(TQobViewIcon& viewer)
        : viewer_(viewer) {}

    int XSizeThumbnail() const { return xSizeThumbnail_; }
    void SetXSizeThumbnail(int v) { change(xSizeThumbnail_, v); }
    int YSizeThumbnail() const { return ySizeThumbnail_; }
    void SetYSizeThumbnail(int v) { change(ySizeThumbnail_, v); }
    int StepThumbnail() const { return stepThumbnail_; }
    void SetStepThumbnail(int v) { change(stepThumbnail_, v); }
    int SizeBorder() const { return sizeBorder_; }
    void SetSizeBorder(int v) { change(sizeBorder_, v); }
    TColor ColorSelect() const { return colorSelect_; }
    void SetColorSelect(TColor v) { change(colorSelect_, v); }
    Qt::BrushStyle StyleBrushSelect() const { return styleBrushSelect_; }
    void SetStyleBrushSelect(Qt::BrushStyle v) { change(styleBrushSelect_, v); }
    TQob3DStyle Grid3DStyle() const { return grid3DStyle_; }
    void SetGrid3DStyle(TQob3DStyle v) { change(grid3DStyle_, v); }

private:
    template <class T> void change(T& field, T v);

    TQobViewIcon& viewer_;
    int xSizeThumbnail_ = 30;
    int ySizeThumbnail_ = 30;
    int stepThumbnail_ = 1;
    int sizeBorder_ = 5;
    TColor colorSelect_ = clNavy;
    Qt::BrushStyle styleBrushSelect_ = Qt::SolidPattern;
    TQob3DStyle grid3DStyle_ = qobRaised;
};

class TQobViewIcon : public TMyImage, private TQobIconLink {
    Q_OBJECT
public:
    explicit TQobViewIcon(QWidget* parent = nullptr);
    ~TQobViewIcon() override;

    // ---- Published properties ----
    TQobIcon* QobIcon() const { return qobIcon_; }
    void SetQobIcon(TQobIcon* v);
    // Stored upper case, and only while a set is linked.
    QString NameLib() const { return nameLib_; }
    void SetNameLib(const QString& v);
    QString NamePic() const { return namePic_; }
    void SetNamePic(const QString& v);
    int NomerSelect() const { return selected_; }
    void SetNomerSelect(int v);
    TColor Color() const { return color_; }
    void SetColor(TColor v);
    TQobViewOptions& Options() { return options_; }
    const TQobViewOptions& Options() const { return options_; }

    TClickThumbnail OnClickThumbnail;

    // Draws the whole grid again and repaints it.
    void Rebuild();

    // ---- The grid ----
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    int FirstVisible() const { return firstVisible_; }
    int IconCount() const { return iconCount_; }
    // The cell (Column, Row) of the grid; the right and bottom edges lie outside it.
    QRect CellRect(int Column, int Row) const;
    // Where a picture stands in a cell: inside the frame, SizeBorder in from every side, fitted
    // without growing and centred.
    static QRect PictureArea(const QRect& Cell, int SizeBorder);
    static QRect ThumbnailRect(const QRect& Area, QSize Picture);

protected:
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void keyPressEvent(QKeyEvent* event) override;
    void bufferResized() override { Rebuild(); }
    // Unlike the map's, the viewer's Tab moves on to the next control.
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }

private:
    void IconSetDestroyed(TQobIcon* Set) override;
    void IconSetChanged(TQobIcon* Set) override;

    bool hasGrid() const { return columns_ > 0 && rows_ > 0; }
    void rebuildBuffer();
    void drawCell(QPainter& painter, int column, int row);
    void drawPosition(int position);
    // Selects the cell under a pixel; the position past the icons selects nothing by name.
    void selectAt(int x, int y);
    // Moves the first visible row so the selection shows; true when the grid moved.
    bool scrollToSelection();
    void fireClick();

    TQobIcon* qobIcon_ = nullptr;
    QString nameLib_;
    QString namePic_;
    int selected_ = 0;
    TColor color_ = clBtnFace;
    TQobViewOptions options_{*this};
    int columns_ = 0;
    int rows_ = 0;
    int firstVisible_ = 0;
    int iconCount_ = 0;
    bool rebuilding_ = false;
};

template <class T> void TQobViewOptions::change(T& field, T v) {
    if (field != v) {
        field = v;
        viewer_.Rebuild();
    }
}
