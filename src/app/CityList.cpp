// Module list records, their line format and the list file.
#include "app/CityList.h"

#include "platform/AtomicFile.h"
#include "platform/Cp1251.h"
#include "platform/DataCipher.h"
#include "platform/FileNames.h"
#include "platform/TextLines.h"

#include "app/AppSettings.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

constexpr int kFlagCount = 6;
constexpr int kNameStart = 30; // 0-based position after the flags and three dates

// isDigit also accepts non-ASCII digits, so anything above 0x7F is rejected; '0' gives false and
// any other ASCII digit gives true.
std::optional<bool> parseFlag(QChar c) {
    if (!c.isDigit() || c.unicode() > 0x7F) {
        return std::nullopt;
    }
    return c != QLatin1Char('0');
}

// Digits only, with no sign or space; callers pass at most four, so the value stays below 10000.
std::optional<int> parseNumber(QStringView digits) {
    if (digits.isEmpty()) {
        return std::nullopt;
    }
    int value = 0;
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return std::nullopt;
        }
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

// yyyymmdd at `pos`, checked against the calendar.
std::optional<QDate> parseDate(QStringView line, qsizetype pos) {
    // A line too short for eight digits at pos gives nullopt before any slicing.
    if (line.size() < pos + 8) {
        return std::nullopt;
    }
    const auto y = parseNumber(line.mid(pos, 4));
    const auto m = parseNumber(line.mid(pos + 4, 2));
    const auto d = parseNumber(line.mid(pos + 6, 2));
    // Year 0 is refused, and QDate rejects a month 13 or a day 31 in a 30-day month.
    if (!y || !m || !d || *y < 1) {
        return std::nullopt;
    }
    const QDate date(*y, *m, *d);
    if (!date.isValid()) {
        return std::nullopt;
    }
    return date;
}

// A name as a notice may show it: control characters would garble the window's text.
QString shown(QStringView name) {
    // Control and format characters become U+FFFD, so the name keeps its length.
    QString text = name.toString();
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) {
            c = QChar::ReplacementCharacter;
        }
    }
    return text;
}

// Only control characters count here; format characters pass.
bool hasControl(QStringView text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

// The record of one line, or nullopt with `reason` set.
std::optional<TCity> parseLine(QStringView line, QString& reason) {
    // The layout is six flag digits at positions 0–5, three yyyymmdd dates at 6, 14 and 22, then
    // the name text from 30.
    if (line.size() < kNameStart) {
        reason = QStringLiteral("в строке меньше %1 знаков").arg(kNameStart);
        return std::nullopt;
    }
    bool* flags[kFlagCount];
    TCity city;
    flags[0] = &city.Remembered;
    flags[1] = &city.HasTransport;
    flags[2] = &city.HasNetworks;
    flags[3] = &city.Installed;
    flags[4] = &city.Flag5;
    flags[5] = &city.Flag6;
    for (int i = 0; i < kFlagCount; ++i) {
        const auto flag = parseFlag(line[i]);
        if (!flag) {
            reason = QStringLiteral("знак %1 не цифра").arg(i + 1);
            return std::nullopt;
        }
        *flags[i] = *flag;
    }
    QDate* dates[] = {&city.DataDate, &city.Date2, &city.Date3};
    for (int i = 0; i < 3; ++i) {
        // pos is 6, 14 or 22, and the reason gives 1-based positions, so a bad first date reports
        // signs 7–14.
        const int pos = kFlagCount + 8 * i;
        const auto date = parseDate(line, pos);
        if (!date) {
            reason = QStringLiteral("в знаках %1–%2 нет верной даты").arg(pos + 1).arg(pos + 8);
            return std::nullopt;
        }
        *dates[i] = *date;
    }
    const QStringView rest = line.mid(kNameStart);
    // Without a '*' the whole rest is the parent and the name stays empty; with one, the split is
    // at the first '*', so the parent part may hold further stars.
    const qsizetype star = rest.indexOf(QLatin1Char('*'));
    if (star < 0) {
        city.Parent = rest.toString();
    } else {
        city.Name = rest.left(star).toString();
        city.Parent = rest.mid(star + 1).toString();
    }
    // The name becomes the base name of the module's files: it must not lead anywhere else. An
    // empty name is a record the list format allows; it names no files and is never opened.
    if (const QString fault = city.Name.isEmpty() ? QString() : FileNames::fault(city.Name);
        !fault.isEmpty()) {
        reason =
            QStringLiteral("имя модуля «%1» не годится для имени файла: %2").arg(shown(city.Name), fault);
        return std::nullopt;
    }
    if (hasControl(city.Parent)) {
        reason = QStringLiteral("в имени «%1» после «*» есть управляющий знак").arg(shown(city.Parent));
        return std::nullopt;
    }
    return city;
}

QString formatDate(const QDate& date) {
    // The year keeps four digits: a shorter one would shift every later field of the line.
    return QStringLiteral("%1%2%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QChar flagChar(bool v) {
    return v ? QLatin1Char('1') : QLatin1Char('0');
}

} // namespace

int GetCityState(const TCity& City, const QDateTime& now) {
    if (!City.Installed) {
        return kCityStateNotInstalled;
    }
    // Calendar days plus the fraction of today, as a date-time difference without time zones.
    const double age =
        double(City.DataDate.daysTo(now.date())) + now.time().msecsSinceStartOfDay() / 86400000.0;
    // Data 31 days old, checked at noon, gives an age of 31.5 and counts as old; checked at
    // midnight the age is exactly 31 and still counts as current.
    return age > 31 ? kCityStateOld : kCityStateCurrent;
}

TCityListText ReadCityListText(QStringView text) {
    const QStringList lines = TextLines::split(text);
    TCityListText read;
    // Reserves room for at most 256 records, even when the text has many more lines.
    read.Cities.reserve(std::size_t(std::min<qsizetype>(lines.size(), kMaxCityModules)));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const int number = int(i + 1);
        // Once 256 records are taken, every later line, blank or not, is skipped without parsing
        // and with OverLimit set, so its text is still kept.
        if (read.Cities.size() >= std::size_t(kMaxCityModules)) {
            read.Skipped.push_back(
                {number, QStringLiteral("в списке помещается не больше %1 модулей").arg(kMaxCityModules),
                 line, true});
            continue;
        }
        QString reason;
        // A blank or whitespace-only line is skipped before parsing, with its own reason.
        if (line.trimmed().isEmpty()) {
            read.Skipped.push_back({number, QStringLiteral("строка пустая"), line});
        } else if (auto city = parseLine(line, reason)) {
            read.Cities.push_back(std::move(*city));
        } else {
            read.Skipped.push_back({number, reason, line});
        }
    }
    return read;
}

