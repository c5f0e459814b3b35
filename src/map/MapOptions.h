// Drawing and editing options of a map control. Setters of the notifying kind tell the owning
// control (OnChange), which re-renders; the others only store. A few are plain fields.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// These are the values of AntiAliasing, whose default is the first.
enum qobSmothing : std::uint8_t {
    qobSmoothingModeDefault,
    qobSmoothingModeHighSpeed,
    qobSmoothingModeHighQuality,
    qobSmoothingModeNone,
    qobSmoothingModeAntiAlias,
};

// With qobRightButton, TMapMouseTools::doubleClick only sets SkipNextPress and never passes the
// double click to the tool.
enum tQobCancelAction : std::uint8_t { qobRightButton, qobDblClick };

class tQobMapOptions {
public:
    tQobMapOptions() = default;
    ~tQobMapOptions() { notify_ = false; }

    // Called by notifying setters while notifications are on.
    std::function<void()> OnChange;
    // notify_ starts false, so setters called before the owner turns it on change fields without
    // calling OnChange.
    void SetNotify(bool on) { notify_ = on; }
    bool Notify() const { return notify_; }

    bool mpEdit() const { return mpEdit_; }
    // Notifying setters call OnChange on every call, even when the value does not change.
    void SetmpEdit(bool v) { notifying(mpEdit_, v); }
    bool mpGrid() const { return mpGrid_; }
    void SetmpGrid(bool v) { notifying(mpGrid_, v); }
    bool mpDelete() const { return mpDelete_; }
    // mpDelete, mpHint, mpLinzaDouble, mpNoScroll, mpLocked and RefreshLink only store and call no
    // notice.
    void SetmpDelete(bool v) { mpDelete_ = v; }
    bool mpGuideLines() const { return mpGuideLines_; }
    void SetmpGuideLines(bool v) { notifying(mpGuideLines_, v); }
    bool mpHint() const { return mpHint_; }
    void SetmpHint(bool v) { mpHint_ = v; }
    bool mpNumberDom() const { return mpNumberDom_; }
    void SetmpNumberDom(bool v) { notifying(mpNumberDom_, v); }
    int mpNumberDomSizeFont() const { return mpNumberDomSizeFont_; }
    // Values below 6 are raised to 6: 4 becomes 6, and 10 stays 10.
    void SetmpNumberDomSizeFont(int v) { notifying(mpNumberDomSizeFont_, v < 6 ? 6 : v); }
    bool mpNumberDomFill() const { return mpNumberDomFill_; }
    void SetmpNumberDomFill(bool v) { notifying(mpNumberDomFill_, v); }
    bool mpNumberDomBold() const { return mpNumberDomBold_; }
    void SetmpNumberDomBold(bool v) { notifying(mpNumberDomBold_, v); }
    bool mpLinzaDouble() const { return mpLinzaDouble_; }
    void SetmpLinzaDouble(bool v) { mpLinzaDouble_ = v; }
    bool mpAllMapAfterLoad() const { return mpAllMapAfterLoad_; }
    void SetmpAllMapAfterLoad(bool v) { notifying(mpAllMapAfterLoad_, v); }
    bool mpNoScroll() const { return mpNoScroll_; }
    void SetmpNoScroll(bool v) { mpNoScroll_ = v; }
    bool mpLocked() const { return mpLocked_; }
    void SetmpLocked(bool v) { mpLocked_ = v; }
    float mpLineWidthMin() const { return mpLineWidthMin_; }
    void SetmpLineWidthMin(float v) { notifying(mpLineWidthMin_, v); }
    bool View3D() const { return view3D_; }
    void SetView3D(bool v) { notifying(view3D_, v); }
    // For example, 360 becomes 0 and 725 becomes 5.
    int View3DAngle() const { return view3DAngle_; }
    // Outside 0..359 the remainder of a truncating division is kept, so -10 stays -10.
    void SetView3DAngle(int v) { notifying(view3DAngle_, (v < 0 || v > 359) ? v % 360 : v); }
    float MinScale3D() const { return minScale3D_; }
    void SetMinScale3D(float v) { notifying(minScale3D_, v); }
    double MinScaleAddress() const { return minScaleAddress_; }
    void SetMinScaleAddress(double v) { notifying(minScaleAddress_, v); }
    double MinScaleIcon() const { return minScaleIcon_; }
    void SetMinScaleIcon(double v) { notifying(minScaleIcon_, v); }
    int MeasureFontSize() const { return measureFontSize_; }
    void SetMeasureFontSize(int v) { notifying(measureFontSize_, v); }
    bool RefreshLink() const { return refreshLink_; }
    void SetRefreshLink(bool v) { refreshLink_ = v; }
    bool Texture() const { return texture_; }
    void SetTexture(bool v) { notifying(texture_, v); }
    QString FontSystem() const { return fontSystem_; }
    void SetFontSystem(const QString& v) { notifying(fontSystem_, v); }
    QString FontSystem1() const { return fontSystem1_; }
    void SetFontSystem1(const QString& v) { notifying(fontSystem1_, v); }
    int ObjectView() const { return objectView_; }
    void SetObjectView(int v) { notifying(objectView_, v); }
    int SizeRect() const { return sizeRect_; }
    void SetSizeRect(int v) { notifying(sizeRect_, v); }
    double StepLinza() const { return stepLinza_; }
    // Values outside [0, 100) become 50, including NaN, which fails both comparisons: 100 gives
    // 50, while 99.5 is kept. No notice is sent.
    void SetStepLinza(double v) { stepLinza_ = (v >= 0 && v < 100) ? v : 50; }
    int StepScroll() const { return stepScroll_; }
    // StepScroll, DelayScroll, MoveCell and UndoLevels store any value unchecked and send no
    // notice.
    void SetStepScroll(int v) { stepScroll_ = v; }
    int DelayScroll() const { return delayScroll_; }
    void SetDelayScroll(int v) { delayScroll_ = v; }
    bool MoveCell() const { return moveCell_; }
    void SetMoveCell(bool v) { moveCell_ = v; }
    int UndoLevels() const { return undoLevels_; }
    void SetUndoLevels(int v) { undoLevels_ = v; }
    bool ShowMeasure() const { return showMeasure_; }
    void SetShowMeasure(bool v) { notifying(showMeasure_, v); }
    bool ShowPointsObject() const { return showPointsObject_; }
    void SetShowPointsObject(bool v) { notifying(showPointsObject_, v); }
    bool UseGDIPlus() const { return useGDIPlus_; }
    void SetUseGDIPlus(bool v) { notifying(useGDIPlus_, v); }
    std::uint8_t AlphaBlending() const { return alphaBlending_; }
    void SetAlphaBlending(std::uint8_t v) { notifying(alphaBlending_, v); }
    qobSmothing AntiAliasing() const { return antiAliasing_; }
    void SetAntiAliasing(qobSmothing v) { notifying(antiAliasing_, v); }
    int ZoneFindLine() const { return zoneFindLine_; }
    // A negative value is ignored and the previous one kept, so -1 leaves the default 3 in place.
    void SetZoneFindLine(int v) {
        if (v >= 0) {
            zoneFindLine_ = v;
        }
    }

