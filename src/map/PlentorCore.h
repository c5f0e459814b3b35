// The map control without its window: the document it shows, the edit buffer, the object store's
// operations, the view state and the events. TPlentor puts a widget over it; tests use it alone.
#pragma once

#include "map/MapDocument.h"
#include "map/MapFileResult.h"
#include "map/MapLayers.h"
#include "map/MapObject.h"
#include "map/MapOptions.h"
#include "map/MapPrinterSettings.h"
#include "map/MapTools.h"
#include "map/MapWindow.h"
#include "map/ViewTransform.h"

#include <QBrush>
#include <QLineF>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class QIODevice;
class QPainter;
class TPlentorCore;

// Event types. Every event is fired only when set; reference arguments are read back.
using TNotifyEvent = std::function<void(TPlentorCore* Sender)>;
using TFilteredObjectEvent = std::function<void(const TQOBMapObjectMem& MapObject, bool& Visible)>;
using TPixelLineEvent = std::function<void(const TQOBMapObjectMem& MapObject, int X, int Y, int NumberPixel,
                                           double Koef, QPainter* Canvas)>;
using TAfterRisovanEvent = std::function<void(QPainter& Canvas)>;
using TProgressEvent = std::function<void(TPlentorCore* Sender, int Position)>;
using TChangeInstrumentEvent = TNotifyEvent;
using TFindEvent = std::function<void(TPlentorCore* Sender, bool Value)>;
using TMapObjectEvent = std::function<void(const TQOBMapObjectMem& MapObject)>;
using TDragObjectEvent = std::function<void(TPlentorCore* Sender, double Dlina)>;
using TMeasureEvent = std::function<void(TPlentorCore* Sender, double Dlina, double LastSegment)>;
using TRegionEvent = std::function<void(TPlentorCore* Sender, const std::vector<int>& SelectedObjects)>;
using TPaintObjectEvent =
    std::function<void(const TQOBMapObjectMem& MapObject, std::uint8_t& Alpha, QPen& Pen, QBrush& Brush)>;
using TPaintBackground = std::function<void(QPainter& Canvas, float X, float Y, float X1, float Y1)>;
using THeightObject = std::function<void(const TQOBMapObjectMem& MapObject, float& Height)>;
using TBlinkObjectEvent =
    std::function<void(const TQOBMapObjectMem& MapObject, TQOBMapPen& Pen, TQOBMapBrush& Brush)>;
using TUndoEvent = std::function<void(bool Active)>;
using TCursorChangeEvent = std::function<void(int& Cursor, bool& Active)>;
using TPaintAddress =
    std::function<void(int& X, int& Y, TColor ObjectColor, TColor& FontColor, TColor& BackgroundColor)>;
using TNodeClickEvent = std::function<void(const TQOBMapObjectMem& MapObject, int PositionNode)>;

// How the single misuse message of the object interface reaches the user.
using TErrorReporter = std::function<void(const QString& Message)>;

class TPlentorCore {
public:
    TPlentorCore();
    virtual ~TPlentorCore();
    TPlentorCore(const TPlentorCore&) = delete;
    TPlentorCore& operator=(const TPlentorCore&) = delete;

    // The one message of the object interface.
    static const QString kNoObjectInBuffer;

    // ---- The document (PlentorCore.cpp) ----
    TMapDocument& Document() { return *document_; }
    const TMapDocument& Document() const { return *document_; }
    TQobMapList& Objects() { return document_->Objects; }
    const TQobMapList& Objects() const { return document_->Objects; }
    TMapExtent& MapExtent() { return document_->Extent; }
    int ObjectCount() const { return document_->ObjectCount(); }

    // ---- Public fields of the edit buffer, searches and selection ----
    TQOBMapObjectMem CurrentObject;
    int CurrentIndex = -1;
    bool EditActive = false;
    TQOBMapText CurrentText;
    TAdres CurrentAddress;
    std::vector<int> FoundObjects;
    std::vector<int> SelectedObjects;
    bool RedrawPending = true;

    TQOBMapPen DefaultPen{0xFFFFFF, 0, 0, 0};
    TQOBMapBrush DefaultBrush{0, 1};
    TQOBMapText TextDefaults{0, 0, 0, 0, 10, {}};

