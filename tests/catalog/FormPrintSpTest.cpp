// The firm-list print dialog over the small module: the list it prints, its empty-list messages,
// the preview it opens and the preview's buttons without a printer.
#include "CatalogFeatureFixture.h"

#include "catalog/FormPrewiev.h"
#include "catalog/FormPrintSp.h"
#include "catalog/FormQuickReport.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

namespace {

using namespace CatalogFixture;

// Builds the print dialog over the window, host and lists of CatalogFeatures. The preview's
// printer check reads printerInstalled, which stays false unless a test sets it.
class PrintDialog : public CatalogFeatures {
protected:
    void SetUp() override {
        CatalogFeatures::SetUp();
        dialog = std::make_unique<TFormPrintSp>(&window, host, host.Session, *lists,
                                                QStringLiteral("www.maker.test"));
        // Lets each test choose between the printer path and the PDF path without a real printer.
        dialog->preview().PrinterInstalled = [this] { return printerInstalled; };
    }

    // Presses "Печать \ Отчет"; while the preview is open, `whileOpen` runs and closes it.
    void report(const std::function<void(TFormPrewiev&)>& whileOpen = {}) {
        // The zero-delay timer fires only once events are processed, so it is queued before the
        // click. previewShown records whether the preview was visible when it ran, and ToolButton9
        // is the button pressed to close it.
        QTimer::singleShot(0, &window, [this, whileOpen] {
            TFormPrewiev& p = dialog->preview();
            previewShown = p.isVisible();
            if (whileOpen) {
                whileOpen(p);
            }
            p.ToolButton9->click();
        });
        dialog->Button_OtchetClick();
        // Lets a timer that is still pending fire before the test goes on.
        QCoreApplication::processEvents();
    }

    // Returns the firm names in the order the report data holds them, which is the order they are
    // printed in.
    QStringList printedNames() const {
        QStringList out;
        for (const TReportFirm& f : dialog->report().Data.Firms) {
            out << f.Name;
        }
        return out;
    }

    std::unique_ptr<TFormPrintSp> dialog;
    bool printerInstalled = false;
    bool previewShown = false;
};

TEST_F(PrintDialog, ControlsStartAsTheDialogShowsThem) {
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Печать списка фирм"));
    EXPECT_FALSE(dialog->Check_NameFirm->isEnabled());
    EXPECT_FALSE(dialog->Check_AdresFirm->isEnabled());
    EXPECT_TRUE(dialog->Check_NameFirm->isChecked());
    EXPECT_TRUE(dialog->RzCheckBox1->isHidden());
    EXPECT_EQ(dialog->Check_Dopoln->toolTip(),
              QString::fromUtf8("Информация о времени работы и других примечаний к адресам"));
    for (QCheckBox* b : {dialog->Check_VidFirm, dialog->Check_TelFax, dialog->Check_emailhttp,
                         dialog->Check_Dopoln, dialog->Check_Dop, dialog->CheckBox_MyOpis}) {
        EXPECT_TRUE(b->isChecked() && b->isEnabled()) << b->objectName().toStdString();
    }
    // The list choice reads back as it was set.
    dialog->setListChoice(1);
    EXPECT_EQ(dialog->listChoice(), 1);
    TFormPrewiev& p = dialog->preview();
    EXPECT_EQ(p.windowTitle(), QString::fromUtf8("Список фирм на печать"));
    EXPECT_EQ(p.ToolButton6->toolTip(), QString::fromUtf8("Следущую страницу"));
    // Not every preview button carries a tooltip: ToolButton4 has none.
    EXPECT_TRUE(p.ToolButton4->toolTip().isEmpty());
}

// Choice 0 and choice 1 are both empty here, and each press is refused with its own message. The
// first comes from the language table under "firm_of", the second is a fixed text, and the preview
// never opens.
TEST_F(PrintDialog, EmptyListsAreRefusedWithTheirMessages) {
    dialog->setListChoice(0);
    dialog->Button_OtchetClick();
    dialog->setListChoice(1);
    dialog->Button_OtchetClick();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0], lang.value(u"firm_of"));
    EXPECT_FALSE(messages[0].isEmpty());
    EXPECT_EQ(messages[1], QString::fromUtf8("В списке фирмы отсутствуют. Проверте данные."));
    EXPECT_FALSE(dialog->preview().isVisible());
}

TEST_F(PrintDialog, ACatalogueListWithAnOpenCardPrintsEachFirmOnceByName) {
    // Relevance order on screen: the bank, the car wash with its card open, the pharmacy.
    listFirms(QStringLiteral("IDF IN (%1, %2, %3)").arg(kBank).arg(kMoika).arg(kPharmacy));
    // Clicking the car wash row opens its card, as the assertion checks; the report must still
    // list that firm once.
    click(rowOf(kMoika));
    ASSERT_TRUE(lists->CatalogTable->cardOpen(rowOf(kMoika)));
    dialog->setListChoice(0);
    // The unchecked box carries into the report options, which are checked below.
    dialog->Check_TelFax->setChecked(false);
    int pages = 0;
    report([&](TFormPrewiev& p) { pages = p.QRPreview1->pageCount(); });
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(pages, 1);
    // The printed order is by name, not the on-screen order of bank, car wash, pharmacy.
    EXPECT_EQ(printedNames(),
              QStringList({QString::fromUtf8("Автомойка Ромашка"), QString::fromUtf8("Аптека Здоровье"),
                           QString::fromUtf8("Банк Енисей")}));
    EXPECT_FALSE(dialog->report().Options.TelFax);
    EXPECT_TRUE(messages.isEmpty());
}

