// The business notebook's data in the catalogue database: performances of the theatres, events,
// holidays, name days, seminars and the notebook's banners. Dates are whole days, compared as
// "YYYY-MM-DD" texts bound to the statements; a time of day 00:00:00 (or none) means the
// performance has no set time.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>
#include <vector>

class SqlConnection;

struct TNotebookPerformance {
    int Theatre = 0;
    QString Name;
    QString Note;
    QDate Date;
    std::optional<QTime> Time; // none: no set time
    QString TheatreName;       // only in the day view
};

struct TNotebookEvent {
    QString Name;
    QDate DateIn;
    QDate DateOut;
    QString Place;
    QString About;
    QString Contact;
};

// A holiday or the names of a name day.
struct TNotebookDated {
    QDate Date;
    QString Text;
};

struct TNotebookTheatre {
    int Id = 0;
    QString Name;
    std::vector<TNotebookPerformance> Performances; // by date
};

struct TNotebookSeminar {
    QString Name;
    QString Place;
    QStringList About; // "About", or "desc" and "contacts" where the table has no "About"
};

// What one day holds.
struct TNotebookDay {
    std::vector<TNotebookDated> Holidays;
    std::vector<TNotebookPerformance> Performances; // by time of day
    std::vector<TNotebookEvent> Events;             // running that day, both ends included
    std::vector<TNotebookDated> NameDays;
};

class TNotebookData {
public:
    explicit TNotebookData(SqlConnection& connection);

    // The optional name-day table, known by its exact name.
    bool hasNameDays() const;

    // Each read gives false (with error() saying why) when its statement fails.
    bool readDay(const QDate& Day, TNotebookDay& Out);
    // The theatres in stored order, each with its performances.
    bool readTheatres(std::vector<TNotebookTheatre>& Out);
    bool readEvents(std::vector<TNotebookEvent>& Out);
    bool readHolidays(std::vector<TNotebookDated>& Out);
    bool readNameDays(std::vector<TNotebookDated>& Out);
    bool readSeminars(std::vector<TNotebookSeminar>& Out);
    // The pictures of the first two banner rows.
    bool readBanners(std::vector<QByteArray>& Out);

    const QString& error() const { return error_; }

    // "YYYY-MM-DD" of a day, as the statements compare it.
    static QString dayText(const QDate& Day);
    // A stored time of day; none for no set time (00:00:00, empty or unreadable).
    static std::optional<QTime> timeOfDay(const QString& Stored);

private:
    SqlConnection& connection_;
    QString error_;
};