    // ---- Properties (PlentorCore.cpp) ----
    bool SelectedObject() const { return selectedObject_; }
    void SetSelectedObject(bool v) { selectedObject_ = v; }
    QString FileName() const { return fileName_; }
    void SetFileName(const QString& v) { fileName_ = v.trimmed(); }
    QString NameMap() const { return document_->Header.NameMap; }
    void SetNameMap(const QString& v) { document_->Header.NameMap = v; }
    QString CreatedBy() const { return document_->Header.CreatedBy; }
    void SetCreatedBy(const QString& v) { document_->Header.CreatedBy = v; }
    int Mashtab() const { return document_->Header.Mashtab; }
    void SetMashtab(int v);
    TInstrument Instrument() const { return instrument_; }
    // Drops the old tool's path, sets the cursor and fires OnChangeInstrument (PlentorView.cpp).
    virtual void SetInstrument(TInstrument v);
    bool Filter() const { return filter_; }
    // Changes whenever the objects or, with the filter on, the kinds shown change.
    std::size_t SceneSignature() const;
    void SetFilter(bool v);
    int ScaleFind() const { return scaleFind_; }
    void SetScaleFind(int v) { scaleFind_ = v; }
    bool UseIndex() const { return useIndex_; }
    void SetUseIndex(bool v);
    int IndexSize() const { return document_->Index.cellWidth(); }
    void SetIndexSize(int v);
    tQobMapOptions& Options() { return options_; }
    const tQobMapOptions& Options() const { return options_; }
    tQobMapPrinterSettings& PrinterSettings() { return printerSettings_; }
    const tQobMapPrinterSettings& PrinterSettings() const { return printerSettings_; }

    // ---- View (PlentorView.cpp, conversions in PlentorConvert.cpp) ----
    // The window origin is kept in double so that whole-pixel scrolling far from the origin does
    // not drift; it is read (and stored in map files) as single precision.
    double Scale() const { return scale_; }
    // Keeps the world point at the centre of the view; 0, negative or non-finite scales are ignored.
    void SetScale(double v);
    float XWind() const { return float(xWind_); }
    void SetXWind(float v);
    float YWind() const { return float(yWind_); }
    void SetYWind(float v);
    // Computed from the client size on every read, so they are right after a resize.
    float ViewWidth() const { return float(viewWidth()); }
    float ViewHeight() const { return float(viewHeight()); }
    TQobMapPoint GetCenter() const;
    // The client size in pixels; the window reports its own, tests set it with SetClientSize.
    virtual int ClientWidth() const { return clientWidth_; }
    virtual int ClientHeight() const { return clientHeight_; }
    void SetClientSize(int width, int height);
    // Pixels per map unit of the view as laid out.
    double ZoomFactor() const { return layoutScale_ * 0.01; }

    void CenterAt(float X, float Y, double Scale);
    void ZoomToRect(float X1, float Y1, float X2, float Y2);
    // Moves the view by whole pixels: 0 left, 1 up, 2 right, 3 down, 4 up-left, 5 up-right,
    // 6 down-right, 7 down-left. Neither repaints nor updates the overview; callers do both.
    void ScrollMap(int Direction, int DX, int DY);
    void FireBeforeScroll() { fire(OnBeforeScroll); }
    void FireAfterScroll() { fire(OnAfterScroll); }

    // Pointer of the last mouse event, in client pixels and in map units.
    QPoint MouseScreen;
    TQobMapPoint MouseWorld;
    // MouseScreen in map units; also stored in MouseWorld.
    float MouseMapX();
    float MouseMapY();

    // The view as laid out now, for everything that converts between map units and pixels.
    ViewTransform View() const { return {layoutScale_, xWind_, yWind_, 1.0f}; }
    // Single points in place, unrounded.
    void ScreenToMap(float& X, float& Y) const;
    void MapToScreen(float& X, float& Y) const;
    // A point as a whole pixel; huge or broken coordinates saturate instead of overflowing.
    QPoint MapToPixel(const TQobMapPoint& P) const;
    // A polyline or polygon as pixels: from 6 points on, a point on the same pixel as the last
    // one kept is dropped. Returns the number kept (the size of Pixels).
    int MapToPixels(std::span<const TQobMapPoint> Points, std::vector<QPoint>& Pixels) const;
    // Bezier control points, one pixel per point.
    void BezierToPixels(std::span<const TQobMapPoint> Points, std::vector<QPoint>& Pixels) const;

