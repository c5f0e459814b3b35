// Result list rows: building, cards in and out, the ids of the firm rows.
#include "catalog/FirmList.h"

TFirmList::TFirmList(QObject* parent)
    : QAbstractListModel(parent) {}

// The clear is wrapped in a model reset, so views drop every row at once. The row state is reset
// after it because its indices no longer point at anything. nextSerial_ is not reset, so serials
// stay unique for the list's life.
void TFirmList::StartList() {
    beginResetModel();
    rows_.clear();
    endResetModel();
    ClickedRow = -1;
    OpenCardRow = -1;
    PopupRow = -1;
}

void TFirmList::AppendRows(std::vector<TFirmListRow> rows) {
    if (rows.empty()) {
        return;
    }
    // Each row becomes a firm row with a fresh serial, whatever kind or serial the caller set.
    for (TFirmListRow& r : rows) {
        r.Kind = TRowKind::Firm;
        r.Serial = nextSerial_++;
    }
    const int first = count();
    beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
    // An empty list takes the vector whole; otherwise the rows are moved onto its end.
    if (rows_.empty()) {
        rows_ = std::move(rows);
    } else {
        rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    }
    endInsertRows();
}

QString TFirmList::idCell(int r) const {
    return isFirmRow(r) ? QString::number(row(r).FirmId) : QString();
}

int TFirmList::firmOf(int r) const {
    // A card carries its firm's id, so it gives that firm. A notice never has FirmId set and gives
    // 0.
    return validRow(r) ? row(r).FirmId : 0;
}

std::vector<int> TFirmList::firmIds() const {
    std::vector<int> ids;
    ids.reserve(rows_.size());
    for (const TFirmListRow& r : rows_) {
        if (r.Kind == TRowKind::Firm) {
            ids.push_back(r.FirmId);
        }
    }
    return ids;
}

int TFirmList::firmCount() const {
    int n = 0;
    for (const TFirmListRow& r : rows_) {
        n += r.Kind == TRowKind::Firm ? 1 : 0;
    }
    return n;
}
void TFirmList::AppendNotice(const QString& text) {
    TFirmListRow notice;
    notice.Kind = TRowKind::Notice;
    notice.Content.addText(text, TRichStyle::Bold, 0);
    notice.Serial = nextSerial_++;
    beginInsertRows(QModelIndex(), count(), count());
    rows_.push_back(std::move(notice));
    endInsertRows();
}

bool TFirmList::InsertCard(int r, TRichContent content, TColor color) {
    // The card copies its firm's id and gets a serial of its own, so the view caches it apart from
    // the firm row.
    if (!isFirmRow(r) || cardOpen(r)) {
        return false;
    }
    TFirmListRow card;
    card.Kind = TRowKind::Card;
    card.FirmId = row(r).FirmId;
    card.Color = color;
    card.Content = std::move(content);
    card.Serial = nextSerial_++;
    beginInsertRows(QModelIndex(), r + 1, r + 1);
    rows_.insert(rows_.begin() + r + 1, std::move(card));
    endInsertRows();
    return true;
}

bool TFirmList::RemoveCard(int r) {
    // cardOpen needs r to be a firm row with a card right below it, so passing a card's own index
    // returns false.
    if (!cardOpen(r)) {
        return false;
    }
    beginRemoveRows(QModelIndex(), r + 1, r + 1);
    rows_.erase(rows_.begin() + r + 1);
    endRemoveRows();
    return true;
}

bool TFirmList::RemoveFirm(int r) {
    if (!isFirmRow(r)) {
        return false;
    }
    // Example: firm at 3 with its card open: last is 4, and rows 3 to 4 are reported and erased
    // together.
    const int last = cardOpen(r) ? r + 1 : r;
    beginRemoveRows(QModelIndex(), r, last);
    rows_.erase(rows_.begin() + r, rows_.begin() + last + 1);
    endRemoveRows();
    return true;
}

int TFirmList::rowCount(const QModelIndex& parent) const {
    // A flat list: no index has child rows.
    return parent.isValid() ? 0 : count();
}

QVariant TFirmList::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !validRow(index.row())) {
        return QVariant();
    }
    const TFirmListRow& r = row(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return r.Content.plainText();
    case Qt::BackgroundRole:
        return toQColor(r.Color);
    case RowRole:
        return index.row();
    default:
        return QVariant();
    }
}

bool TFirmList::ReplaceFirmRow(int r, TRichContent content, TColor color) {
    if (!isFirmRow(r)) {
        return false;
    }
    TFirmListRow& row = rows_[std::size_t(r)];
    row.Content = std::move(content);
    row.Color = color;
    // The view caches documents and heights by serial, so the new serial makes it lay the row out
    // again. A menu that remembered the old serial no longer finds the row.
    row.Serial = nextSerial_++; // the view draws it afresh
    const QModelIndex at = index(r);
    emit dataChanged(at, at);
    return true;
}

std::vector<int> TFirmList::rowsOfFirm(int idf) const {
    std::vector<int> out;
    for (int r = 0; r < count(); ++r) {
        if (isFirmRow(r) && rows_[std::size_t(r)].FirmId == idf) {
            out.push_back(r);
        }
    }
    return out;
}

// Counts the non-card rows before r. Example: firm, card, firm: r=2 gives 1, as the list had
// before the card opened.
int TFirmList::builtPosition(int r) const {
    int p = 0;
    for (int i = 0; i < r && i < count(); ++i) {
        p += rows_[std::size_t(i)].Kind == TRowKind::Card ? 0 : 1;
    }
    return p;
}
