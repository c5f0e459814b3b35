// Pictures of any map rectangle at any scale, rendered by a renderer of their own into a picture
// of their own, and the pixel walk of pixel lines.
#include "map/Plentor.h"

#include "map/BmpWriter.h"
#include "map/LineStepper.h"
#include "map/MapRenderHost.h"
#include "map/MapRenderScene.h"
#include "map/MapRenderer.h"
#include "map/PictureExport.h"

#include <QPainter>

#include <algorithm>

namespace {

// What an exported picture gets besides the objects: the host's background only; the raster
// layer and the host's last drawing belong to the screen.
struct PictureHost : MapRenderHost {
    // The host keeps only a reference to the background callback it is given, so that callback
    // must outlive the host; RenderPicture passes the map's own OnPaintBackground and drops the
    // host before it returns.
    explicit PictureHost(const TPaintBackground& paint)
        : Paint(paint) {}
    // Hands the background handler the world rectangle as left, top, right, bottom floats. It
    // returns 0 when no handler is set or the handler finishes, and 1 when the handler throws, so
    // an exception never leaves this call.
    int drawBehind(DrawEngine&, QPainter& canvas, const QRectF& world) override {
        if (!Paint) {
            return 0;
        }
        try {
            Paint(canvas, float(world.left()), float(world.top()), float(world.right()),
                  float(world.bottom()));
            return 0;
        } catch (...) {
            return 1;
        }
    }
    // The picture draws no front layer and no last drawing; both report 0 without painting.
    int drawInFront(DrawEngine&, QPainter&, const QRectF&) override { return 0; }
    int drawLast(QPainter&) override { return 0; }
    const TPaintBackground& Paint;
};

// The picture's size for pixel lines for as long as it is drawn.
class TargetMark {
public:
    // While the mark lives, the size it was given is the picture target that ClipLine clips to.
    // The destructor sets the target back to an invalid QSize, so ClipLine falls back to the
    // client size again.
    TargetMark(QSize& target, QSize size)
        : target_(target) {
        target_ = size;
    }
    ~TargetMark() { target_ = QSize(); }
    // Not copyable, so only one destructor resets the target.
    TargetMark(const TargetMark&) = delete;
    TargetMark& operator=(const TargetMark&) = delete;

private:
    QSize& target_;
};

TMapSaveResult failed(const QString& why) {
    return {false, why};
}

} // namespace

// Picture is cleared first, so every failure leaves it null. The NaN-safe test !(Scale > 0) also
// rejects a NaN scale, not just zero and negative ones.
TMapSaveResult TPlentor::RenderPicture(TPixelFormat PixelFormat, float X1, float Y1, float X2, float Y2,
                                       double Scale, QImage& Picture) {
    Picture = QImage();
    const QSize size = PictureExport::pictureSize(X1, Y1, X2, Y2, Scale);
    if (!(Scale > 0) || !PictureExport::allowed(size)) {
        return failed(QStringLiteral("Рисунок карты такого размера не может быть создан."));
    }
    // An empty size is a success with a null Picture.
    if (size.isEmpty()) {
        return {};
    }
    // A null image here means the pixel buffer could not be allocated.
    QImage rgb(size, QImage::Format_RGB32);
    if (rgb.isNull()) {
        return failed(QStringLiteral("Недостаточно памяти для рисунка карты."));
    }
    // These lists are fresh for each picture and are not shared with the screen's render.
    TLayerLists lists;
    // The view's origin is the smaller corner on each axis, so X1=100, X2=20 starts the picture at
    // 20; corners may come in either order.
    const MapRenderView view =
        PictureExport::pictureView(renderView(false), std::min(X1, X2), std::min(Y1, Y2), Scale, size);
    PictureHost host(OnPaintBackground);
    {
        // This scope ends before the reduction, so pixel lines are clipped to the picture only
        // while the renderer draws.
        const TargetMark mark(pictureTarget_, size);
        MapRenderer renderer;
        renderer.renderInto(rgb, view, renderScene(), lists, {}, &host);
    }
    // The RGB32 render becomes the picture in the requested pixel format.
    Picture = BmpWriter::reduced(rgb, PixelFormat);
    return {};
}

TMapSaveResult TPlentor::SaveBitmapToStream(TPixelFormat PixelFormat, QIODevice& Stream, float X1, float Y1,
                                            float X2, float Y2, double Scale) {
    QImage picture;
    TMapSaveResult made = RenderPicture(PixelFormat, X1, Y1, X2, Y2, Scale, picture);
    if (!made) {
        return made;
    }
    QString error;
    // The size is worked out again from the same arguments that RenderPicture used for the render.
    const QSize size = PictureExport::pictureSize(X1, Y1, X2, Y2, Scale);
    if (!BmpWriter::write(Stream, picture, size, PixelFormat, &error)) {
        return failed(error);
    }
    return {};
}

TMapSaveResult TPlentor::SaveBitmapToFile(TPixelFormat PixelFormat, const QString& FileName, float X1,
                                          float Y1, float X2, float Y2, double Scale) {
    QImage picture;
    TMapSaveResult made = RenderPicture(PixelFormat, X1, Y1, X2, Y2, Scale, picture);
    if (!made) {
        return made;
    }
    QString error;
    if (!BmpWriter::save(FileName, picture, PictureExport::pictureSize(X1, Y1, X2, Y2, Scale), PixelFormat,
                         &error)) {
        return failed(error);
    }
    return {};
}

bool TPlentor::ClipLine(int& X1, int& Y1, int& X2, int& Y2) const {
    // While a picture is drawn its size bounds the clip; otherwise the window's client area does.
    const QSize target = pictureTarget_.isValid() ? pictureTarget_ : QSize(ClientWidth(), ClientHeight());
    return LineStepper::ClipLine(X1, Y1, X2, Y2, target.width(), target.height());
}

void TPlentor::PixelLine(const TQOBMapObjectMem& MapObject, QPainter* Canvas, int X1, int Y1, int X2,
                         int Y2) {
    // Without a handler, or when the whole line lies outside the target, no pixel is reported.
    if (!OnPixelLineEvent || !ClipLine(X1, Y1, X2, Y2)) {
        return;
    }
    // Pixels are numbered from 0 in the order the walk visits them, e.g. 0, 1, 2 from (X1, Y1)
    // onward.
    int counter = 0;
    LineStepper::walk(X1, Y1, X2, Y2,
                      [&](int x, int y) { OnPixelLineEvent(MapObject, x, y, counter++, 1.0, Canvas); });
}