    // The tool's paths, emptied when the tool changes.
    std::vector<TQobMapPoint> MeasurePath;
    std::vector<TQobMapPoint> RegionPath;
    // Sets the control's cursor; the host may replace it (OnCursorChange).
    void ChangeCursor(int Cursor);
    int CursorNumber() const { return cursorNumber_; }

    // ---- Region selection and measuring (PlentorRegion.cpp) ----
    // Replaces SelectedObjects with the objects whose frames have their lowest and highest
    // corners inside the polygon, hidden ones too, in list order; no points select nothing.
    void SelectInRegion(std::span<const TQobMapPoint> Points);
    // SelectInRegion(RegionPath), then OnRegion.
    void RegionChanged();
    // Only with OnAfterRegion set: SelectInRegion(RegionPath), then OnAfterRegion.
    void RegionDone();
    // The sum of the segments in map units times Mashtab / 1000; under two points 0.
    double PolylineLength(std::span<const TQobMapPoint> Points) const;
    // OnMeasure with the length of MeasurePath and of its last segment (the whole for two points).
    void DoMeasure();
    // Writes the edit buffer into its slot as it stands, without the post's events, keeping the
    // grid index and the lookup and draw tables right.
    void StoreEditBuffer();

    // ---- Drawing switch (PlentorView.cpp) ----
    // While off, this control and the controls linked to it render nothing; switching it on shows
    // what changed meanwhile. A switch, not a count: one UnlockDraw ends any number of LockDraw.
    void LockDraw();
    void UnlockDraw();
    bool DrawingEnabled() const { return drawingEnabled_; }

    // ---- Visible objects (PlentorSelect.cpp) ----
    // The map window objects are tested against before they are drawn.
    void SetMapWindow(float Left, float Top, float Right, float Bottom);
    const TMapWindow& GetMapWindow() const { return mapWindow_; }
    int OutCode(const TQobMapPoint& P) const { return mapWindow_.OutCode(P); }
    bool IsObjectVisible(const TQOBMapObjectMem& Object) const { return mapWindow_.IsObjectVisible(Object); }
    // Fills the layer lists with the objects whose frames meet the rectangle (which becomes the
    // map window), through the grid index when it is on; without FullScan objects too small to
    // see are left out. Buildings with walls go to the 3D lists, farthest first.
    void SelectVisibleObjects(TLayerLists& Lists, bool Clear, float Left, float Top, float Right,
                              float Bottom, bool FullScan);
    TLayerLists& LayerLists() { return layerLists_; }
    const TLayerLists& LayerLists() const { return layerLists_; }

    // ---- Blinking and showing found objects (PlentorBlink.cpp) ----
    // Centres the view on the frames of the objects at Scale, or, for 0 or less, at the largest
    // scale that shows them all but not above ScaleFind.
    void ShowObjects(const std::vector<int>& Objects, int Scale);
    // Only replaces the list; the blink timer's next tick starts the blinking.
    void SetBlinkObjects(const std::vector<int>& Objects);
    // Empties the list and shows the objects in their own colours at once.
    void StopBlink();
    bool IsBlinking(int Index) const;
    const std::vector<int>& BlinkObjects() const { return blinkObjects_; }
    // On: the blinking objects show their emphasised look. Survives SetBlinkObjects and StopBlink.
    bool BlinkPhase() const { return blinkPhase_; }

    // ---- Options (PlentorOptions.cpp) ----
    // Every notifying option lands here: the drawing state follows the options, then a render.
    virtual void OptionsChanged();
    // The far line that 3D walls are sorted against, set by OptionsChanged.
    const QLineF& ReferenceLine3D() const { return referenceLine3D_; }

