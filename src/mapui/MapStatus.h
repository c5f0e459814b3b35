// What the map tells the user beside it: the three status panes under the map, the click hint near
// the pointer, the description of a clicked object in the street panel and the hidden scale box.
#pragma once

#include <QLocale>
#include <QObject>
#include <QPoint>

#include <optional>

class QAbstractButton;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTimer;
class QWidget;
class TLangMessages;
class TModuleSession;
class TMapUiHost;
class TPlentor;

class TMapStatus : public QObject {
    Q_OBJECT
public:
    // The panes go into the layout of BottomPanel, the hint floats over Window and the description
    // goes into InfoPanel, which InfoOff ("do not show") keeps closed.
    TMapStatus(TPlentor& Map, TMapUiHost& Host, const TModuleSession& Session, QWidget& Window,
               QWidget& BottomPanel, QWidget& InfoPanel, QAbstractButton& InfoOff, QObject* parent = nullptr);

    QLabel* StatusPane1 = nullptr;   // what was clicked
    QLabel* StatusPane2 = nullptr;   // measured length
    QLabel* StatusPane3 = nullptr;   // last segment
    int StatusPane1Tag = 0;          // id of the map object named in StatusPane1
    QLabel* MessageHint1 = nullptr;  // the click hint near the pointer
    QTimer* HoldHintTimer = nullptr; // hides the hint after a release
    QPoint HintPoint;                // where the hint goes, from the window's top-left corner
    QLabel* Image_info = nullptr;    // an object with a description was clicked
    QLabel* Panel_InfoTitle = nullptr;
    QPlainTextEdit* Memo_Info = nullptr;
    QComboBox* ComboBox_Scale = nullptr; // hidden; shows the scale
    int ComboBox_ScaleTag = 0;           // 1 while advertising logos are switched off

    // Shows the click hint at HintPoint; an empty text hides it.
    void ShowMapHint(const QString& Text);
    void SetMapStatus(const QString& Text);
    // Shows the object named in the status line again.
    void StatusPane1Click();
    void MapMeasure(double Dlina, double LastSegment);
    // A measure on the second map, in kilometres.
    void Map2Measure(double Dlina, double LastSegment);
    // The measured lengths shown again in the language just applied.
    void Retranslate();
    // The measure tool was left: its distances go with it.
    void clearMeasure();
    // The format of the numbers written here: the interface language's.
    QLocale NumberLocale;

    // A press at (X, Y) on the map hides the hint; the next one shows below right of the press.
    void pressedAt(int X, int Y);
    // The hint of a release stays a moment.
    void released();
    void HoldHintTimerTimer();
    void showScale(double Scale);
    // The description of a clicked object: closed for every click, opened for one that has it.
    void hideObjectInfo();
    void showObjectInfo(const QString& Title, const QString& Text, bool Openable);
    // A click on Image_info: the information panel shows.
    void Image_infoClick();

private:
    // The last lengths measured and on which map, so a language switch can write them again.
    struct TMeasured {
        double Length = 0;
        double Segment = 0;
        bool SecondMap = false;
    };
    std::optional<TMeasured> measured_;
    void buildPanes(QWidget& BottomPanel);
    void buildHint(QWidget& Window);
    void buildInfo(TPlentor& Map, QWidget& InfoPanel);

    TPlentor& map_;
    TMapUiHost& host_;
    const TLangMessages& lang_; // the session's
    QWidget& window_;
    QWidget& infoPanel_;
    QAbstractButton& infoOff_;
};
