// The object painter's labels: text objects, note icons and house numbers.
#include "map/ObjectPainter.h"

#include "map/MapFonts.h"
#include "map/MapStyle.h"
#include "map/PainterGeometry.h"
#include "map/QobIcon.h"
#include "platform/ByteReader.h"
#include "platform/Cp1251.h"

#include <cmath>

namespace {

// The library and icon names of a note block, without decoding its text.
void noteNames(QByteArrayView block, QString& library, QString& icon) {
    // The first 8 bytes are skipped; drawNote only calls this for blocks of at least 8 bytes.
    ByteReader r(block);
    r.skip(8);
    library = Cp1251::decode(r.shortString(kNoteNameCapacity));
    icon = Cp1251::decode(r.shortString(kNoteNameCapacity));
}

// A second house part is joined with a slash, so "12" and "3" give "12/3".
QString houseLabel(const TAddressBlock& a) {
    QString label = Cp1251::decode(a.House.view());
    if (a.House1.Length > 0) {
        label += QLatin1Char('/') + Cp1251::decode(a.House1.view());
    }
    return label;
}

// The raw bytes of the nodes are hashed, so a moved node changes the key the label cache checks
// against.
std::size_t nodesHash(std::span<const TQobMapPoint> nodes) {
    return qHash(QByteArrayView(reinterpret_cast<const char*>(nodes.data()),
                                qsizetype(nodes.size() * sizeof(TQobMapPoint))));
}

} // namespace

void ObjectPainter::drawText(Context& c, const TQOBMapObjectMem& o) {
    c.E.Brush = brush(o.Brush);
    // A block shorter than the fixed text part draws no text, but the house number is still tried.
    if (o.Data->Block.size() >= kTextBlockFixed) {
        const TQOBMapText text = unpackTextBlock(o.Data->Block);
        const int size = c.P.View.pixels(text.Size);
        // Text smaller than 5 pixels at this scale is not drawn.
        if (size > 4) {
            c.E.Pen.setColor(drawColor(o.Pen.Color));
            const QPointF anchor = c.P.View.toScreen({text.X, text.Y});
            c.E.Font.Name = text.Font == 1 ? c.O.FontSystem1() : c.O.FontSystem();
            // The hook runs after the pen colour is set, and the font colour is read back from the
            // pen afterwards, so a colour the host sets is used.
            firePaintObject(c, o);
            c.E.Font.Color = fromQColor(c.E.Pen.color());
            c.E.Font.Bold = false;
            c.E.Font.Size = size;
            c.E.TextOut(roundInt(anchor.x()), roundInt(anchor.y()), text.Text, text.Angle);
        }
    }
    drawHouseNumber(c, o, 0);
}

void ObjectPainter::drawNote(Context& c, const TQOBMapObjectMem& o) {
    c.E.Brush.setStyle(Qt::NoBrush);
    if (o.Data->Block.size() < 8) {
        return;
    }
    QString library, name;
    noteNames(o.Data->Block, library, name);
    // A note whose icon no library holds shows MissingIcon instead.
    QImage icon = c.P.Icons.find(library, name);
    if (icon.isNull()) {
        icon = c.P.MissingIcon;
    }
    const float df = c.P.View.DrawFactor;
    // The icon is scaled by the draw factor and centred on the anchor. For example, a 32 × 32 icon
    // at factor 2 becomes 64 × 64, starting 32 px left of and above the anchor.
    const int w = roundInt(icon.width() * df);
    const int h = roundInt(icon.height() * df);
    const QPointF anchor = c.P.View.toScreen(blockAnchor(o.Data->Block));
    const QRect rect(roundInt(anchor.x() - w / 2.0), roundInt(anchor.y() - h / 2.0), w, h);
    firePaintObject(c, o);
    c.E.StretchDraw(rect, icon);
}