    // ---- Edit buffer (PlentorStore.cpp) ----
    void AppendObject();
    void EditObject(int Index);
    void PostObject();
    void CloneObject(int DX, int DY);
    // Changes the shape of every object as editing it, applying Change to the buffer and posting
    // it would, one object after another: the same frames, addresses, dictionaries, tables,
    // linked maps and buffer in the end (PlentorReshape.cpp). Change may alter only the shape
    // data, the frame, the centre and the node count of the object it is given, and runs for
    // several objects at once on other threads, so it touches nothing else.
    using TShapeChange = std::function<void(TQOBMapObjectMem& Object, int Index)>;
    void ReshapeEachObject(const TShapeChange& Change);

    // ---- Shape data of the buffer and of any record (PlentorShapeData.cpp) ----
    bool GetPixel(int Index, float& X, float& Y) const;
    void SetPixel(int Index, float X, float Y);
    void InsertPixel(int Index, float X, float Y);
    void DeletePixel(int Index);
    bool GetText(TQOBMapText& Text) const;
    void SetText(const TQOBMapText& Text);
    bool GetZametka(TQOBMapZametka& Note) const;
    void SetZametka(const TQOBMapZametka& Note);
    bool GetBitmapData(TQOBMapBitmap& Bitmap) const;
    void SetBitmapData(const TQOBMapBitmap& Bitmap);
    void CalcBufferBounds();

    bool GetObjectPixel(const TQOBMapObjectMem& Object, int Index, float& X, float& Y) const;
    void SetObjectPixel(TQOBMapObjectMem& Object, int Index, float X, float Y);
    void InsertObjectPixel(TQOBMapObjectMem& Object, int Index, float X, float Y);
    void DeleteObjectPixel(TQOBMapObjectMem& Object, int Index);
    bool GetObjectText(const TQOBMapObjectMem& Object, TQOBMapText& Text) const;
    void SetObjectText(TQOBMapObjectMem& Object, const TQOBMapText& Text);
    bool GetObjectZametka(const TQOBMapObjectMem& Object, TQOBMapZametka& Note) const;
    void SetObjectZametka(TQOBMapObjectMem& Object, const TQOBMapZametka& Note);
    bool GetObjectBitmapData(const TQOBMapObjectMem& Object, TQOBMapBitmap& Bitmap) const;
    void SetObjectBitmapData(TQOBMapObjectMem& Object, const TQOBMapBitmap& Bitmap);
    // Corner 2 from the picture's size; false when the picture cannot be read.
    bool CalcBitmapFrame(TQOBMapBitmap& Bitmap) const;
    static int ShapeDataSize(const TQOBMapObjectMem& Object);

    // ---- List operations (PlentorStore.cpp) ----
    void DeleteObject(int Index, bool RecalcExtent);
    // Deletes many objects at once, as DeleteObject does one by one, with one pass over the grid
    // (PlentorDeleteMany.cpp). Locked objects and indexes out of range are left.
    void DeleteObjects(std::vector<int> Indexes);
    void BringObjectToFront(int Index);
    void SendObjectToBack(int Index);
    void GroupObjects(const std::vector<int>& Indexes);
    void UngroupObject();
    virtual void ClearMap();
    void AddToSelection(int Index);
    void ToggleSelection(int Index);

    // ---- Record helpers (PlentorStore.cpp) ----
    static void AddRecordCopy(TQobMapList& List, const TQOBMapObjectMem& Record);
    static void PutRecord(TQobMapList& List, int Index, const TQOBMapObjectMem& Record);
    static bool GetRecord(const TQobMapList& List, int Index, TQOBMapObjectMem& Record);
    static TQOBMapObjectMem DeepCopyObject(const TQOBMapObjectMem& Record) { return Record.deepCopy(); }
    // A deep copy with new ids from the counter (children of a group take further ones), its shape
    // data and centre moved by DX, DY; the frame stays as it was.
    TQOBMapObjectMem CopyObjectMoved(const TQOBMapObjectMem& Record, float DX, float DY);
    static void RemoveObject(TQobMapList& List, int Index);

