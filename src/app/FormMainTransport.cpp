// The main window's city transport: the handler names of the transport page and the route finder,
// forwarded to the features that own them.
#include "app/FormMain.h"

#include "mapui/RouteFinderPanel.h"
#include "mapui/TransportPage.h"

// Each handler here holds no logic of its own: it calls the method of the same name on
// transportPage_, so transportPage_ must exist before any of them runs, and a change in behaviour
// belongs in that page, not here.
void TFormMain::Button_FindTransportClick() {
    transportPage_->Button_FindTransportClick();
}
void TFormMain::RadioB_Tr_OstClick() {
    transportPage_->RadioB_Tr_OstClick();
}
void TFormMain::RadioB_Tr_MarshClick() {
    transportPage_->RadioB_Tr_MarshClick();
}
// The row and mouse button are passed on unchanged; the page decides what a release on that row
// does.
void TFormMain::RichView_TransRVMouseUp(int Row, Qt::MouseButton Button) {
    transportPage_->RichView_TransRVMouseUp(Row, Button);
}
void TFormMain::RichView_TransJump(const TTransportItem& Link) {
    transportPage_->RichView_TransJump(Link);
}
// Timer ticks are forwarded as they are, so the page's own timers decide when and how often these
// run.
void TFormMain::Timer4Timer() {
    transportPage_->Timer4Timer();
}
void TFormMain::Timer5Timer() {
    transportPage_->Timer5Timer();
}
// IsStop tells the page whether the row is a stop or a route; the expansion itself happens in the
// page.
void TFormMain::ExpandTransportRow(int Row, bool IsStop) {
    transportPage_->ExpandTransportRow(Row, IsStop);
}
void TFormMain::ShowDomInfo(int Row) {
    transportPage_->ShowDomInfo(Row);
}
void TFormMain::DrawRoute(int RouteId) {
    transportPage_->DrawRoute(RouteId);
}
void TFormMain::RestoreRouteHighlight() {
    transportPage_->RestoreRouteHighlight();
}
void TFormMain::ScaleRouteHighlight(double Scale) {
    transportPage_->ScaleRouteHighlight(Scale);
}
void TFormMain::ListStopInTransport(int StopId, const QString& Name) {
    transportPage_->ListStopInTransport(StopId, Name);
}
void TFormMain::ClearTransport() {
    transportPage_->ClearTransport();
}
void TFormMain::Edit2Change() {
    transportPage_->Edit2Change();
}
void TFormMain::Edit7Change() {
    transportPage_->Edit7Change();
}
void TFormMain::Timer3Timer() {
    transportPage_->Timer3Timer();
}
void TFormMain::TimerMTimer() {
    transportPage_->TimerMTimer();
}
// This button is the only handler here that goes to the route finder panel rather than the
// transport page.
void TFormMain::SpeedButton2Click() {
    routeFinderPanel_->SpeedButton2Click();
}
