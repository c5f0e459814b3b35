// The shared map document.
#include "map/MapDocument.h"

#include <QDateTime>

TMapDocument::TMapDocument()
    : Index(Objects)
    , Lookup(Objects)
    , Draw(Objects) {
    Objects.reserve(20000);
}

double todayDateValue() {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate epoch(1899, 12, 30);
    const qint64 days = epoch.daysTo(now.date());
    // Milliseconds since local midnight over 86,400,000 give the day's fraction: 6:00 adds 0.25.
    const double fraction = now.time().msecsSinceStartOfDay() / 86400000.0;
    return double(days) + fraction;
}