std::optional<std::vector<TCity>> ParseCityList(QStringView text) {
    TCityListText read = ReadCityListText(text);
    // Any skip other than an over-limit one, a blank line included, makes the whole text
    // unreadable.
    const auto unread = [](const TCityListSkip& s) { return !s.OverLimit; };
    if (std::any_of(read.Skipped.begin(), read.Skipped.end(), unread)) {
        return std::nullopt;
    }
    return std::move(read.Cities);
}

QString FormatCityList(const std::vector<TCity>& cities, const QStringList& keptLines) {
    QString text;
    for (const TCity& c : cities) {
        text += flagChar(c.Remembered);
        text += flagChar(c.HasTransport);
        text += flagChar(c.HasNetworks);
        text += flagChar(c.Installed);
        text += flagChar(c.Flag5);
        text += flagChar(c.Flag6);
        text += formatDate(c.DataDate) + formatDate(c.Date2) + formatDate(c.Date3);
        // The star is always written, so a record read without one (empty name) is written as
        // "*parent", which reads back to the same record.
        text += c.Name + QLatin1Char('*') + c.Parent + QStringLiteral("\r\n");
    }
    // Kept lines follow the records in the order given, so skipped lines survive a rewrite.
    for (const QString& line : keptLines) {
        text += line + QStringLiteral("\r\n");
    }
    return text;
}

TCityFileResult ReadCityFile(const QString& path, const QString& phrase, std::vector<TCity>& cities,
                             std::vector<TCityListSkip>* skipped) {
    QFile file(path);
    // The size limit is checked before reading, so an oversized file is never loaded into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > AppSettings::kMaxModuleListSize) {
        return TCityFileResult::ReadError;
    }
    const QByteArray enciphered = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return TCityFileResult::ReadError;
    }
    // The bytes are deciphered with the phrase first and then decoded from Windows-1251; a wrong
    // phrase shows up only as unreadable lines.
    TCityListText read = ReadCityListText(Cp1251::decode(DataCipher::crypt(enciphered, phrase)));
    // Skipped lines are handed out before the format check, so a caller sees them on FormatError
    // too.
    if (skipped) {
        *skipped = read.Skipped;
    }
    // Lines, and not one of them a module: this is no list (a wrong phrase, a damaged file).
    if (read.Cities.empty() && !read.Skipped.empty()) {
        return TCityFileResult::FormatError;
    }
    // cities is replaced only on success; on either error it keeps its earlier contents.
    cities = std::move(read.Cities);
    return TCityFileResult::Ok;
}

bool WriteCityFile(const QString& path, const QString& phrase, const std::vector<TCity>& cities,
                   QString* errorText, const QStringList& keptLines) {
    // This reverses ReadCityFile: format, encode as Windows-1251, encipher with the same phrase,
    // then write atomically.
    const QByteArray data = DataCipher::crypt(Cp1251::encode(FormatCityList(cities, keptLines)), phrase);
    return writeFileAtomically(path, data, errorText);
}

QStringList CityListNotes(const QString& fileName, TCityFileResult result,
                          const std::vector<TCityListSkip>& skipped) {
    const QString file = QDir::toNativeSeparators(fileName);
    if (result == TCityFileResult::FormatError) {
        return {QStringLiteral("Файл %1 повреждён: ни одна его строка не прочитана.").arg(file)};
    }
    // A window of notices helps nobody: the first few lines, then how many more.
    constexpr std::size_t kShown = 5;
    // Eight skipped lines, for example, give five line notes and then "Пропущено ещё строк: 3.";
    // an Ok read with no skips gives an empty list.
    QStringList notes;
    for (std::size_t i = 0; i < skipped.size() && i < kShown; ++i) {
        notes << QStringLiteral("Строка %1 файла %2 пропущена: %3.")
                     .arg(skipped[i].Line)
                     .arg(file, skipped[i].Reason);
    }
    if (skipped.size() > kShown) {
        notes << QStringLiteral("Пропущено ещё строк: %1.").arg(skipped.size() - kShown);
    }
    return notes;
}
