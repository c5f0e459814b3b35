// The main window's frame: the top bar, the tool strip, the right column with its toolbar and pages,
// the bottom panel, the panels that float over the map, and how they fold and lie out.
#pragma once

#include <QColor>
#include <QList>
#include <QObject>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QMainWindow;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QWidget;
class QIcon;
class QString;
class TModuleSession;
class TPlentor;

// A flat tool button of the frame's bars: the icon, a hint, no focus, `side` pixels square.
QToolButton* frameToolButton(const char* name, const QIcon& icon, const QString& hint, QWidget* parent,
                             int side = 30);

class TMainFrame : public QObject {
    Q_OBJECT
public:
    // Builds the frame into the window around its two maps; the rubric tree goes into the
    // catalogue panel.
    TMainFrame(QMainWindow& window, TPlentor& map, TPlentor& map2, QTreeWidget* rubricTree,
               const TModuleSession& session);
    ~TMainFrame() override;

    // The panels are containers that the feature files fill.
    QWidget* Panel_Client = nullptr;
    QFrame* Panel_Top = nullptr;     // the top bar
    QFrame* Panel_LeftTop = nullptr; // its left part, where the fixed banner goes
    QLabel* Label_Title = nullptr;   // the program's name there while no banner is shown
    QPushButton* Button_Menu = nullptr;
    QPushButton* Button_Biz = nullptr;
    QPushButton* Button_Loadkrai = nullptr;
    QPushButton* Button_UpDate = nullptr;
    QFrame* Panel_Instr = nullptr; // the map tool strip
    QFrame* Panel_GifBaner = nullptr;
    QFrame* Panel_Right = nullptr;
    QFrame* Panel_Top1 = nullptr; // the right panel's toolbar
    QTabWidget* PageControl_Main = nullptr;
    QWidget* Tab_catalogPoisk = nullptr;
    QWidget* Tab_Transport = nullptr;
    QWidget* Tab_izbran = nullptr;
    QWidget* Tab_LAN = nullptr;
    QWidget* Tab_Dop1 = nullptr;
    QWidget* Tab_MTransport = nullptr;
    QWidget* Tab_MFind = nullptr;
    QWidget* Tab_Poezd = nullptr;
    QWidget* Tab_ZametkaMap = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* build_page = nullptr;
    QGroupBox* GroupBox_Poisk = nullptr;
    QToolButton* Button_findHide = nullptr;
    QFrame* Panel_Bottom = nullptr;
    QFrame* Panel_Bottom1 = nullptr;
    QToolButton* Button_Undo = nullptr;
    QToolButton* Button_Redo = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* Button_SpisShow = nullptr;
    QToolButton* Button_SpisHide = nullptr;
    QLabel* StatusPane_KolvoFirm = nullptr;
    QFrame* Panel_catalog = nullptr;
    QLabel* Label1 = nullptr; // "Рубрикатор"
    QToolButton* Button_HidePanelCatal = nullptr;
    QComboBox* ComboBox_catalog = nullptr;
    QPushButton* Button_PoiskINCatalog = nullptr; // the next rubric that holds the filter text
    QFrame* Panel_MegaPoisk = nullptr;
    QFrame* Panel_TextZam = nullptr;
    QFrame* Panel_InfoStreet = nullptr;
    QToolButton* Button_HideInfoStreet = nullptr;
    QCheckBox* Check_InfoStreet = nullptr;
    QFrame* Panel1 = nullptr; // developer buttons, never shown
    QPushButton* Button14 = nullptr;
    QPushButton* Button15 = nullptr;
    QPushButton* TranslateToUkr = nullptr;
    QPushButton* TranslateToRus = nullptr;
    QPushButton* Button9 = nullptr;

    // The page buttons of the right panel's toolbar and its fold button.
    QToolButton* Button_Catal = nullptr;
    QToolButton* Button_Poisk = nullptr;
    QToolButton* Button_Transport = nullptr;
    QToolButton* Button_Izbran = nullptr;
    QToolButton* Button_LAN = nullptr;
    QToolButton* Button_MFind = nullptr; // region modules only
    QToolButton* Button_HidePanel = nullptr;
    QToolButton* ButtonSpecFirm = nullptr; // "Важные телефоны"
    QToolButton* Button_Dop1 = nullptr;    // "Дополнительно": the extra page
    int Button_HidePanelTag = 0;           // 0 open, 1 collapsed
    int Panel_RightTag = 0;                // the right panel's height before it was collapsed
    bool SearchGroupOpen = true;           // GroupBox_Poisk's fold flag

    // Lays the panels out for the client's size and the frame's state.
    void WMSize();
    // The form colour the panels show.
    QColor FormColor() const;
    // Adds a page button of the right panel's toolbar; pressing one releases the others.
    void AddPageButton(QToolButton* button);
    void PressPageButton(QToolButton* button);

    // Page buttons and folding (MainFrameToolbar.cpp).
    void Button_CatalClick();
    void Button_PoiskClick();
    void Button_TransportClick();
    void Button_IzbranClick();
    void Button_LANClick();
    void Button_MFindClick();
    void Button_Dop1Click();
    void RzBmpButton2Click(); // fold or unfold the right panel
    // The notes tab over the whole right panel, with its page button pressed.
    void RzBmpZametkaMapClick(QToolButton* button);
    // The new-buildings page, with its button pressed (a region module keeps the page it shows).
    void Novostroy_buttonClick(QToolButton* button);
    // The outdoor-advertising page, with its button pressed; the firm count shows below it.
    void ShowReklamaPage(QToolButton* button);
    void Button_findHideClick();
    void Button_HidePanelCatalClick();
    void Button_HideInfoStreetClick();
    void Button14Click();

signals:
    // The catalogue's button left a region being drawn: the pick tool takes over, and the
    // advanced search gives up its region.
    void regionCaptureLeft();

private:
    void buildTopBar(QMainWindow& window);
    void buildRightPanel();
    void buildSearchGroup();
    void buildBottomPanel();
    void buildFloatingPanels(QTreeWidget* rubricTree);
    void buildDeveloperPanel();
    // The common part of the page buttons.
    void showPage(QToolButton* pressed);

    TPlentor& map_;
    TPlentor& map2_;
    const TModuleSession& session_;
    QList<QToolButton*> pageButtons_;
    QHBoxLayout* pageButtonRow_ = nullptr; // the toolbar's row of page buttons
};
