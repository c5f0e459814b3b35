// The main window's region search: the handler names of its page, forwarded to the feature that
// owns it, and the toolbar button that opens the page.
#include "app/FormMain.h"

#include "app/MainFrame.h"
#include "mapui/RegionSearch.h"

void TFormMain::Button_MFindClick() {
    frame_->Button_MFindClick();
}
void TFormMain::RegionFindChange() {
    regionSearch_->RegionFindChange();
}
void TFormMain::Button_FindNPClick() {
    regionSearch_->Button_FindNPClick();
}
bool TFormMain::RegionFindKeyDown(int Key) {
    TRegionSearch& r = *regionSearch_;
    return r.RegionFindKeyDown(r.RegionFind, r.ComboBox5, r.Timer14, Key);
}
bool TFormMain::RegionFindKeyPress(int Key, const QString& Typed) {
    return regionSearch_->RegionFindKeyPress(regionSearch_->RegionFind, Key, Typed);
}
void TFormMain::ComboBox5KeyPress(int Key) {
    TRegionSearch& r = *regionSearch_;
    r.ComboBox5KeyPress(r.RegionFind, r.ComboBox5, r.Timer14, Key);
}
void TFormMain::ComboBox5KeyUp(int Key) {
    TRegionSearch& r = *regionSearch_;
    r.ComboBox5KeyUp(r.RegionFind, r.ComboBox5, r.Timer14, Key);
}
void TFormMain::ComboBox5Select(const QString& Name) {
    regionSearch_->ComboBox5Select(regionSearch_->RegionFind, regionSearch_->Timer14, Name);
}
void TFormMain::Timer14Timer() {
    regionSearch_->Timer14Timer();
}