QPointF ObjectPainter::houseLabelPoint(const TQOBMapObjectMem& o) {
    const TQobMapPoint f0 = o.Frame[0], f2 = o.Frame[2];
    float x = f0.X + (f2.X - f0.X) / 2;
    float y = f0.Y + (f2.Y - f0.Y) / 2;
    // The frame centre is used as it is for non-polygons, and for polygons that contain it.
    if (o.ObjectType != cPolygon) {
        return {x, y};
    }
    const auto nodes = o.nodes();
    if (PointInPolygon(nodes, x, y)) {
        return {x, y};
    }
    // Outside its own outline the search over the frame grid is dear; keep its answer until
    // the shape or the frame changes.
    const std::size_t hash = nodesHash(nodes);
    const TShapeData* key = o.Data.get();
    if (auto it = anchors_.find(key); it != anchors_.end()) {
        const LabelAnchor& a = *it;
        // A hit counts only while the weak pointer still reaches this very data, so a new shape
        // allocated at a freed address is not served an old point. The frame corners and the node
        // hash must match as well.
        if (a.Data.lock().get() == key && a.Frame0 == f0 && a.Frame2 == f2 && a.NodesHash == hash) {
            return a.Point;
        }
    }
    LabelPoint(o, x, y);
    // Past 65536 entries the whole cache is dropped before the new one is added.
    if (anchors_.size() > 65536) {
        anchors_.clear();
    }
    anchors_.insert(key, LabelAnchor{o.Data, f0, f2, hash, QPointF(x, y)});
    return {x, y};
}

void ObjectPainter::drawHouseNumber(Context& c, const TQOBMapObjectMem& o, float height) {
    const TAddressBlock* address = o.address();
    // The scale must be strictly above MinScaleAddress.
    if (!address || !c.O.mpNumberDom() || !(c.P.View.Scale > c.O.MinScaleAddress())) {
        return;
    }
    const QString label = houseLabel(*address);
    const QString trimmed = label.trimmed();
    // Street pieces carry an address without a house: nothing to draw or measure.
    if (trimmed.isEmpty()) {
        return;
    }
    const QPointF world = houseLabelPoint(o);
    const QPointF s = c.P.View.toScreen({float(world.x()), float(world.y())});
    TColor fontColor = ContrastColor(o.Brush.Color);
    TColor background = o.Brush.Color;
    const bool bold = c.O.mpNumberDomBold();
    CanvasFont font{c.O.FontSystem(), c.O.mpNumberDomSizeFont(), fontColor, bold};
    const QSize extent = c.E.CanvasTextExtent(font, trimmed);
    // The trimmed text is what gets centred; the label is drawn untrimmed.
    int x = roundInt(s.x() - extent.width() / 2.0);
    int y = roundInt(s.y() - extent.height() / 2.0);
    // The host may move the label and change its text and background colours.
    if (c.P.OnPaintAddress) {
        c.P.OnPaintAddress(x, y, o.Brush.Color, fontColor, background);
    }
    c.E.Brush = c.O.mpNumberDomFill() ? QBrush(drawColor(background), Qt::SolidPattern) : QBrush(Qt::NoBrush);
    // On a raised building the label moves with the lean to sit on the roof: height × Factor
    // pixels along View3DAngle, with y flipped as for the walls.
    if (c.O.View3D() && c.P.View.Scale >= c.O.MinScale3D() && height > 1e-6) {
        // On the roof: moved by the lean of the walls.
        const double a = c.O.View3DAngle() * M_PI / 180;
        const double h = height * c.Factor;
        x += roundInt(h * std::cos(a));
        y += roundInt(-h * std::sin(a));
    }
    if (c.E.UseGDIPlus()) {
        // The size in points is turned into pixels at the screen DPI, plus 2. For example, 8 pt at
        // 96 dpi is about 10.7 px before the 2 is added.
        c.E.Font = {c.O.FontSystem(), mulDiv(c.O.mpNumberDomSizeFont(), c.E.ScreenDpi(), 72) + 2, fontColor,
                    bold};
        c.E.TextOut(x, y, label, 0);
    } else {
        font.Color = fontColor;
        c.E.CanvasTextOut(x, y, label, font);
    }
}
