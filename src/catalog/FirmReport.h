// The printed firm list: what it prints of each firm, collected in one go from the catalogue,
// and the band rules that decide which rows of a firm's entry print and how high its bands are.
// Heights are pixels of 1/96 inch.
#pragma once

#include "catalog/CatalogData.h"

#include <QString>
#include <QStringList>

#include <vector>

class SqlConnection;

// The parts of each entry the print dialog asks for.
struct TReportOptions {
    bool VidFirm = true;   // kinds of activity
    bool TelFax = true;    // phone and fax rows
    bool EmailHttp = true; // e-mail and web rows
    bool Dopoln = true;    // the notes row of each address
    bool Dop = true;       // the firm's more information
    bool MyOpis = true;    // the firm's own description
};

struct TReportFirm {
    int IDF = 0;
    QString Name;
    QString DopInfo;
    QString Email;
    QString Http;
    QStringList Kinds;                   // the names of its kinds, in stored order
    std::vector<TCardAddress> Addresses; // in stored order
    QString OwnText;                     // the user's own description, empty when none
};

// Everything the report prints, firms in name order.
struct TReportData {
    std::vector<TReportFirm> Firms;
};

namespace FirmReport {

// The firms of those ids, each once, by name as the catalogue sorts names: one query for the
// firms and one per detail table for the whole list. `user` may be null (no own descriptions).
// False (with the database's error) when a query fails.
bool Collect(SqlConnection& catalogue, SqlConnection* user, const std::vector<int>& ids, TReportData& out,
             QString& error);

// Row height of the detail bands.
inline constexpr int kRow = 16;

// The address band: 64 high with the phone row at 16, the fax row at 32 and the notes row at 48;
// each row left out moves the rows below it up and shrinks the band by a row. -1: not printed.
struct TAddressBand {
    int Height = 64;
    int PhoneTop = 16;
    int FaxTop = 32;
    int NotesTop = 48;
};
TAddressBand AddressBand(const TCardAddress& Address, const TReportOptions& Options);

// The contacts band: 32 high with the e-mail row at 0 and the web row at 16; 0 when unchecked.
struct TContactBand {
    int Height = 32;
    int EmailTop = 0;
    int HttpTop = 16;
};
TContactBand ContactBand(const QString& Email, const QString& Http, const TReportOptions& Options);

// A row of the kinds band: 16, or 0 when the kinds are not printed.
int KindBandHeight(const TReportOptions& Options);
// The more-information band: 20 when asked for and the firm has some, else 0.
int DopBandHeight(const QString& DopInfo, const TReportOptions& Options);
// The own-description band: 20 for the first line of the text and a row for each further line,
// when asked for and the firm has one; else 0.
int OwnBandHeight(const QString& OwnText, const TReportOptions& Options);

} // namespace FirmReport
