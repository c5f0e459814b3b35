// One result list (the catalogue list, the favourites, ...): its rows and its own row state. A
// row is a firm row carrying its firm id, or the card of the firm row right above it; each list
// owns its rows and state, so that building or clicking one list never touches another.
#pragma once

#include "catalog/RichContent.h"
#include "map/MapColor.h"

#include <QAbstractListModel>

#include <cstdint>
#include <vector>

// A notice row says something of the list itself (it found nothing, it was cut); it has no firm.
enum class TRowKind : std::uint8_t { Firm, Card, Notice };

struct TFirmListRow {
    TRowKind Kind = TRowKind::Firm;
    int FirmId = 0; // for a card, the firm of the row above
    TColor Color = clWhite;
    TRichContent Content;
    // Tells rows apart for the view's caches; unique within the list's life.
    std::uint64_t Serial = 0;
};

class TFirmList : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { RowRole = Qt::UserRole + 1 };

    explicit TFirmList(QObject* parent = nullptr);

    // ---- Row state of this list ----
    int ClickedRow = -1;  // the row of the last mouse release
    int OpenCardRow = -1; // the firm row whose card was opened last, -1 when none
    int PopupRow = -1;    // the firm row of the last right click

    // Empties the list (a new list starts) and its row state.
    void StartList();
    // Appends firm rows at the end in one step.
    void AppendRows(std::vector<TFirmListRow> rows);
    // Appends a row of plain text about the list.
    void AppendNotice(const QString& text);

    int count() const { return int(rows_.size()); }
    const TFirmListRow& row(int r) const { return rows_[std::size_t(r)]; }
    bool validRow(int r) const { return r >= 0 && r < count(); }
    bool isFirmRow(int r) const { return validRow(r) && rows_[std::size_t(r)].Kind == TRowKind::Firm; }
    bool isCardRow(int r) const { return validRow(r) && rows_[std::size_t(r)].Kind == TRowKind::Card; }
    bool isNoticeRow(int r) const { return validRow(r) && rows_[std::size_t(r)].Kind == TRowKind::Notice; }
    // Whether firm row r has its card open under it.
    bool cardOpen(int r) const { return isFirmRow(r) && isCardRow(r + 1); }
    // The text of a row's id cell: the firm id of a firm row, "" for a card or a notice.
    QString idCell(int r) const;
    // The firm a row belongs to (a card's firm is the row above); 0 for a notice and outside the list.
    int firmOf(int r) const;
    // The firm ids of the firm rows, in order.
    std::vector<int> firmIds() const;
    int firmCount() const;

    // Inserts the card of firm row r right under it; false when r is no firm row or its card is
    // already open.
    bool InsertCard(int r, TRichContent content, TColor color);
    // Removes the card under firm row r; only ever a card row: false when there is none.
    bool RemoveCard(int r);
    // Removes firm row r with its card when open; false when r is no firm row.
    bool RemoveFirm(int r);
    // Firm row r drawn anew (its firm stays); false when r is no firm row.
    bool ReplaceFirmRow(int r, TRichContent content, TColor color);
    // The rows of the firm's own rows (never its card), in order.
    std::vector<int> rowsOfFirm(int idf) const;
    // The position r had when the list was built, its cards left out (which decides its stripe).
    int builtPosition(int r) const;

    // ---- Model ----
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    std::vector<TFirmListRow> rows_;
    std::uint64_t nextSerial_ = 1;
};
