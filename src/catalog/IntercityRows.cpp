// The rows of the intercity lists. A "Показать маршрут" link is a route link with the run's id, a
// settlement or station link a stop link with its id.
#include "catalog/IntercityRows.h"

#include <array>

namespace {

// Only neighbouring runs group: numbers A(1), A(2), B(3), A(4) give rows A "1, 2", B "3" and A
// "4". A row's text comes from its group's first run. Its Key is written when the next group
// starts, or after the loop for the last group, and no runs give no rows.
std::vector<TTransportRow> groupedRows(const std::vector<TIntercityRun>& runs,
                                       TTransportRow (*make)(const TIntercityRun& first)) {
    std::vector<TTransportRow> rows;
    QString number;
    QStringList ids;
    for (size_t i = 0; i < runs.size(); ++i) {
        const TIntercityRun& run = runs[i];
        if (rows.empty() || run.Number != number) {
            if (!rows.empty()) {
                rows.back().Key = ids.join(QStringLiteral(", "));
            }
            rows.push_back(make(run));
            number = run.Number;
            ids.clear();
        }
        ids << QString::number(run.Id);
    }
    if (!rows.empty()) {
        rows.back().Key = ids.join(QStringLiteral(", "));
    }
    return rows;
}

// Shows only the first run's from and to, and unlike a train row it carries no route link.
TTransportRow busNumberRow(const TIntercityRun& run) {
    TTransportRow row;
    row.text(QStringLiteral("Автобус № "))
        .text(run.Number, TTransportStyle::Bold)
        .text(run.From + QLatin1Char('-') + run.To, TTransportStyle::Normal, true);
    return row;
}

// The route link carries the first train's id, while the row's Key holds every grouped id.
TTransportRow trainRow(const TIntercityRun& run) {
    TTransportRow row;
    row.text(QStringLiteral("Поезд № "))
        .text(run.Number, TTransportStyle::Bold)
        .text(run.From + QLatin1Char('-') + run.To, TTransportStyle::Normal, true)
        .text(QStringLiteral("Время отправления со станции ") + run.From + QLatin1Char(' ') + run.Departure,
              TTransportStyle::Normal, true)
        .text(QStringLiteral("Время отправления необходимо уточнить в справочной ж/д вокзала."),
              TTransportStyle::Normal, true)
        .routeLink(QStringLiteral("Показать маршрут"), run.Id, true);
    return row;
}

} // namespace

QString IntercityRows::DayNames(const QString& days) {
    // Only this exact substring means every day. "1, 2, 3, 4, 5, 6, 7" with spaces goes on to the
    // per-digit list.
    if (days.contains(QStringLiteral("1,2,3,4,5,6,7"))) {
        return QStringLiteral("Ежедневно");
    }
    static const std::array<QString, 7> names{
        QStringLiteral("Пн"), QStringLiteral("Вт"), QStringLiteral("Ср"), QStringLiteral("Чт"),
        QStringLiteral("Пт"), QStringLiteral("Сб"), QStringLiteral("Вс")};
    QStringList present;
    // Each digit counts wherever it appears, so "1,3,5" gives "Пн,Ср,Пт". A string with none of
    // 1..7 gives an empty text.
    for (int d = 1; d <= 7; ++d) {
        if (days.contains(QString::number(d))) {
            present << names[size_t(d - 1)];
        }
    }
    return present.join(QLatin1Char(','));
}

std::vector<int> IntercityRows::IdsOfKey(const QString& key) {
    std::vector<int> ids;
    // "1, 2, x" gives 1 and 2. A run row's Key such as "p5" gives no ids, and neither does an
    // empty key.
    for (const QString& part : key.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (ok) {
            ids.push_back(id);
        }
    }
    return ids;
}

std::vector<TTransportRow> IntercityRows::BusNumberRows(const std::vector<TIntercityRun>& runs) {
    return groupedRows(runs, busNumberRow);
}

std::vector<TTransportRow> IntercityRows::TrainRows(const std::vector<TIntercityRun>& trains) {
    return groupedRows(trains, trainRow);
}

TTransportRow IntercityRows::BusRunRow(const TIntercityRun& run) {
    TTransportRow row;
    // The leading p keeps a run row's Key from reading as ids in IdsOfKey.
    row.Key = QStringLiteral("p") + QString::number(run.Id);
    row.text(QStringLiteral("Дни: ") + DayNames(run.Days))
        .text(QStringLiteral("Время: ") + run.Departure + QLatin1Char('-') + run.Arrival,
              TTransportStyle::Normal, true)
        .text(QStringLiteral("Время отправления необходимо уточнить в справочной автовокзала."),
              TTransportStyle::Normal, true)
        .routeLink(QStringLiteral("Показать маршрут "), run.Id, true);
    return row;
}

TTransportRow IntercityRows::StopRow(const TIntercityStop& stop, TIntercityKind kind) {
    TTransportRow row;
    row.stopLink(stop.Name, stop.Id);
    // Only trains have a time; a bus stop row is the link alone.
    if (kind == TIntercityKind::Train) {
        row.text(QStringLiteral("    Время: ") + stop.Time, TTransportStyle::Bold);
    }
    return row;
}
