// TQobTextForm, the map's text dialog "Текстовая метка": edits the text object in the map's
// edit buffer and shows every change on the map at once.
#pragma once

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class TPlentor;

class TQobTextForm : public QDialog {
    Q_OBJECT
public:
    explicit TQobTextForm(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QSlider* Ugol = nullptr; // tenths of a degree
    QLabel* Label4 = nullptr;
    QDoubleSpinBox* SizeFont = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* VybFont = nullptr; // the map's two fonts, by the text's font index
    QLabel* Label3 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

    // Loads the map's current text and shows the dialog modally. A text left empty is not kept:
    // the object goes from the map when the dialog closes.
    void Execute(TPlentor& Map);
    // Any of the four controls changed: the text is stored, posted and shown again.
    void Edit1Change();
    void BitBtn1Click();

private:
    // Fills the controls from the map without their change handler running.
    void load(const TPlentor& map);
    // Renders only what the text covered and what it covers now.
    void showChange(const QRect& before);
    void dropEmptyText();

    TPlentor* map_ = nullptr;
};