    // Plain fields: written directly, no notice.
    int WidthRectLinza = 3;
    int ZoneScroll = 30;
    bool BorderSelectedObject = true;
    bool LockScrollOutMap = false;
    bool SystemPopUpMenu = true;
    // The default takes the right-button path of the double-click handling.
    tQobCancelAction CancelAction = qobRightButton;
    bool ShowRegion = true;

private:
    // The field is assigned before the notice, so OnChange already reads the new value.
    template <typename T> void notifying(T& field, const T& value) {
        field = value;
        if (notify_ && OnChange) {
            OnChange();
        }
    }

    bool notify_ = false;
    bool mpEdit_ = true;
    bool mpGrid_ = false;
    bool mpDelete_ = false;
    bool mpGuideLines_ = true;
    bool mpHint_ = false;
    bool mpNumberDom_ = false;
    int mpNumberDomSizeFont_ = 8;
    bool mpNumberDomFill_ = true;
    bool mpNumberDomBold_ = false;
    bool mpLinzaDouble_ = false;
    bool mpAllMapAfterLoad_ = false;
    bool mpNoScroll_ = false;
    bool mpLocked_ = false;
    // A positive minimum line width by default.
    float mpLineWidthMin_ = 0.0001f;
    bool view3D_ = false;
    int view3DAngle_ = 0;
    float minScale3D_ = 299;
    double minScaleAddress_ = 299;
    double minScaleIcon_ = 1.0;
    int measureFontSize_ = 12;
    bool refreshLink_ = false;
    bool texture_ = false;
    // Default face names for Font 0 and Font 1 of text records.
    QString fontSystem_ = QStringLiteral("Arial Cyr");
    QString fontSystem1_ = QStringLiteral("Times New Roman Cyr");
    int objectView_ = 3;
    int sizeRect_ = 4;
    double stepLinza_ = 50;
    int stepScroll_ = 50;
    int delayScroll_ = 50;
    bool moveCell_ = false;
    int undoLevels_ = 20;
    bool showMeasure_ = true;
    bool showPointsObject_ = false;
    bool useGDIPlus_ = false;
    // 255 is the default, the largest value a std::uint8_t holds.
    std::uint8_t alphaBlending_ = 255;
    qobSmothing antiAliasing_ = qobSmoothingModeDefault;
    int zoneFindLine_ = 3;
};