    // ---- Dictionaries (PlentorAddress.cpp) ----
    int AddStreet(const QString& Name);
    int AddTown(const QString& Name);
    QString StreetName(int Id) const;
    QString TownName(int Id) const;
    int FindStreet(const QString& Name) const;
    int FindTown(const QString& Name) const;
    int FindStreetLike(const QString& Query) const;
    int FindTownLike(const QString& Query) const;
    // Fill FoundObjects with the objects at the address (any kind below 0, any town when Town
    // is empty) and return the first, or -1.
    int FindAddress(int Kind, const QString& Town, const QString& Street, const QString& House);
    int FindAddressLike(int Kind, const QString& Town, const QString& Street, const QString& House);
    void GetObjectAddress(const TQOBMapObjectMem& Object, TAdres& Address) const;
    // Keeps only the names that objects use, with their ids (PlentorPack.cpp).
    void PackDictionaries();
    void GetStreets(NamedIdList& Strings) const;
    void GetTowns(NamedIdList& Strings) const;
    void GetKindList(NamedIdList& Strings) const;

    // ---- Geometry (PlentorGeometry.cpp, PlentorTransform.cpp) ----
    void CalcBounds(TQOBMapObjectMem& Object) const;
    void ExtendExtent(const TQobMapPoint& P0, const TQobMapPoint& P2);
    void CalcExtent();
    static bool PointInPolygon(std::span<const TQobMapPoint> Points, float X, float Y);
    // Whether P lies within Width / 2 of the segment P1 P2.
    static bool PointOnLine(double Width, const TQobMapPoint& P1, const TQobMapPoint& P2,
                            const TQobMapPoint& P);
    static TQobMapPoint BuildPoint(float X, float Y);
    // Moves and turns (degrees, counter-clockwise on the screen) leave the frame to the post.
    void OffsetObject(TQOBMapObjectMem& Object, float DX, float DY);
    void RotateObject(TQOBMapObjectMem& Object, double Angle, float CX, float CY);
    // RotateObject without the redraw flag: it touches nothing but the object.
    static void TurnObject(TQOBMapObjectMem& Object, double Angle, float CX, float CY);
    static void ResetObjectCentre(TQOBMapObjectMem& Object);
    void MoveEditObject(float DX, float DY);
    void RotateEditObject(double Angle);
    void RotateEditObjectAt(double Angle, float X, float Y);

    // ---- Resize handles (MapHandleScale.cpp) ----
    // Scales Target so that resize handle HandleIndex of Source's frame follows MouseWorld, then
    // extends the map extent by Target's frame. Target's blocks are written in place.
    void ScaleObjectByHandle(const TQOBMapObjectMem& Source, TQOBMapObjectMem& Target, bool KeepProportions,
                             int HandleIndex);

    // ---- Search by point and by id (PlentorSearch.cpp, PlentorHitTest.cpp) ----
    // One visibility bit per kind, used while Filter is on; kinds outside the set are visible.
    static constexpr int kKindWords = 32002;
    void SetKindBit(int Kind, bool Visible);
    bool KindVisible(int Kind) const;
    TPlentorCore& SetKindVisible(int Kind, bool Visible);
    // Index when world point X, Y lies on object Index of List (the objects or a group's
    // children), else -1.
    int HitTestObject(float X, float Y, int Index, const TQobMapList& List);
    bool FindObjectsAt(float X, float Y);
    int LocateObject(float X, float Y);
    int FindObjectById(int Id);

    // ---- Linked maps (PlentorLink.cpp) ----
    // A linked control shows its main control's document: objects, header, dictionaries, index
    // and extent are one, so ids and names agree; each control keeps its own view and buffer.
    TPlentorCore* MainPlentor() const { return mainPlentor_; }
    void SetMainPlentor(TPlentorCore* M);
    const std::vector<TPlentorCore*>& LinkedMaps() const { return linkedMaps_; }
    void AddLinkedMap(TPlentorCore* Map);
    void RemoveLinkedMap(TPlentorCore* Map);
    // Tells the main control and the linked controls that the map changed.
    void SyncLinkedMaps();

    // ---- Undo recording (PlentorUndo.cpp) ----
    struct TOperationUndo {
        std::int32_t Operation = 0; // 0 change, 1 delete, 2 append, 4 group, 5 ungroup, 6 front, 7 back
        std::vector<int> Indexes;
        TQobMapList Objects; // deep copies, in the order of Indexes
    };
    enum : std::int32_t {
        opUndoChange = 0,
        opUndoDelete = 1,
        opUndoAppend = 2,
        opUndoGroup = 4,
        opUndoUngroup = 5,
        opUndoFront = 6,
        opUndoBack = 7,
    };
    std::vector<TOperationUndo> UndoHistory;
    bool UndoArmed = false;
    void SaveUndo(int Index, int Operation);
    void SaveUndoList(const std::vector<int>& Indexes, int Operation);
    void PushUndo(const std::vector<int>& Indexes, int Operation);
    void PushUndoOne(int Index, int Operation) { PushUndo({Index}, Operation); }
    void FreeUndoStep(int I);
    void ClearUndo();

