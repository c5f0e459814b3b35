// TPlentor, the vector map control: the map core in a window. The window adds what only a
// window has: the back buffer its renderer draws into, the background, the cursors, the blink
// timer and the links to the overview, the raster layer, the icon set and the property frame.
#pragma once

#include "map/MyImage.h"
#include "map/PlentorCore.h"

#include <QImage>
#include <QLocale>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The parts behind the window are only declared here and included where they are used, so that a
// change to the renderer, a tool or a menu rebuilds only the files that use it.
class DrawEngine;
class MapRenderer;
struct MapRenderResult;
struct MapRenderScene;
struct MapRenderView;
class PainterDrawEngine;
class TMapDrawingTools;
class TMapMouseTools;
struct TMouseGesture;
class TOverlayCanvas;
class TPlentorDialogs;
class TPlentorMenus;
class TPlentorProperty;
struct TPreviewFit;
class TQobHugeBitmap;
class TQobIcon;
struct TNoteIconLookup;
class TSmallPreView;
enum class TPixelFormat;
enum TPenMode : std::uint8_t;
using TDrawObject = PainterDrawEngine;

class TPlentor : public TMyImage, public TPlentorCore {
    Q_OBJECT
public:
    explicit TPlentor(QWidget* parent = nullptr);
    ~TPlentor() override;

