// The route finder of the transport page: start and end stops chosen on the map while their button
// is down (the box keeps the id as its property "Tag"), and the search with at most one transfer.
#pragma once

#include "catalog/RouteNetwork.h"

#include <QObject>

#include <vector>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;
class TLangMessages;
struct TRouteFinderTexts;
class TMapUiHost;
class TModuleSession;
class TTransportPage;

class TRouteFinderPanel : public QObject {
    Q_OBJECT
public:
    // Builds its group under the search boxes of the transport page, hidden until a city module
    // with transport shows it.
    TRouteFinderPanel(TTransportPage& Transport, TMapUiHost& Host, const TModuleSession& Session,
                      QObject* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    QPushButton* Button_ost1 = nullptr;
    QPushButton* Button_ost2 = nullptr;
    QLineEdit* Edit_ost1 = nullptr;
    QLineEdit* Edit_ost2 = nullptr;
    QToolButton* SpeedButton2 = nullptr;
    // The open module's stops and routes, read when it opens (empty without the finder).
    TRouteNetwork Network;

    // Reads the network of the open module, or forgets the last one.
    void LoadNetwork(bool offered);
    void SpeedButton2Click();
    // A stop clicked on the map goes into the box whose button is down.
    void stopClicked(int StopId, const QString& Text);
    // Both boxes without a stop, asking for one in the interface language.
    void clearStops();
    // The boxes still without a stop ask again in the language just applied.
    void Retranslate();

private:
    void buildGroup(QWidget& parent);
    void askForStop(QLineEdit* box);
    // The words of the finder's rows in the interface language.
    TRouteFinderTexts finderTexts() const;

    TTransportPage& transport_;
    TMapUiHost& host_;
    const TModuleSession& session_;
    const TLangMessages& lang_; // the session's
};
