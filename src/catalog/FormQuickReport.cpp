// The printed firm list's report: its texts and its pages.
#include "catalog/FormQuickReport.h"

#include <QLabel>
#include <QPrinter>

#include <utility>

namespace {

// The label is parented to the report, which owns it. texts() reads its text later, after the
// language file may have replaced it.
QLabel* reportLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

TFormQuickReport::TFormQuickReport(QWidget* parent, QString site)
    : QWidget(parent, Qt::Window)
    , site_(std::move(site)) {
    setObjectName(QStringLiteral("TFormQuickReport"));
    QRLabel1 = reportLabel(this, "QRLabel1", QStringLiteral("Интерактивная Справочная Система Quelto"));
    // The footer's words; the site follows them.
    QRLabel2 = reportLabel(this, "QRLabel2", QStringLiteral("Справочная система Quelto:"));
    QRLabel3 =
        reportLabel(this, "QRLabel3", QStringLiteral("Информация об организациях  из каталога Quelto"));
    QRLabel4 = reportLabel(this, "QRLabel4", QStringLiteral("Адрес:"));
    QRLabel6 = reportLabel(this, "QRLabel6", QStringLiteral("Факс:"));
}

TReportTexts TFormQuickReport::texts() const {
    TReportTexts t;
    // With site "city", the title becomes the label's text followed by " (city)". With no site,
    // the label's text is used unchanged.
    t.Title = site_.isEmpty() ? QRLabel1->text() : QRLabel1->text() + QStringLiteral(" (") + site_ + u')';
    t.Subtitle = QRLabel3->text();
    // Without a configured site the footer names only the system.
    t.Footer = QRLabel2->text();
    // With no site, "Справочная система Quelto:" loses its final colon. With site "city", the
    // footer becomes "Справочная система Quelto: city".
    if (site_.isEmpty()) {
        if (t.Footer.endsWith(u':')) {
            t.Footer.chop(1);
        }
    } else {
        t.Footer += u' ' + site_;
    }
    // The day and month have two digits and the year four, separated by dots.
    t.Date = Today().toString(QStringLiteral("dd.MM.yyyy"));
    t.Address = QRLabel4->text();
    t.Fax = QRLabel6->text();
    return t;
}

const std::vector<TReportPage>& TFormQuickReport::pages(QSizeF Area) {
    // The layout is cached per printable area. invalidate() resets laidOut_ to an invalid size, so
    // the next real area differs and a new layout is made.
    if (Area != laidOut_) {
        pages_ = FirmReport::Layout(Data, Options, texts(), Area);
        laidOut_ = Area;
    }
    return pages_;
}

bool TFormQuickReport::GridRepPrint(QPrinter& Printer) {
    // The area is taken from the printer each time, so a page set-up change or a switch to PDF
    // yields pages for the new area.
    return FirmReport::Print(Printer, pages(FirmReport::PrintableArea(Printer)));
}