    // ---- Progress (PlentorCore.cpp) ----
    void DoProgress(int ObjectsDone, int ObjectTotal);

    // ---- Map file (PlentorFile.cpp, PlentorCheck.cpp) ----
    // A load replaces the map even when the data is damaged, and the result tells what was lost;
    // only a file or stream that cannot be read at all leaves the map as it was.
    TMapLoadResult LoadFromFile();
    TMapLoadResult LoadFromStream(QIODevice& Stream, bool Check = false, int MaxObjects = 0);
    TMapLoadResult LoadFromStream(QByteArrayView Data, bool Check = false, int MaxObjects = 0);
    TMapSaveResult SaveToStream(QIODevice& Stream);
    // Replaces FileName at once or not at all.
    TMapSaveResult SaveToFile();
    // Deletes the objects that cannot be drawn and reports them in "errors.log".
    TMapCheckResult CheckObjects();
    QString CheckLogPath() const;

    // ---- Events, in declaration order ----
    TFilteredObjectEvent OnFilteredObject;
    TPixelLineEvent OnPixelLineEvent;
    TAfterRisovanEvent OnAfterRisovan;
    TProgressEvent OnProgress;
    TChangeInstrumentEvent OnChangeInstrument;
    TNotifyEvent OnChangeScale;
    TNotifyEvent OnBeforeScroll;
    TNotifyEvent OnAfterScroll;
    TNotifyEvent OnBeforeSave;
    TNotifyEvent OnAfterSave;
    TNotifyEvent OnBeforeLoad;
    TNotifyEvent OnAfterLoad;
    TFindEvent OnAfterFind;
    TFindEvent OnAfterLocate;
    TMapObjectEvent OnAfterDelete;
    TMapObjectEvent OnBeforeDelete;
    TDragObjectEvent OnDragObject;
    TNotifyEvent OnEndDragObject;
    TMeasureEvent OnMeasure;
    TRegionEvent OnRegion;
    TRegionEvent OnAfterRegion;
    TPaintObjectEvent OnPaintObject;
    TPaintBackground OnPaintBackground;
    THeightObject OnHeightObject;
    TBlinkObjectEvent OnBlinkObject;
    TNotifyEvent OnBeforePostObject;
    TNotifyEvent OnAfterPostObject;
    TNotifyEvent OnAfterAppendObject;
    TUndoEvent OnUndoAction;
    TCursorChangeEvent OnCursorChange;
    TPaintAddress OnPaintAddress;
    TNodeClickEvent OnNodeClick;

