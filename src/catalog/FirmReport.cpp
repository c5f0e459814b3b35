// The printed firm list's data and band rules.
#include "catalog/FirmReport.h"

#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"
#include "platform/TextLines.h"

#include <QHash>

namespace FirmReport {
namespace {

// Runs a detail query over the id list and hands each record to `take` with its firm.
template <typename Take>
bool eachDetail(SqlConnection& conn, const QString& sql, const QHash<int, std::size_t>& firmAt,
                QString& error, Take take) {
    // Forward-only, since each row is read once in order.
    SqlQuery q(conn);
    q.setSql(sql);
    q.setForwardOnly(true);
    if (!q.open()) {
        error = q.errorString();
        return false;
    }
    for (; !q.eof(); q.next()) {
        // Column 0 must be the firm id; rows whose id is not among the collected firms are
        // skipped.
        const auto at = firmAt.constFind(q.fieldAt(0).asInteger());
        if (at != firmAt.constEnd()) {
            take(*at, q);
        }
    }
    return true;
}

} // namespace

// The firms are cleared first; on failure `out` may hold firms with only part of their details.
bool Collect(SqlConnection& catalogue, SqlConnection* user, const std::vector<int>& ids, TReportData& out,
             QString& error) {
    out.Firms.clear();
    // The ids are integers; -1 keeps the list valid when it is empty.
    const QString in = sqlIdList(ids, -1);
    SqlQuery firms(catalogue);
    firms.setSql(QStringLiteral("SELECT IDF, Name, DopInfo, \"E-mail\", Http FROM baseFirm WHERE IDF IN (") +
                 in + QStringLiteral(") ORDER BY Name COLLATE UNOCASE, rowid"));
    firms.setForwardOnly(true);
    if (!firms.open()) {
        error = firms.errorString();
        return false;
    }
    QHash<int, std::size_t> firmAt;
    for (; !firms.eof(); firms.next()) {
        const int idf = firms.fieldAt(0).asInteger();
        // firmAt maps each id to its index in out.Firms, so the detail queries add to the right
        // entry; a repeated id keeps its first row.
        if (firmAt.contains(idf)) {
            continue; // each firm once
        }
        firmAt.insert(idf, out.Firms.size());
        TReportFirm f;
        f.IDF = idf;
        f.Name = firms.fieldAt(1).asString();
        f.DopInfo = firms.fieldAt(2).asString();
        f.Email = firms.fieldAt(3).asString();
        f.Http = firms.fieldAt(4).asString();
        out.Firms.push_back(std::move(f));
    }
    auto& list = out.Firms;
    // && stops at the first failure: the addresses are not read if the kinds query fails, and
    // `error` holds that query's message.
    const bool ok =
        eachDetail(catalogue,
                   QStringLiteral("SELECT fv.IDF, v.Vid FROM baseFv fv JOIN baseV v ON v.IDV = fv.IDV "
                                  "WHERE fv.IDF IN (") +
                       in + QStringLiteral(") ORDER BY fv.IDF, fv.rowid"),
                   firmAt, error,
                   [&](std::size_t at, const SqlQuery& q) { list[at].Kinds << q.fieldAt(1).asString(); }) &&
        eachDetail(catalogue,
                   QStringLiteral("SELECT IDF, Ulica, Dom, Office, Phone, Faks, DopSved FROM baseAdress "
                                  "WHERE IDF IN (") +
                       in + QStringLiteral(") ORDER BY IDF, rowid"),
                   firmAt, error, [&](std::size_t at, const SqlQuery& q) {
                       // The order of the fields follows TCardAddress: street, house, office,
                       // phone, fax and notes.
                       list[at].Addresses.push_back({q.fieldAt(1).asString(), q.fieldAt(2).asString(),
                                                     q.fieldAt(3).asString(), q.fieldAt(4).asString(),
                                                     q.fieldAt(5).asString(), q.fieldAt(6).asString()});
                   });
    if (!ok) {
        return false;
    }
    // With no user database or no baseOpis table, no firm gets its own text and the result stays
    // true.
    if (user && user->hasTable(u"baseOpis")) {
        // A firm's first description is its own, as the editor reads it.
        return eachDetail(*user,
                          QStringLiteral("SELECT IDF, MyOpis FROM baseOpis WHERE IDF IN (") + in +
                              QStringLiteral(") ORDER BY rowid"),
                          firmAt, error, [&](std::size_t at, const SqlQuery& q) {
                              // Rows come in rowid order, so the first stored description wins and
                              // later ones are ignored.
                              if (list[at].OwnText.isEmpty()) {
                                  list[at].OwnText = q.fieldAt(1).asString();
                              }
                          });
    }
    return true;
}

// Each row left out lifts the rows below it by kRow. For example, with TelFax on, no phone, but a
// fax and notes present: PhoneTop -1, FaxTop 16, NotesTop 32, Height 48. With all three left out
// the height is 16.
TAddressBand AddressBand(const TCardAddress& Address, const TReportOptions& Options) {
    TAddressBand band;
    if (!(Options.TelFax && !Address.Phone.isEmpty())) {
        band.PhoneTop = -1;
        band.FaxTop -= kRow;
        band.NotesTop -= kRow;
        band.Height -= kRow;
    }
    if (!(Options.TelFax && !Address.Faks.isEmpty())) {
        band.FaxTop = -1;
        band.NotesTop -= kRow;
        band.Height -= kRow;
    }
    if (!(Options.Dopoln && !Address.DopSved.isEmpty())) {
        band.NotesTop = -1;
        band.Height -= kRow;
    }
    return band;
}

// Unchecked gives height 0 with both rows -1. With an empty e-mail but a web address: EmailTop -1,
// HttpTop 0, Height 16; with both empty the height is 0.
TContactBand ContactBand(const QString& Email, const QString& Http, const TReportOptions& Options) {
    TContactBand band;
    if (!Options.EmailHttp) {
        return {0, -1, -1};
    }
    if (Email.isEmpty()) {
        band.EmailTop = -1;
        band.HttpTop -= kRow;
        band.Height -= kRow;
    }
    if (Http.isEmpty()) {
        band.HttpTop = -1;
        band.Height -= kRow;
    }
    return band;
}

int KindBandHeight(const TReportOptions& Options) {
    return Options.VidFirm ? kRow : 0;
}

int DopBandHeight(const QString& DopInfo, const TReportOptions& Options) {
    // A fixed 20, however long the text is.
    return Options.Dop && !DopInfo.isEmpty() ? 20 : 0;
}

int OwnBandHeight(const QString& OwnText, const TReportOptions& Options) {
    if (!Options.MyOpis || OwnText.trimmed().isEmpty()) {
        return 0;
    }
    // Lines come from TextLines::split. For example, three lines give 20 + 16 × 2 = 52.
    return 20 + kRow * int(TextLines::split(OwnText).size() - 1);
}

} // namespace FirmReport
