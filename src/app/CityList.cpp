// Module list records, their line format and the list file.
#include "app/CityList.h"

#include "platform/Cp1251.h"
#include "platform/DataCipher.h"
#include "platform/TextLines.h"

#include "app/AppSettings.h"

#include <QFile>
#include <QSaveFile>

namespace {

constexpr int kFlagCount = 6;
constexpr int kNameStart = 30; // 0-based position after the flags and three dates

std::optional<bool> parseFlag(QChar c) {
    if (!c.isDigit() || c.unicode() > 0x7F) {
        return std::nullopt;
    }
    return c != QLatin1Char('0');
}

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
    if (line.size() < pos + 8) {
        return std::nullopt;
    }
    const auto y = parseNumber(line.mid(pos, 4));
    const auto m = parseNumber(line.mid(pos + 4, 2));
    const auto d = parseNumber(line.mid(pos + 6, 2));
    if (!y || !m || !d || *y < 1) {
        return std::nullopt;
    }
    const QDate date(*y, *m, *d);
    if (!date.isValid()) {
        return std::nullopt;
    }
    return date;
}

std::optional<TCity> parseLine(QStringView line) {
    if (line.size() < kFlagCount) {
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
            return std::nullopt;
        }
        *flags[i] = *flag;
    }
    const auto d1 = parseDate(line, 6);
    const auto d2 = parseDate(line, 14);
    const auto d3 = parseDate(line, 22);
    if (!d1 || !d2 || !d3) {
        return std::nullopt;
    }
    city.DataDate = *d1;
    city.Date2 = *d2;
    city.Date3 = *d3;
    const QStringView rest = line.mid(kNameStart);
    const qsizetype star = rest.indexOf(QLatin1Char('*'));
    if (star < 0) {
        city.Parent = rest.toString();
    } else {
        city.Name = rest.left(star).toString();
        city.Parent = rest.mid(star + 1).toString();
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
    return age > 31 ? kCityStateOld : kCityStateCurrent;
}

std::optional<std::vector<TCity>> ParseCityList(QStringView text) {
    const QStringList lines = TextLines::split(text);
    std::vector<TCity> cities;
    const qsizetype count = std::min<qsizetype>(lines.size(), kMaxCityModules);
    cities.reserve(std::size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        auto city = parseLine(lines[i]);
        if (!city) {
            return std::nullopt;
        }
        cities.push_back(std::move(*city));
    }
    return cities;
}

QString FormatCityList(const std::vector<TCity>& cities) {
    QString text;
    for (const TCity& c : cities) {
        text += flagChar(c.Remembered);
        text += flagChar(c.HasTransport);
        text += flagChar(c.HasNetworks);
        text += flagChar(c.Installed);
        text += flagChar(c.Flag5);
        text += flagChar(c.Flag6);
        text += formatDate(c.DataDate) + formatDate(c.Date2) + formatDate(c.Date3);
        text += c.Name + QLatin1Char('*') + c.Parent + QStringLiteral("\r\n");
    }
    return text;
}

TCityFileResult ReadCityFile(const QString& path, const QString& phrase, std::vector<TCity>& cities) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > AppSettings::kMaxModuleListSize) {
        return TCityFileResult::ReadError;
    }
    const QByteArray enciphered = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        return TCityFileResult::ReadError;
    }
    auto parsed = ParseCityList(Cp1251::decode(DataCipher::crypt(enciphered, phrase)));
    if (!parsed) {
        return TCityFileResult::FormatError;
    }
    cities = std::move(*parsed);
    return TCityFileResult::Ok;
}

bool WriteCityFile(const QString& path, const QString& phrase, const std::vector<TCity>& cities,
                   QString* errorText) {
    QSaveFile file(path);
    const QByteArray data = DataCipher::crypt(Cp1251::encode(FormatCityList(cities)), phrase);
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
    if (!ok && errorText) {
        *errorText = file.errorString();
    }
    return ok;
}
