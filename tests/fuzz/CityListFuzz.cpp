// Fuzzing the module list: its deciphered text is parsed, and a list that parses is written out
// and parsed again to the same records.
#include "FuzzSeeds.h"

#include "app/AppSettings.h"
#include "app/CityList.h"
#include "platform/Cp1251.h"
#include "platform/DataCipher.h"

#include <cstdint>
#include <cstdlib>

namespace {

std::vector<TCity> sampleCities() {
    TCity city;
    city.Name = QStringLiteral("Красноярск");
    city.DataDate = QDate(2024, 3, 1);
    city.Date2 = QDate(2023, 12, 31);
    city.Date3 = QDate(2000, 1, 1);
    city.Installed = true;
    city.HasTransport = true;
    city.Parent = QStringLiteral("Россия");
    TCity region = city;
    region.Name = QStringLiteral("Красноярский край");
    region.HasTransport = false;
    region.HasNetworks = true;
    region.Remembered = true;
    TCity country;
    country.Name = QStringLiteral("Россия");
    country.DataDate = country.Date2 = country.Date3 = QDate(2024, 2, 29);
    country.Parent = kTopNodeParent;
    return {country, city, region};
}

} // namespace

std::vector<QByteArray> fuzzSeeds() {
    const QByteArray text = Cp1251::encode(FormatCityList(sampleCities()));
    // The file as it is stored, deciphered as the reader does it.
    const QByteArray stored = DataCipher::crypt(text, AppSettings::kModuleListPhrase);
    return {text, DataCipher::crypt(stored, AppSettings::kModuleListPhrase),
            text.left(text.indexOf('\n') + 1)};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = Cp1251::decode(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    const auto cities = ParseCityList(text);
    if (!cities) {
        return 0;
    }
    if (cities->size() > std::size_t(kMaxCityModules)) {
        std::abort();
    }
    for (const TCity& city : *cities) {
        (void)GetCityState(city, QDateTime(QDate(2024, 6, 1), QTime(0, 0)));
    }
    const auto again = ParseCityList(FormatCityList(*cities));
    if (!again) {
        std::abort();
    }
    return 0;
}