    // ---- Published properties of the window ----
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int v);
    TColor BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(TColor v);
    TColor GuideColor() const { return guideColor_; }
    void SetGuideColor(TColor v);
    int GuideStepX() const { return guideStepX_; }
    void SetGuideStepX(int v);
    int GuideStepY() const { return guideStepY_; }
    void SetGuideStepY(int v);
    const QImage& Grass() const { return grass_; }
    void SetGrass(const QImage& picture);
    int TimerInterval() const { return timerInterval_; }
    void SetTimerInterval(int v);
    // The overview that shows this map. An overview another map shows is refused with a message;
    // none unlinks the one there was (PlentorPreview.cpp).
    TSmallPreView* SmallView() const { return smallView_; }
    void SetSmallView(TSmallPreView* v);
    // The raster layer: the map leaves its old layer and joins the new one (PlentorRaster.cpp).
    TQobHugeBitmap* ScanMap() const { return scanMap_; }
    void SetScanMap(TQobHugeBitmap* v);

    // ---- Icon sets (PlentorIcons.cpp) ----
    // The external set linked by the host; none means the control's built-in set is used.
    TQobIcon* QobMapIcon() const { return qobMapIcon_; }
    void SetQobMapIcon(TQobIcon* v);
    TQobIcon& BuiltInIcons() { return *builtInIcons_; }
    // The set notes are drawn with: the external one when linked, else the built-in one.
    const TQobIcon& ActiveIcons() const { return qobMapIcon_ ? *qobMapIcon_ : *builtInIcons_; }
    TQobIcon& ActiveIcons() { return qobMapIcon_ ? *qobMapIcon_ : *builtInIcons_; }
    // The note picture of a library and icon, or the "Error!" picture when there is none.
    QImage GetIconBitmap(const QString& Library, const QString& Icon) const;
    // Libraries a note or flag marker looks in when the one it names lacks its icon, and then
    // the built-in set; none (the default): only the named library.
    void SetNoteIconFallbacks(const QStringList& Libraries);
    // The format of the numbers the map writes (distances, guide labels): the host's language;
    // until a host sets one, the default locale.
    void SetNumberLocale(const QLocale& Locale);
    QLocale NumberLocale() const { return numberLocale_.value_or(QLocale()); }
    TNoteIconLookup noteIcons() const;

    // The property frame showing the edit buffer: an old frame is told to forget the map
    // (PlentorPropertyLink.cpp).
    TPlentorProperty* PlentorProperty() const { return plentorProperty_; }
    void SetPlentorProperty(TPlentorProperty* v);

    // ---- The text and note dialogs the drawing tools open ----
    TPlentorDialogs& Dialogs() { return *dialogs_; }
    void SetDialogs(std::unique_ptr<TPlentorDialogs> dialogs);

    // The picture shown for a note whose icon is missing.
    const QImage& ErrorBitmap() const { return errorBitmap_; }
    const QImage& ScrollAnchor() const { return scrollAnchor_; }
    QTimer& BlinkTimer() { return blinkTimer_; }

    void ClearMap() override;

    // ---- The overview (PlentorPreview.cpp) ----
    // The whole map is rendered into the overview again before it is next shown; requests
    // before that render once.
    void RenderPreview();
    // The overview shows the rendered map with the current view framed on it.
    void DrawPreviewFrame() override;
    // Centres the map on the map point under an overview pixel, at the same scale.
    void CenterFromPreview(int X, int Y);

    // ---- Render on demand (PlentorRedraw.cpp) ----
    // Renders the map into the back buffer when RedrawPending is set or the size changed.
    virtual void RedrawMap();
    // Renders only these client rectangles of the buffer (the strips a scroll uncovers).
    virtual void RedrawRects(const std::vector<QRect>& Rects);
    void InvalidateScreenRect(const QRect& Rect) { RedrawRects({Rect}); }
    // Renders and shows again the part of the window one object covers.
    void RedrawObject(int Index);
    // The back buffer with every asked-for render done; export, printing and stamping read it here.
    QImage& RenderedBuffer();
    // Shows the buffer and the overlays again: all of it, a part, or the box around some parts.
    // Only what is repainted is drawn, overlays included, so xor overlays never pile up.
    void Paint() { update(); }
    void PaintRect(const QRect& Rect);
    void PaintRects(const std::vector<QRect>& Rects);
    // The blink timer's tick: the blinking objects change between their two looks.
    void BlinkTimerTimer();

    // ---- The scene (PlentorRender.cpp) ----
    // The view the window renders now: the control's view with the window's background, texture
    // and icons. A picture export or a print draws it, with the control's scene (mapRenderScene),
    // by a renderer of its own.
    MapRenderView RenderView() const;
    // Renders the view through Engine, which draws on Canvas: the background, the host's
    // background, every layer's objects and the host's last drawing; with Rects only those client
    // rectangles, each selecting just what reaches it. BlinkOn gives blinking objects their
    // emphasised look.
    void RenderScene(DrawEngine& Engine, QPainter& Canvas, const std::vector<QRect>& Rects, bool BlinkOn);
    // The client rectangle an object covers, with room for handles and its house number
    // (PlentorScreenRect.cpp).
    QRect ObjectScreenRect(const TQOBMapObjectMem& Object) const;
    TDrawObject& DrawObjectEngine();
    // The box a house number may take, measured when the options change.
    QSize HouseNumberBox() const { return houseNumberBox_; }

    int ClientWidth() const override { return width(); }
    int ClientHeight() const override { return height(); }

    // ---- Pictures of any rectangle, pixel lines (PlentorPicture.cpp) ----
    // The rectangle between (X1, Y1) and (X2, Y2) at Scale as a picture in the depth's colours,
    // drawn apart from the view: the view, the screen's lists and buffer stay as they were and no
    // event fires. An empty rectangle gives a null picture; one too large is refused.
    TMapSaveResult RenderPicture(TPixelFormat PixelFormat, float X1, float Y1, float X2, float Y2,
                                 double Scale, QImage& Picture);
    // The same written as a bitmap file of the depth; nothing is written when it is refused.
    TMapSaveResult SaveBitmapToStream(TPixelFormat PixelFormat, QIODevice& Stream, float X1, float Y1,
                                      float X2, float Y2, double Scale);
    // Replaces FileName only once the whole file is written.
    TMapSaveResult SaveBitmapToFile(TPixelFormat PixelFormat, const QString& FileName, float X1, float Y1,
                                    float X2, float Y2, double Scale);
    // Clips a pixel line to the picture being drawn: the client area, or an exported picture
    // while it is drawn. False when nothing of it is inside.
    bool ClipLine(int& X1, int& Y1, int& X2, int& Y2) const;
    // Fires OnPixelLineEvent for every pixel of the clipped line but its end, counting from 0.
    void PixelLine(const TQOBMapObjectMem& MapObject, QPainter* Canvas, int X1, int Y1, int X2, int Y2);

protected:
    void viewChanged(bool fullRender) override;
    void ensureRendered() override;
    void bufferResized() override;
    void viewScrolled(QPoint shift, const std::vector<QRect>& strips) override;
    void showCursor(int number) override;
    // Note icons for the point search, from the active icon set (PlentorIcons.cpp).
    QSize noteIconSize(const TQOBMapObjectMem& Note) const override;
    QSize largestNoteIconSize() const override;
    void drawingOptionsChanged() override;
    // Overlays over the buffer, in this order (PlentorOverlays.cpp).
    void paintOverlays(QPainter& painter) override;
    virtual void paintMeasureOverlay(QPainter& painter);
    virtual void paintRegionPathOverlay(QPainter& painter);
    virtual void paintGuideOverlay(QPainter& painter);
    virtual void paintSelectionOverlay(QPainter& painter);
    virtual void paintLensOverlay(QPainter& painter);
    // The raster layer's picture of the world rectangle View, behind the objects or over them;
    // nothing until a raster layer is linked (PlentorRaster.cpp).
    virtual void paintRasterLayer(DrawEngine& engine, QPainter& canvas, const QRectF& View, bool front);
    // The linked property frame shows the edit buffer again (PlentorPropertyLink.cpp).
    void refreshPropertyFrame() override;

