// The tips window "Подсказки": one tip of the module's tip table at a time, a random one at each
// showing, with the way round the table in both directions.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTextBrowser;
class SqlDataSet;

class TFormPodskaz : public QDialog {
    Q_OBJECT
public:
    // `tips` is the tip table, open or not (none: no tips).
    explicit TFormPodskaz(SqlDataSet* tips, QWidget* parent = nullptr);
    ~TFormPodskaz() override;

    QLabel* StatusPane_capton = nullptr; // the tip's title
    QTextBrowser* Panel_Memo = nullptr;  // the tip's text
    QLabel* Label_No = nullptr;          // "n из N"
    QPushButton* Button_PPrev = nullptr;
    QPushButton* Button_PNext = nullptr;
    QPushButton* Button_PClose = nullptr;
    QCheckBox* Check_POdskazStart = nullptr; // "Показывать при старте"

    void FormShow();
    void Button_PNextClick();
    void Button_PPrevClick();
    void Button_PCloseClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The current record as the window shows it; an empty table shows no tip.
    void showTip();

    SqlDataSet* tips_;
};
