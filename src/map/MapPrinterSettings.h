// Print settings that a map control keeps for its host; the control itself prints nothing.
#pragma once

#include "map/MapColor.h"

#include <QFont>
#include <QImage>

enum TPrintRegion : std::uint8_t { CurrentEkran, AllMap };
enum tScalePrint : std::uint8_t { S_x1, S_Current, S_Custom };

class tQobMapPrinterSettings {
public:
    tQobMapPrinterSettings();

    int LeftMargin = 20;
    int RightMargin = 10;
    int TopMargin = 10;
    int BottomMargin = 20;
    bool Border = true;
    float BorderWidth = 0.5f;
    TColor BorderColor = clBlack;
    bool Title = true;
    QFont TitleFont;
    TColor TitleFontColor = clBlack;
    bool ScaleBar = true;
    TColor PaperColor = clWhite;
    bool Grid = false;
    TColor GridColor = clBlack;
    bool Mashtab = false;
    QFont MashtabFont;
    TColor MashtabFontColor = clBlack;
    TPrintRegion PrintRegion = CurrentEkran;
    tScalePrint MashtabPrint = S_x1;
    int PageX = 0;
    int PageY = 0;
    bool NumberDom = false;
    bool ConturOnly = false;
    bool ShowDialogPrint = true;
    double PixelSize = 0.2;

    const QImage& PaperTexture() const { return paperTexture_; }
    void SetPaperTexture(const QImage& picture) { paperTexture_ = picture.copy(); }
    int CustomMashtab() const { return customMashtab_; }
    // A value of 0 or more that differs from the current one is stored and selects the custom scale.
    void SetCustomMashtab(int v);

private:
    QImage paperTexture_;
    int customMashtab_ = 0;
};