private:
    int borderWidth_ = 0;
    TColor backgroundColor_ = clGreen;
    TColor guideColor_ = clSilver;
    int guideStepX_ = 50;
    int guideStepY_ = 50;
    QImage grass_;
    QImage errorBitmap_;
    QImage scrollAnchor_;
    bool scrollAnchorShown_ = false;
    QPoint scrollAnchorAt_;
    void drawOverlays(QPainter& painter);
    QRect scrollAnchorRect() const;
    QTimer blinkTimer_;
    int timerInterval_ = 750;
    TSmallPreView* smallView_ = nullptr;
    // The overview's picture of the whole map, rendered with a transform, options and lists of
    // its own, so the map's own view never changes for it.
    friend class TSmallPreView;
    void preparePreview();
    void renderPreviewPicture();
    QImage previewPicture_;
    std::unique_ptr<TPreviewFit> previewFit_;
    bool previewStale_ = true;
    // What the map showed when the overview was rendered: a render of another scene makes it old.
    std::size_t previewScene_ = 0;
    void previewFollowsScene();
    std::unique_ptr<MapRenderer> previewRenderer_;
    TLayerLists previewLists_;
    TQobHugeBitmap* scanMap_ = nullptr;
    // Icon sets: the built-in one holds the library "Default"; the external one tells us when
    // it goes away.
    struct IconLink;
    void createBuiltInIcons();
    std::unique_ptr<TQobIcon> builtInIcons_;
    QStringList noteIconFallbacks_;
    std::optional<QLocale> numberLocale_;
    std::unique_ptr<IconLink> iconLink_;
    TQobIcon* qobMapIcon_ = nullptr;
    TPlentorProperty* plentorProperty_ = nullptr;
    std::unique_ptr<TPlentorDialogs> dialogs_;
    // The exported picture being drawn, if one is.
    QSize pictureTarget_;
    // A full render was asked for and has not run yet.
    bool renderPending_ = true;
    bool rendering_ = false;

    // ---- Overlays over the shown buffer (PlentorOverlays.cpp) ----
public:
    // Each draws one overlay on a canvas over the freshly shown buffer; a paint draws them all
    // in this order, never into the buffer. X and Y are map units.
    void DrawMeasure(TOverlayCanvas& Canvas);
    void DrawMeasureLabel(TOverlayCanvas& Canvas);
    void DrawRegionOutline(TOverlayCanvas& Canvas);
    void DrawGuideLines(TOverlayCanvas& Canvas);
    void DrawSelection(TOverlayCanvas& Canvas);
    void DrawHandleRect(TOverlayCanvas& Canvas, TPenMode Mode, float X, float Y);
    void DrawHandleCircle(TOverlayCanvas& Canvas, TPenMode Mode, float X, float Y);
    void DrawLensRect(TOverlayCanvas& Canvas);
    // The middle-button pan's anchor picture, centred on a client point while shown.
    void ShowScrollAnchor(QPoint At);
    void HideScrollAnchor();
    bool ScrollAnchorShown() const { return scrollAnchorShown_; }
    QPoint ScrollAnchorAt() const { return scrollAnchorAt_; }
    // The lens band between its corners in client pixels; the last one shown, while it is shown.
    QRect LensBandRect() const;
    const QRect* LensShown() const;
    // The band moved: repaints only what it covered and what it covers now.
    void LensBandMoved();
    // The handles the selected object shows: 0 resize, 1 nodes, 2 rotate.
    int EditMode() const;
    void SetEditMode(int v);

    // ---- Handles of the selected object (PlentorHandles.cpp) ----
public:
    // Shows the cursor of the handle under client point X, Y, or the tool's own cursor; true
    // when a press there would grab a node, a rotation corner or a resize handle.
    bool CheckHandleCursor(int X, int Y);

private:
    void moveRotationCentre();
    void rotateStep();
    void resizeStep(bool keepProportions);

    // ---- Mouse tools, render on the next paint (PlentorPointer.cpp) ----
