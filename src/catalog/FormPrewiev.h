// The preview window of the printed firm list ("Список фирм на печать"): Qt's print preview under
// a toolbar of zoom, page, set-up, print and close buttons.
#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QPrintPreviewWidget;
class QPrinter;
class QToolBar;
class QToolButton;
class TFormQuickReport;

class TFormPrewiev : public QDialog {
    Q_OBJECT
public:
    explicit TFormPrewiev(QWidget* parent);
    ~TFormPrewiev() override;

    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton1 = nullptr;  // whole page
    QToolButton* ToolButton2 = nullptr;  // 100 %
    QToolButton* ToolButton3 = nullptr;  // page width
    QToolButton* ToolButton4 = nullptr;  // first page
    QToolButton* ToolButton5 = nullptr;  // previous page
    QToolButton* ToolButton6 = nullptr;  // next page
    QToolButton* ToolButton7 = nullptr;  // last page
    QToolButton* ToolButton8 = nullptr;  // printer set-up
    QToolButton* ToolButton10 = nullptr; // print
    QToolButton* ToolButton9 = nullptr;  // close
    QPrintPreviewWidget* QRPreview1 = nullptr;

    // Whether the system has a printer; tests replace it.
    std::function<bool()> PrinterInstalled;
    // "no_printers" and the like.
    std::function<void(const QString&)> ShowMessage;
    QString NoPrintersText;
    // Runs when the preview closes (the print dialog closes with it).
    std::function<void()> OnClose;
    // The page set-up; tests replace it. True when the user accepted.
    std::function<bool(QPrinter&)> PageSetup;
    // Where there is no printer: the PDF file the pages go to, empty when the user cancelled;
    // tests replace it.
    std::function<QString()> SavePdfDialog;

    QPrinter& printer() const { return *printer_; }

    // Shows the report, modally unless the window is shown already.
    void GridRepPreview(TFormQuickReport& Report);

    void FormShow();
    void FormClose();
    void ToolButton1Click();
    void ToolButton2Click();
    void ToolButton3Click();
    void ToolButton4Click();
    void ToolButton5Click();
    void ToolButton6Click();
    void ToolButton7Click();
    void ToolButton8Click();
    void ToolButton9Click();
    void ToolButton10Click();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    bool printerReady();

    std::unique_ptr<QPrinter> printer_;
    TFormQuickReport* report_ = nullptr;
};
