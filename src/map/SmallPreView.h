// TSmallPreView, the overview: the whole map of one map control fitted to the control, with the
// part that control shows as a frame; pressing and dragging in it moves that map. The linked
// map renders the picture and draws the frame (PlentorPreview.cpp).
#pragma once

#include "map/MapColor.h"
#include "map/MyImage.h"
#include "map/PlentorCore.h"

class TPlentor;

class TSmallPreView : public TMyImage {
    Q_OBJECT
public:
    explicit TSmallPreView(QWidget* parent = nullptr);
    ~TSmallPreView() override;

    // The detail level of the overview's render: objects no larger than so many pixels either
    // way are left out; 0 takes the map's own. Values below 0 are ignored.
    int ObjectView() const { return objectView_; }
    void SetObjectView(int v);
    // The colour of the frame and of the dotted cross lines.
    TColor Color() const { return color_; }
    void SetColor(TColor v);
    // Asked for every object before the overview draws it; Visible false leaves it out.
    TFilteredObjectEvent OnFilteredObject;

    // The linked map renders the overview again before it is next shown.
    void UpdatePreview();
    // The map control that draws this overview; set only through TPlentor::SetSmallView.
    TPlentor* Map() const { return map_; }
    // The picture with every asked-for render and frame done, as the next paint shows it.
    const QImage& RenderedPicture();

protected:
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) override;
    void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    // The render a size change or a request asked for happens here, before the picture is
    // painted; the busy flag keeps the repaint it asks for from coming back into it.
    void ensureRendered() override;
    void bufferResized() override;

private:
    friend class TPlentor;
    void dragTo(int X, int Y);

    TPlentor* map_ = nullptr;
    int objectView_ = 0;
    TColor color_ = 0xFFFFFF;
    bool dragging_ = false;
    bool preparing_ = false;
    // The client size of the last render; another size renders again.
    QSize renderedSize_;
};