public:
    // The objects changed: one full render before the window is next shown, however many
    // changes come before it.
    void RedrawSoon();
    // Also tells the mouse tools that the tool changed.
    void SetInstrument(TInstrument v) override;
    // The menus a tool opens: an object's, a node's, the rotation centre's.
    enum class TToolMenu { Object, Node, Centre };
    // What the mouse tools remember between events.
    TMouseGesture& Gesture();
    const TMouseGesture& Gesture() const;

    // ---- Edge auto-scroll and middle-button panning (PlentorScroll.cpp) ----
    // The edge zone at a client point becomes ScrollZone and shows its cursor; true in a zone.
    bool CheckScrollZone(int X, int Y);
    // Start the gesture of the press just stored and return at once; the timer steps them.
    // True when an edge scroll holds the press.
    bool AutoScrollLoop();
    void ScrollByMiddleButton();
    // The gestures' single-shot timer and its tick (tests tick by hand instead of waiting).
    QTimer& ScrollTimer();
    void ScrollTimerTimer();
    // Which mouse buttons are held now: the platform's state unless replaced.
    void SetMouseButtonsQuery(std::function<Qt::MouseButtons()> Query);
    // The gestures' clock in milliseconds: a steady one unless replaced.
    void SetScrollClock(std::function<qint64()> Clock);

protected:
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) override;
    void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void DblClick() override;
    // A held button keeps the window from being told that the pointer left it, so a move
    // outside counts as leaving and one back inside as entering.
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // A scrolling gesture whose release the window may never see ends here.
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

    // What the mouse tools leave to the handles, the menus and the drawing tools; each does
    // nothing until its feature fills it. X, Y are client pixels.
    virtual void popupToolMenu(TToolMenu Menu, QPoint At);
    // A press on the rotation centre or a rotation handle, or on a resize handle: true when it
    // hit one (and started what it does).
    virtual bool pressRotationHandles(Qt::MouseButton Button, int X, int Y);
    virtual bool pressResizeHandles(int X, int Y);
    // Moving the rotation centre, rotating or resizing towards Target: true when one runs.
    virtual bool moveHandles(const TQobMapPoint& Target, Qt::KeyboardModifiers Shift);
    virtual void updateHandleCursor(int X, int Y) { CheckHandleCursor(X, Y); }
    virtual void drawingToolPress(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void drawingToolMove(Qt::KeyboardModifiers Shift, int X, int Y);
    // Finishes the figure being drawn: true when there was one.
    virtual bool finishFigure();

private:
    friend class TMapMouseTools;
    friend class TPickTool;
    friend class TMeasureTool;
    friend class TRegionTool;
    friend class TRegionRectTool;
    friend class TLensTool;
    friend class TDragMapTool;
    friend class TDrawingTool;
    std::unique_ptr<TMapMouseTools> tools_;
    // Where the pointer is as the window last knew it: unknown until the first event.
    void pointerEntered();
    void pointerLeft();
    bool pointerKnown_ = false;
    bool pointerInside_ = false;
    // The anchor at the middle press while panning runs.
    void paintScrollAnchor(QPainter& painter);

    // Rendering (PlentorRender.cpp, PlentorRedraw.cpp).
    MapRenderView renderView(bool blinkOn) const;
    // What every render of this control reads: its map, kind filter and hooks.
    MapRenderScene renderScene();
    void renderInto(QImage& target, const std::vector<QRect>& rects, bool blinkOn);
    // What the window's own render chose becomes the control's.
    void keepRender(const MapRenderResult& result);
    // What the window draws into its renders besides the objects: the host's background or the
    // raster layer behind them, the raster layer over them, and the host's last drawing.
    struct RenderHost;
    std::unique_ptr<MapRenderer> renderer_;
    // Where the window's renders collect their objects before they become the control's lists.
    TLayerLists renderLists_;
    std::unique_ptr<RenderHost> renderHost_;
    QSize houseNumberBox_;
    // The picture of the other blink phase of the scene in the buffer, while it is still valid:
    // a blink tick then only swaps the two.
    QImage otherPhase_;
    bool otherPhaseValid_ = false;
    // How the blinking objects look in a picture: in their own colours, or emphasised as the
    // blink list of that version says, in the pens and brushes the host chose for them then.
    struct BlinkLook {
        bool Emphasised = false;
        std::uint64_t Version = 0;
        std::size_t HostLook = 0;
    };
    BlinkLook blinkLook(bool phase) const;
    bool showsLook(const BlinkLook& look, bool phase) const;
    BlinkLook bufferLook_;
    BlinkLook otherLook_;

    // ---- Drawing tools and the popup menus (MapDrawingTools*.cpp, PlentorMenu*.cpp) ----
public:
    TMapDrawingTools& DrawingTools() { return *drawingTools_; }
    TPlentorMenus& Menus() { return *menus_; }
    // Moves a map point onto the nearest node of another polygon or line in view, when the
    // options snap nodes (PlentorSnap.cpp).
    void SnapToNode(TQobMapPoint& P);

protected:
    void keptIndexChanged(int From, int To) override;

private:
    friend class TMapDrawingTools;
    friend class TPlentorMenus;
    std::unique_ptr<TMapDrawingTools> drawingTools_;
    std::unique_ptr<TPlentorMenus> menus_;
};