// Without a printer the list goes to a PDF file; a cancelled file dialog writes nothing. A long own
// description wraps within the page: every word of it is on the page read back.
TEST_F(PrintDialog, WithoutAPrinterTheListGoesToAPdfFileWithLongLinesWrapped) {
    QStringList words;
    for (int i = 1; i <= 60; ++i) {
        // Numbers are padded to two digits, giving "слово01" to "слово60". Without padding,
        // "слово1" would also be found inside "слово10", and the check below could pass for a
        // missing word.
        words << QStringLiteral("слово%1").arg(i, 2, 10, QLatin1Char('0'));
    }
    // The note for the bank goes into baseOpis through the connection of QueryZametkaMap.
    exec(*module.Data.QueryZametkaMap.connection(), "INSERT INTO baseOpis (IDF, MyOpis) VALUES (:a, :b)",
         {int(kBank), words.join(u' ')});
    // The bank is listed in IzbranTable, the list that choice 1 prints.
    listFirms(QStringLiteral("IDF = %1").arg(kBank), lists->IzbranTable);
    dialog->setListChoice(1);
    dialog->CheckBox_MyOpis->setChecked(true);
    const QString pdf = temp.path() + QStringLiteral("/printed.pdf");
    bool setUp = false;
    report([&](TFormPrewiev& p) {
        // The page setup stub only records that it was called and reports success.
        p.PageSetup = [&](QPrinter&) { return setUp = true; };
        // An empty name from the file dialog is taken as a cancel, so ToolButton10 must write
        // nothing.
        p.SavePdfDialog = [] { return QString(); };
        p.ToolButton10->click();
        EXPECT_FALSE(QFile::exists(pdf));
        p.SavePdfDialog = [&] { return pdf; };
        p.ToolButton8->click();
        p.ToolButton10->click();
    });
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_TRUE(setUp);
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess text;
    // pdftotext with "-layout" writes the page text to standard output ("-"), which is read back
    // below; the wait is capped at 30 seconds.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString pages = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(pages.contains(QString::fromUtf8("Банк Енисей"))) << pages.toStdString();
    for (const QString& w : words) {
        EXPECT_TRUE(pages.contains(w)) << w.toStdString() << "\n" << pages.toStdString();
    }
    EXPECT_FALSE(pages.contains(QStringLiteral("example")));
}

TEST_F(PrintDialog, WithAPrinterTheReportPrintsAndThePreviewPagesThrough) {
    for (int i = 0; i < 60; ++i) {
        // Adds sixty firms with ids 2000 to 2059, named "Фирма 00" to "Фирма 59", each with one
        // address carrying phone, fax and extra details.
        exec(module.Data.ADOConnection1, "INSERT INTO baseFirm (IDF, Name) VALUES (:a, :b)",
             {2000 + i, QString::fromUtf8("Фирма %1").arg(i, 2, 10, QLatin1Char('0'))});
        exec(module.Data.ADOConnection1,
             "INSERT INTO baseAdress (IDF, Ulica, Dom, Phone, Faks, DopSved) VALUES (:a, 'МИРА', '1', '1', "
             "'2', '3')",
             {2000 + i});
    }
    listFirms(QStringLiteral("IDF >= 2000"));
    // Takes the printer path. The printer output is then pointed at a PDF file so that printing
    // leaves a file to check.
    printerInstalled = true;
    const QString pdf = temp.path() + QStringLiteral("/printed.pdf");
    QList<int> visited;
    int pages = 0;
    report([&](TFormPrewiev& p) {
        pages = p.QRPreview1->pageCount();
        // ToolButton7 goes to the last page, ToolButton5 back one, ToolButton4 to the first page
        // and ToolButton6 forward one.
        p.ToolButton7->click();
        visited << p.QRPreview1->currentPage();
        p.ToolButton5->click();
        visited << p.QRPreview1->currentPage();
        p.ToolButton4->click();
        visited << p.QRPreview1->currentPage();
        p.ToolButton6->click();
        visited << p.QRPreview1->currentPage();
        // ToolButton1 and ToolButton3 are checked one at a time: checking the first leaves the
        // other unchecked.
        p.ToolButton1->click();
        EXPECT_TRUE(p.ToolButton1->isChecked());
        EXPECT_FALSE(p.ToolButton3->isChecked());
        p.printer().setOutputFormat(QPrinter::PdfFormat);
        p.printer().setOutputFileName(pdf);
        p.ToolButton10->click();
    });
    // Ten firms of 92 pixels a page.
    EXPECT_EQ(pages, 6);
    // The visited pages are: last page 6, back one to 5, first page 1, next page 2.
    EXPECT_EQ(visited, QList<int>({6, 5, 1, 2}));
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
