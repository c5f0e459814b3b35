// The module list: one record per installed or offered city and region module, the text form of
// the enciphered list file, and a module's state by the age of its data.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct TCity {
    QString Name; // the module's name and the base name of its files
    QDate DataDate;
    QDate Date2; // carried unchanged
    QDate Date3; // carried unchanged
    bool Installed = false;
    bool Flag5 = false; // carried unchanged
    bool Flag6 = false; // carried unchanged
    bool Remembered = false;
    bool HasTransport = false;
    bool HasNetworks = false;
    QString Parent; // "none" for a top node

    bool operator==(const TCity&) const = default;
};

// The list holds at most this many modules; further lines of the file are ignored.
inline constexpr int kMaxCityModules = 256;

// Parent name of a top node.
inline const QString kTopNodeParent = QStringLiteral("none");

// Module states, also the state images of the module tree.
inline constexpr int kCityStateOld = 6;          // data older than a month
inline constexpr int kCityStateCurrent = 8;      // installed and current
inline constexpr int kCityStateNotInstalled = 9; // offered for download

// 6, 8 or 9 for the module at the moment `now`.
int GetCityState(const TCity& City, const QDateTime& now);

// A line of the list file that was not taken into the table: its number (from 1), why (in the
// program's words) and its text, which is written back with the list so that nothing is lost.
struct TCityListSkip {
    int Line = 0;
    QString Reason;
    QString Text;
    bool OverLimit = false; // a line after the 256th record, not looked at
};

// What a list text gives: the records of the lines that could be read, in file order, and the
// lines that could not.
struct TCityListText {
    std::vector<TCity> Cities;
    std::vector<TCityListSkip> Skipped;
};

// Reads every line it can; a line that is blank, short or garbled, that names its module with a
// name that is no plain file name, or that comes after the 256th record is skipped.
TCityListText ReadCityListText(QStringView text);

// The records of the list's text; nullopt when a line cannot be read. Lines after the 256th
// record are ignored.
std::optional<std::vector<TCity>> ParseCityList(QStringView text);

// The text of the list: one line per record, then the kept lines, each ending in CR LF.
QString FormatCityList(const std::vector<TCity>& cities, const QStringList& keptLines = {});

enum class TCityFileResult {
    Ok,          // read; lines that could not be read are skipped
    ReadError,   // missing, unreadable or too large
    FormatError, // deciphered, but not one of its lines can be read
};

// Fills `cities` when the result is Ok and leaves it as it was otherwise; `skipped`, when given,
// gets the lines that were not read.
TCityFileResult ReadCityFile(const QString& path, const QString& phrase, std::vector<TCity>& cities,
                             std::vector<TCityListSkip>* skipped = nullptr);

// Writes a new file and renames it over the old one, so a failure leaves the old list intact.
bool WriteCityFile(const QString& path, const QString& phrase, const std::vector<TCity>& cities,
                   QString* errorText = nullptr, const QStringList& keptLines = {});

// What the module menu says about the list file `fileName` as it was read: the lines it skipped
// (the first few, then how many more), or that the file is damaged.
QStringList CityListNotes(const QString& fileName, TCityFileResult result,
                          const std::vector<TCityListSkip>& skipped);
