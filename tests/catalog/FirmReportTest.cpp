// The printed firm list: the band rules, the data collected for a list, the pages laid out, and
// a real print to a PDF file read back with the PDF tools.
#include "CatalogFeatureFixture.h"

#include "catalog/FirmReport.h"
#include "catalog/FirmReportLayout.h"

#include <QCoreApplication>
#include <QFile>
#include <QPrinter>
#include <QProcess>

namespace {

using namespace CatalogFixture;

// One row of the band table: which fields are filled and which options are on, then the expected
// band height and the top of each optional row. A top of -1 means that row is not laid out.
struct AddressCase {
    bool phone, fax, notes, telFax, dopoln;
    int height, phoneTop, faxTop, notesTop;
};

// The address band starts at 16 and grows by 16 for each row kept, and later rows move up to fill
// any gap. With everything kept it is 64 high, with the phone at 16, the fax at 32 and the notes
// at 48. Leaving out phone and fax gives 32 with the notes at 16. Turning off TelFax drops both
// the phone and the fax, even when they are filled.
TEST(FirmReportBands, AddressRowsMoveUpForEveryRowLeftOut) {
    const AddressCase cases[] = {
        {true, true, true, true, true, 64, 16, 32, 48},   {false, true, true, true, true, 48, -1, 16, 32},
        {true, false, true, true, true, 48, 16, -1, 32},  {true, true, false, true, true, 48, 16, 32, -1},
        {false, false, true, true, true, 32, -1, -1, 16}, {false, false, false, true, true, 16, -1, -1, -1},
        {true, true, true, false, true, 32, -1, -1, 16},  {true, true, true, false, false, 16, -1, -1, -1},
        {true, true, true, true, false, 48, 16, 32, -1},  {true, false, false, true, true, 32, 16, -1, -1},
    };
    for (const AddressCase& c : cases) {
        TCardAddress a;
        a.Phone = c.phone ? QStringLiteral("223344") : QString();
        a.Faks = c.fax ? QStringLiteral("223345") : QString();
        a.DopSved = c.notes ? QStringLiteral("9-18") : QString();
        TReportOptions o;
        o.TelFax = c.telFax;
        o.Dopoln = c.dopoln;
        const auto band = FirmReport::AddressBand(a, o);
        // The five flags are printed with any failure, so the failing table row can be found.
        SCOPED_TRACE(testing::Message() << c.phone << c.fax << c.notes << c.telFax << c.dopoln);
        EXPECT_EQ(band.Height, c.height);
        EXPECT_EQ(band.PhoneTop, c.phoneTop);
        EXPECT_EQ(band.FaxTop, c.faxTop);
        EXPECT_EQ(band.NotesTop, c.notesTop);
    }
}

// Each contact line that is present takes 16, and e-mail comes above the web address. With the
// option off, the band is 0 even when both are filled.
TEST(FirmReportBands, ContactsKindsAndMoreInformation) {
    struct Case {
        const char* mail;
        const char* http;
        bool checked;
        int height, mailTop, httpTop;
    };
    for (const Case& c : {Case{"a@b.ru", "www.b.ru", true, 32, 0, 16}, Case{"", "www.b.ru", true, 16, -1, 0},
                          Case{"a@b.ru", "", true, 16, 0, -1}, Case{"", "", true, 0, -1, -1},
                          Case{"a@b.ru", "www.b.ru", false, 0, -1, -1}}) {
        TReportOptions o;
        o.EmailHttp = c.checked;
        const auto band = FirmReport::ContactBand(QString::fromUtf8(c.mail), QString::fromUtf8(c.http), o);
        EXPECT_EQ(band.Height, c.height) << c.mail << c.http << c.checked;
        EXPECT_EQ(band.EmailTop, c.mailTop);
        EXPECT_EQ(band.HttpTop, c.httpTop);
    }
    // A default-constructed TReportOptions has the kinds, more-information and own-description
    // bands on. "off" clears those three.
    TReportOptions on;
    TReportOptions off;
    off.VidFirm = off.Dop = off.MyOpis = false;
    EXPECT_EQ(FirmReport::KindBandHeight(on), 16);
    EXPECT_EQ(FirmReport::KindBandHeight(off), 0);
    EXPECT_EQ(FirmReport::DopBandHeight(QStringLiteral("x"), on), 20);
    EXPECT_EQ(FirmReport::DopBandHeight(QString(), on), 0);
    EXPECT_EQ(FirmReport::DopBandHeight(QStringLiteral("x"), off), 0);
    EXPECT_EQ(FirmReport::OwnBandHeight(QStringLiteral("a\nb"), on), 36);
    EXPECT_EQ(FirmReport::OwnBandHeight(QStringLiteral("a"), off), 0);
    EXPECT_EQ(FirmReport::OwnBandHeight(QString(), on), 0);
}

// Collects report data through the catalogue connection and the connection of the notes query. On
// failure the error text is printed with the test failure.
class FirmReportData : public CatalogFeatures {
protected:
    TReportData collect(const std::vector<int>& ids) {
        TReportData data;
        QString error;
        EXPECT_TRUE(FirmReport::Collect(module.Data.ADOConnection1, module.Data.QueryZametkaMap.connection(),
                                        ids, data, error))
            << error.toStdString();
        return data;
    }
    static QStringList names(const TReportData& data) {
        QStringList out;
        for (const TReportFirm& f : data.Firms) {
            out << f.Name;
        }
        return out;
    }
};

// The id list has kMoika twice and the unknown id 999. The result holds four firms, each only once
// and sorted by name. Addresses keep their order, and several e-mails are joined with '*'.
TEST_F(FirmReportData, EachFirmOnceInNameOrderWithItsDetails) {
    const TReportData data = collect({kPharmacy, kMoika, kFlowers, kMoika, 999, kBank});
    EXPECT_EQ(names(data),
              QStringList({QString::fromUtf8("Автомойка Ромашка"), QString::fromUtf8("Аптека Здоровье"),
                           QString::fromUtf8("Банк Енисей"), QString::fromUtf8("ромашка цветы")}));
    const TReportFirm& moika = data.Firms[0];
    ASSERT_EQ(moika.Addresses.size(), 2u);
    EXPECT_EQ(moika.Addresses[0].Ulica, QString::fromUtf8("МИРА"));
    EXPECT_EQ(moika.Addresses[1].Ulica, QString::fromUtf8("ЛЕНИНА"));
    EXPECT_EQ(moika.Kinds, QStringList({QString::fromUtf8("Автосервис")}));
    EXPECT_EQ(moika.OwnText, QString::fromUtf8("Хорошая мойка\nрядом с домом"));
    EXPECT_EQ(moika.Email, QStringLiteral("info@romashka.ru*boss@romashka.ru"));
    EXPECT_EQ(data.Firms[1].Kinds.size(), 2);
    EXPECT_TRUE(data.Firms[1].OwnText.isEmpty());
    // An empty id list collects no firms.
    EXPECT_TRUE(collect({}).Firms.empty());
}

// A firm of many rows, so that a few of them fill more than a page.
TReportFirm bigFirm(int i) {
    TReportFirm f;
    f.IDF = i;
    // The two-digit number (03, 10) keeps names distinct as text. Without it, searching for "Фирма
    // 1" would also match "Фирма 10".
    f.Name = QString::fromUtf8("Фирма %1").arg(i, 2, 10, QLatin1Char('0'));
    f.DopInfo = QStringLiteral("more");
    f.Kinds = {QStringLiteral("kind a"), QStringLiteral("kind b")};
    f.Addresses = {{QString::fromUtf8("МИРА"), QStringLiteral("10"), QString(), QStringLiteral("223344"),
                    QStringLiteral("223345"), QStringLiteral("9-18")}};
    f.Email = QStringLiteral("a@b.ru");
    f.Http = QStringLiteral("www.b.ru");
    return f;
}

// Fixed header and footer texts, so the page frame can be looked for in the output.
TReportTexts texts() {
    TReportTexts t;
    t.Title = QString::fromUtf8("Интерактивная Справочная Система Quelto (www.quelto.example)");
    t.Subtitle = QString::fromUtf8("Информация об организациях  из каталога Quelto");
    t.Footer = QStringLiteral("Quelto");
    t.Date = QStringLiteral("17.12.2026");
    return t;
}

// Twelve firms of 176 each fit about five to a page, giving three pages. Every page must repeat
// the title and its own page number, and no item may extend below the printable area.
TEST(FirmReportLayout, BandsFillPagesAndEveryPageHasItsFrame) {
    TReportData data;
    for (int i = 1; i <= 12; ++i) {
        data.Firms.push_back(bigFirm(i));
    }
    // A printable area of 180 × 277 mm, converted to report pixels.
    const QSizeF area(180 * FirmReport::kPxPerMm, 277 * FirmReport::kPxPerMm);
    const auto pages = FirmReport::Layout(data, TReportOptions(), texts(), area);
    // Each firm: 20 + 20 + 2 x 16 + 64 + 32 + 8 = 176 of about 970 pixels a page.
    ASSERT_EQ(pages.size(), 3u);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        QStringList all;
        for (const TReportItem& item : pages[p].Items) {
            all << item.Text;
            EXPECT_LE(item.Rect.bottom(), area.height() + 0.01);
        }
        EXPECT_TRUE(all.contains(texts().Title));
        EXPECT_TRUE(all.contains(QString::fromUtf8("Страница %1").arg(p + 1)));
    }
    // Without phones and faxes no such row is laid out; the address band is 32 with its notes.
    TReportOptions o;
    o.TelFax = false;
    const auto plain = FirmReport::Layout(data, o, texts(), area);
    for (const TReportItem& item : plain[0].Items) {
        EXPECT_NE(item.Text, QStringLiteral("т.:"));
        EXPECT_NE(item.Text, QStringLiteral("223345"));
    }
    // With no firms there is still one page, carrying just the frame.
    const auto empty = FirmReport::Layout(TReportData(), TReportOptions(), texts(), area);
    ASSERT_EQ(empty.size(), 1u);
}

