// The module list: one record per installed or offered city and region module, the text form of
// the enciphered list file, and a module's state by the age of its data.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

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

// The records of the list's text; nullopt when a flag is not a digit or a date is not valid.
std::optional<std::vector<TCity>> ParseCityList(QStringView text);

// The text of the list: one line per record, each ending in CR LF.
QString FormatCityList(const std::vector<TCity>& cities);

enum class TCityFileResult {
    Ok,
    ReadError,   // missing, unreadable or too large
    FormatError, // deciphered, but a line cannot be read
};

TCityFileResult ReadCityFile(const QString& path, const QString& phrase, std::vector<TCity>& cities);

// Writes a new file and renames it over the old one, so a failure leaves the old list intact.
bool WriteCityFile(const QString& path, const QString& phrase, const std::vector<TCity>& cities,
                   QString* errorText = nullptr);
