// The printed firm list's preview window.
#include "catalog/FormPrewiev.h"

#include "catalog/FirmReportLayout.h"
#include "catalog/FormQuickReport.h"
#include "platform/Pictograms.h"

#include <QApplication>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* toolButton(QToolBar* bar, const char* name, const QIcon& icon, const QString& hint) {
    auto* b = new QToolButton(bar);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(icon);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    bar->addWidget(b);
    return b;
}

QIcon styleIcon(QStyle::StandardPixmap p) {
    return QApplication::style()->standardIcon(p);
}

} // namespace

// The printer is created in the initialiser list because the preview widget built further down
// draws on it. The three replaceable functions get their defaults here. The printer check a few
// lines later calls PrinterInstalled at once, so the PDF fallback at construction follows the
// system's real printer list even if the function is replaced afterwards.
TFormPrewiev::TFormPrewiev(QWidget* parent)
    : QDialog(parent)
    , printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("TFormPrewiev"));
    setWindowTitle(QStringLiteral("Список фирм на печать"));
    PrinterInstalled = [] { return !QPrinterInfo::availablePrinters().isEmpty(); };
    PageSetup = [this](QPrinter& p) { return QPageSetupDialog(&p, this).exec() == QDialog::Accepted; };
    // The default save dialog opens in the Documents folder and proposes firms.pdf. It returns the
    // first selected file, or an empty string when the user cancels; printerReady treats empty as
    // "do not print".
    SavePdfDialog = [this] {
        QFileDialog dialog(this, QString(),
                           QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                           QStringLiteral("PDF (*.pdf)"));
        dialog.setObjectName(QStringLiteral("SavePdfDialog"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        dialog.selectFile(QStringLiteral("firms.pdf"));
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    };
    if (!PrinterInstalled()) {
        // Without a printer the preview still needs a page to draw on.
        printer_->setOutputFormat(QPrinter::PdfFormat);
    }
    // The report's printer settings are applied only after the output format has been chosen.
    FirmReport::SetUpPrinter(*printer_);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolButton1 = toolButton(ToolBar1, "ToolButton1", styleIcon(QStyle::SP_TitleBarNormalButton),
                             QStringLiteral("Страница целиком"));
    ToolButton2 = toolButton(ToolBar1, "ToolButton2", styleIcon(QStyle::SP_FileDialogContentsView),
                             QStringLiteral("100%"));
    ToolButton3 = toolButton(ToolBar1, "ToolButton3", styleIcon(QStyle::SP_ToolBarHorizontalExtensionButton),
                             QStringLiteral("На ширину экрана"));
    // Being auto-exclusive, checking one zoom button unchecks the other two. The click handlers
    // also check their own button, so calling them directly keeps the toolbar in step.
    for (QToolButton* b : {ToolButton1, ToolButton2, ToolButton3}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
    }
    ToolBar1->addSeparator();
    ToolButton4 = toolButton(ToolBar1, "ToolButton4", styleIcon(QStyle::SP_MediaSkipBackward), QString());
    ToolButton5 = toolButton(ToolBar1, "ToolButton5", FrameIcon(TFrameIcon::Back),
                             QStringLiteral("Предыдущую страницу"));
    ToolButton6 = toolButton(ToolBar1, "ToolButton6", FrameIcon(TFrameIcon::Forward),
                             QStringLiteral("Следущую страницу"));
    ToolButton7 = toolButton(ToolBar1, "ToolButton7", styleIcon(QStyle::SP_MediaSkipForward),
                             QStringLiteral("Последнюю страницу"));
    ToolBar1->addSeparator();
    ToolButton8 = toolButton(ToolBar1, "ToolButton8", styleIcon(QStyle::SP_FileDialogDetailedView),
                             QStringLiteral("Установка печати"));
    ToolButton10 =
        toolButton(ToolBar1, "ToolButton10", FrameIcon(TFrameIcon::Print), QStringLiteral("Печать"));
    ToolBar1->addSeparator();
    ToolButton9 = toolButton(ToolBar1, "ToolButton9", FrameIcon(TFrameIcon::Close), QStringLiteral("Выход"));

    // The widget renders by emitting paintRequested with the printer it was built on. The handler
    // draws nothing while report_ is null, that is, before GridRepPreview and after the window
    // closes.
    QRPreview1 = new QPrintPreviewWidget(printer_.get(), this);
    QRPreview1->setObjectName(QStringLiteral("QRPreview1"));
    connect(QRPreview1, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) {
        if (report_) {
            report_->GridRepPrint(*p);
        }
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(QRPreview1, 1);

    connect(ToolButton1, &QToolButton::clicked, this, &TFormPrewiev::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TFormPrewiev::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TFormPrewiev::ToolButton3Click);
    connect(ToolButton4, &QToolButton::clicked, this, &TFormPrewiev::ToolButton4Click);
    connect(ToolButton5, &QToolButton::clicked, this, &TFormPrewiev::ToolButton5Click);
    connect(ToolButton6, &QToolButton::clicked, this, &TFormPrewiev::ToolButton6Click);
    connect(ToolButton7, &QToolButton::clicked, this, &TFormPrewiev::ToolButton7Click);
    connect(ToolButton8, &QToolButton::clicked, this, &TFormPrewiev::ToolButton8Click);
    connect(ToolButton9, &QToolButton::clicked, this, &TFormPrewiev::ToolButton9Click);
    connect(ToolButton10, &QToolButton::clicked, this, &TFormPrewiev::ToolButton10Click);
}

TFormPrewiev::~TFormPrewiev() {
    // The preview draws on the printer: it goes first.
    delete QRPreview1;
}

// Stores the report for the paint handler, drops its cached layout, re-renders and goes back to
// page 1. If the window is already open, only the contents refresh. Otherwise it opens maximised
// and blocks in exec until closed.
void TFormPrewiev::GridRepPreview(TFormQuickReport& Report) {
    report_ = &Report;
    // Without this, pages() would return the pages laid out from the previous Data whenever the
    // printable area is unchanged.
    Report.invalidate();
    QRPreview1->updatePreview();
    QRPreview1->setCurrentPage(1);
    if (!isVisible()) {
        setWindowState(windowState() | Qt::WindowMaximized);
        exec();
    }
}

// Every showing starts fitted to the page width, through FormShow.
void TFormPrewiev::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TFormPrewiev::FormShow() {
    // click() emits clicked, so ToolButton3Click checks the button and fits the page to the width.
    ToolButton3->click();
}

// reject(), accept() and the Escape key all end here, so FormClose runs however the dialog is
// closed.
void TFormPrewiev::done(int result) {
    FormClose();
    QDialog::done(result);
}

// After this, a late paint request draws nothing. In the print dialog, OnClose rejects that dialog
// as well.
void TFormPrewiev::FormClose() {
    report_ = nullptr;
    if (OnClose) {
        OnClose();
    }
}

void TFormPrewiev::ToolButton1Click() {
    ToolButton1->setChecked(true);
    QRPreview1->fitInView();
}

void TFormPrewiev::ToolButton2Click() {
    ToolButton2->setChecked(true);
    QRPreview1->setZoomMode(QPrintPreviewWidget::CustomZoom);
    // A factor of 1.0 shows the page at its actual size.
    QRPreview1->setZoomFactor(1.0);
}

void TFormPrewiev::ToolButton3Click() {
    ToolButton3->setChecked(true);
    QRPreview1->fitToWidth();
}

void TFormPrewiev::ToolButton4Click() {
    QRPreview1->setCurrentPage(1);
}

// Qt's preview ignores page numbers outside 1..pageCount, so on the first page this does nothing;
// the same holds for next on the last page.
void TFormPrewiev::ToolButton5Click() {
    QRPreview1->setCurrentPage(QRPreview1->currentPage() - 1);
}

void TFormPrewiev::ToolButton6Click() {
    QRPreview1->setCurrentPage(QRPreview1->currentPage() + 1);
}

void TFormPrewiev::ToolButton7Click() {
    QRPreview1->setCurrentPage(QRPreview1->pageCount());
}

// Returns true at once when a printer exists. Otherwise it asks for a PDF file and points the
// printer at it. A cancelled dialog, or a missing function, returns false and nothing is printed.
bool TFormPrewiev::printerReady() {
    if (PrinterInstalled && PrinterInstalled()) {
        return true;
    }
    // Without a printer the pages go to a PDF file, as the map prints do.
    const QString file = SavePdfDialog ? SavePdfDialog() : QString();
    if (file.isEmpty()) {
        return false;
    }
    // The printer keeps the PDF target afterwards, and since no printer appears, each later print
    // asks for a file again.
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(file);
    return true;
}

// An accepted set-up may change the paper or orientation. The new printable area differs from the
// cached one, so updatePreview makes pages() lay the report out again.
void TFormPrewiev::ToolButton8Click() {
    // The page of a PDF file is set up as a printer's.
    if (PageSetup && PageSetup(*printer_)) {
        QRPreview1->updatePreview();
    }
}

// Goes through done, so FormClose and OnClose run.
void TFormPrewiev::ToolButton9Click() {
    reject();
}

void TFormPrewiev::ToolButton10Click() {
    if (printerReady()) {
        // Printing emits paintRequested for the same printer, so the output matches the preview's
        // pages.
        QRPreview1->print();
    }
}