// Runs an outside tool and returns its standard output. It returns an empty string when the tool
// fails to finish within 60 seconds or exits with a non-zero code.
QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Eight firms fill two pages of the printer's real area. The PDF is printed, then turned back into
// text, and the frame texts and the firm names are checked in order.
TEST(FirmReportPrint, APdfHoldsTheFrameAndTheFirmsInOrderOnTwoPages) {
    TReportData data;
    for (int i = 1; i <= 8; ++i) {
        data.Firms.push_back(bigFirm(i));
    }
    const QString dir = QCoreApplication::applicationDirPath();
    const QString pdf = dir + QStringLiteral("/firm-report.pdf");
    // Any PDF left from an earlier run is deleted first, so an old file cannot pass the checks.
    QFile::remove(pdf);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    FirmReport::SetUpPrinter(printer);
    // The layout uses the printable area of the printer as configured by SetUpPrinter just above.
    const auto pages =
        FirmReport::Layout(data, TReportOptions(), texts(), FirmReport::PrintableArea(printer));
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_TRUE(FirmReport::Print(printer, pages));
    const QString text =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_FALSE(text.isEmpty()) << "pdftotext could not read the report";
    EXPECT_TRUE(text.contains(QString::fromUtf8("Интерактивная Справочная Система Quelto")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("Информация об организациях")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("Страница 1")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("Страница 2")));
    qsizetype at = -1;
    // Each firm name must be found after the one before it, so the firms appear in order across
    // both pages.
    for (int i = 1; i <= 8; ++i) {
        const qsizetype next = text.indexOf(QString::fromUtf8("Фирма %1").arg(i, 2, 10, QLatin1Char('0')));
        EXPECT_GT(next, at) << i;
        at = next;
    }
    // pdftotext ends each page with a form feed, so two form feeds mean two pages.
    EXPECT_EQ(text.count(u'\f'), 2);
    // Page 1 as a picture beside the test, to look at.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdf,
         dir + QStringLiteral("/firm-report-page1")});
    // Only the picture's existence is checked; its contents are not examined.
    EXPECT_TRUE(QFile::exists(dir + QStringLiteral("/firm-report-page1.png")));
}

} // namespace
