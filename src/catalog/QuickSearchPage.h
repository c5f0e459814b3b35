// The quick search group of the search page: the five modes with their boxes, the street box with
// its drop-down of matching streets, "Поиск в найденном", the find button and the help button of
// the goods mode. The page switches modes, fills the drop-down and moves between the modes with
// Tab itself; the search is the main window's (findRequested).
#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QCompleter;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStringListModel;
class QTimer;
class QToolButton;

enum class TQuickSearchMode { Address, Phone, Name, Goods, Web };

class TQuickSearchPage : public QWidget {
    Q_OBJECT
public:
    explicit TQuickSearchPage(QWidget* parent = nullptr);
    ~TQuickSearchPage() override;

    QRadioButton* RadioB_adres = nullptr;
    QRadioButton* RadioB_tel = nullptr;
    QRadioButton* RadioB_name = nullptr;
    QRadioButton* RadioB_FindDirect = nullptr;
    QRadioButton* RadioB_http = nullptr;
    QLineEdit* Edit1 = nullptr;                // the street
    QComboBox* ComboBox_poisk_adres = nullptr; // the streets that match it
    QLineEdit* Edit_poisk_dom = nullptr;       // the house, upper case
    QLabel* Label_dom = nullptr;
    QComboBox* ComboBox_poisk_tel = nullptr;
    QComboBox* ComboBox_poisk_name = nullptr; // the name and the goods modes
    QComboBox* ComboBox_poisk_http = nullptr;
    QCheckBox* CheckBox_PvN = nullptr; // "Поиск в найденном"
    QPushButton* Button_FIND = nullptr;
    QPushButton* Button_MPShow = nullptr; // "Расширенный поиск": the advanced search's panel
    QToolButton* Button19 = nullptr;      // "?" of the goods mode
    QTimer* Timer1 = nullptr;             // reopens the street drop-down

    // The streets holding a text (for the drop-down); set by the main window.
    std::function<QStringList(const QString& Text)> StreetsLike;
    // A city module has house numbers; a region module searches streets alone.
    std::function<bool()> IsCityModule;

    TQuickSearchMode mode() const;
    // The text of the box of the checked mode.
    QString phoneText() const;
    QString nameText() const;
    // The web box without a leading "http://" or "https://" and closing slashes.
    QString webText() const;
    QString streetText() const;
    QString houseText() const;

    // Empties every box and the street drop-down and unchecks "Поиск в найденном" (a module is
    // loaded).
    void Clear();

    // Mode switches.
    void RadioB_adresClick();
    void RadioB_telClick();
    void RadioB_nameClick(); // also the goods mode
    void RadioB_httpClick();

    // Street autocomplete.
    void Edit1Change();
    void Timer1Timer();
    void ComboBox_poisk_adresSelect(const QString& Street);
    bool streetListOpen() const;
    QStringList streetItems() const;

    // Help hint of the goods mode.
    void Button19MouseDown();
    void Button19MouseUp();
    static const QString kGoodsHelp;

signals:
    // Enter in a box, or a click on the find button.
    void findRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void layOut();
    void connectControls();
    void showBoxes(TQuickSearchMode mode);
    // Enter in a box clicks the find button while it is enabled.
    void clickFind();
    bool tabFrom(QObject* box, bool backwards);
    void goToMode(TQuickSearchMode mode);
    // A "[" typed or pasted into a box becomes a blank.
    void guardBrackets(QLineEdit* edit);

    QStringListModel* streets_ = nullptr;
    QCompleter* completer_ = nullptr;
};
