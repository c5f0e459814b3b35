// The report of the printed firm list: the labels whose texts the language file may replace, the
// collected data and options of the list being printed, and its pages for a printer.
#pragma once

#include "catalog/FirmReportLayout.h"

#include <QDate>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QPrinter;

class TFormQuickReport : public QWidget {
    Q_OBJECT
public:
    // A window of its own that is never shown: it only holds the report's texts.
    explicit TFormQuickReport(QWidget* parent, QString site);

    QLabel* QRLabel1 = nullptr; // the title, the site is put after it
    QLabel* QRLabel2 = nullptr; // the footer
    QLabel* QRLabel3 = nullptr; // the subtitle
    QLabel* QRLabel4 = nullptr; // "Адрес:"
    QLabel* QRLabel6 = nullptr; // "Факс:"

    // What is printed; set before the preview.
    TReportData Data;
    TReportOptions Options;
    // Today, for the header; tests set their own.
    std::function<QDate()> Today = [] { return QDate::currentDate(); };

    TReportTexts texts() const;
    // The pages for a printable area, laid out again only when the area or the data changed.
    const std::vector<TReportPage>& pages(QSizeF Area);
    // Prints the report on the printer's pages (the preview's and the real one alike).
    bool GridRepPrint(QPrinter& Printer);
    // The data changed: the next pages are laid out anew.
    void invalidate() { laidOut_ = QSizeF(); }

private:
    QString site_;
    QSizeF laidOut_;
    std::vector<TReportPage> pages_;
};