    // Where the misuse message goes; the window shows a modal box, tests record it.
    TErrorReporter ShowError;

protected:
    // The picture must change: with fullRender the window renders the whole buffer again before it
    // is next shown or read (callers set RedrawPending first); without, it only repaints.
    virtual void viewChanged(bool /*fullRender*/) {}
    // The view moved by whole pixels: the window shifts its buffer by `shift` and renders `strips`.
    virtual void viewScrolled(QPoint /*shift*/, const std::vector<QRect>& /*strips*/) {}
    // The overview shows where the view is now.
    virtual void DrawPreviewFrame() {}
    // The window shows the cursor of this number.
    virtual void showCursor(int /*number*/) {}
    // The window follows drawing options that only it has: the drawing engine's binding, opacity
    // and smoothing, the house-number box and the property frame.
    virtual void drawingOptionsChanged() {}
    // The size of a note's icon picture, and a size no note's icon exceeds; the window asks its
    // icon set. The point search skips notes farther than the largest icon reaches.
    virtual QSize noteIconSize(const TQOBMapObjectMem& Note) const;
    virtual QSize largestNoteIconSize() const;
    // The linked property frame shows the edit buffer again.
    virtual void refreshPropertyFrame() {}
    void fire(const TNotifyEvent& event) {
        if (event) {
            event(this);
        }
    }
    bool lockedForEdit(const TQOBMapObjectMem& Object) const {
        return Object.Locked == 1 && options_.mpLocked();
    }
    // A record of the list by index, or null.
    TQOBMapObjectMem* objectAt(int index);
    // Blinking follows objects that move in the list; a deleted one stops blinking.
    void blinkObjectMoved(int From, int To);
    void blinkObjectDeleted(int Index);
    // ---- Indexes kept across list changes (PlentorKeptIndexes.cpp) ----
    // The object at From moved to To, or left the list (To < 0): the edit buffer's index (on a
    // move), the selection and what the window keeps follow it.
    void followObjectIndex(int From, int To);
    virtual void keptIndexChanged(int /*From*/, int /*To*/) {}
    // The control's own render chose these objects in this window: they become its layer lists
    // and its map window. Lists takes the old lists, so both keep their room for the next render.
    void keepRendered(TLayerLists& Lists, const TMapWindow& Window);
    // Changes the blink phase (the blink timer's tick).
    void toggleBlinkPhase() { blinkPhase_ = !blinkPhase_; }
    std::vector<int> blinkObjects_;
    // Goes up with every change of the blink list, so pictures know which list they show.
    std::uint64_t blinkVersion_ = 0;

    std::shared_ptr<TMapDocument> document_;
    // The control's own document, shown again when it is unlinked.
    std::shared_ptr<TMapDocument> ownDocument_;
    tQobMapOptions options_;
    tQobMapPrinterSettings printerSettings_;

private:
    // A post of this buffer stores nothing: it has no nodes, or it is a text without characters.
    static bool postsNothing(const TQOBMapObjectMem& Buffer);
    // Change applied to a stored object as a post would store it. False, with the changed frame's
    // corners 0 and 2, when a post would store nothing: the object keeps its frame, centre, count
    // and data, while what Change wrote into its blocks stays, as for a refused post.
    bool changeStored(TQOBMapObjectMem& Object, int Index, const TShapeChange& Change, TQobMapPoint& Corner0,
                      TQobMapPoint& Corner2) const;
    void setAddressFromBuffer();
    void postNewObject();
    // View. layoutScale_ is the scale the window is laid out with: it follows scale_ only after
    // OnChangeScale, so handlers still see the old view.
    double viewWidth() const { return ClientWidth() * 100.0 / layoutScale_; }
    double viewHeight() const { return ClientHeight() * 100.0 / layoutScale_; }
    void scrollCentreTo(double dx, double dy);
    bool scrollRefused(bool left, bool up, bool right, bool down, double dxw, double dyw) const;

    void pushTo(TPlentorCore& other, bool withTown);

    TPlentorCore* mainPlentor_ = nullptr;
    std::vector<TPlentorCore*> linkedMaps_;
    bool syncBusy_ = false;
    QString fileName_;
    TInstrument instrument_ = iPick;
    bool selectedObject_ = false;
    bool filter_ = false;
    int scaleFind_ = 800;
    bool useIndex_ = false;
    double scale_ = 100;
    double layoutScale_ = 100;
    double xWind_ = 0;
    double yWind_ = 0;
    int clientWidth_ = 305;
    int clientHeight_ = 305;
    int cursorNumber_ = 0;
    bool drawingEnabled_ = true;
    QLineF referenceLine3D_;

    // Search state (PlentorSearch.cpp, PlentorHitTest.cpp).
    bool hitPolygon3D(float X, float Y, std::span<const TQobMapPoint> Nodes, float Height) const;
    bool hitPolyline(float X, float Y, std::span<const TQobMapPoint> Points, double Tolerance) const;
    // Objects that may lie under the point, ascending, each once; the rest surely do not.
    std::vector<std::int32_t> pointCandidates(float X, float Y);
    void orderFound();
    std::vector<std::uint16_t> kindBits_ = std::vector<std::uint16_t>(kKindWords, 0xFFFF);
    std::vector<TQobMapPoint> flattened_;
    TMapWindow mapWindow_;
    TLayerLists layerLists_;
    bool selecting_ = false;
    bool blinkPhase_ = false;
};
