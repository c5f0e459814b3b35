// A large catalogue for the benchmarks: 50,000 firms with names of Russian syllables, addresses on
// a grid of streets and houses, phones, web addresses, marked and prioritised firms, a few
// banners and own descriptions, and the map houses of the first streets.
#pragma once

#include "app/ModuleSchema.h"
#include "map/PlentorCore.h"
#include "platform/SqlConnection.h"
#include "platform/SqlQuery.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <memory>

namespace CatalogBench {

// Counts for the generated catalogue: 50,000 firms whose addresses fall on 400 streets of 60
// houses, so there are at most 24,000 distinct street and house pairs.
inline constexpr int kFirms = 50000;
inline constexpr int kStreets = 400;
inline constexpr int kHousesPerStreet = 60;

// Maps a street index to a name the same way each time, so the catalogue's streets and the houses
// of fillMap share the same spelling. Twelve base names repeat with a growing number: i = 0 gives
// "МИРА 1-Я", i = 12 gives "МИРА 2-Я", and i = 13 gives "ЛЕНИНА 2-Я".
inline QString streetName(int i) {
    static const QStringList first =
        QString::fromUtf8("МИРА ЛЕНИНА КАРЛА СВОБОДЫ ЛЕСНАЯ САДОВАЯ ПОБЕДЫ ГОРЬКОГО "
                          "ПУШКИНА СОВЕТСКАЯ ЗЕЛЁНАЯ КИРОВА")
            .split(u' ');
    return first[i % first.size()] + QStringLiteral(" %1-Я").arg(i / first.size() + 1);
}

// Builds a kind word, a space and two to five syllables (bounded's upper bound is exclusive), then
// capitalises the first syllable's letter. One name in ten gets a long tail, so some names are
// much longer than the rest.
inline QString firmName(QRandomGenerator& random) {
    static const QStringList syllables =
        QString::fromUtf8(
            "ав ро ма шка ен ис ей си бир ко лос тех но строй торг сер вис мед ал фа ос тро ве га "
            "ан ти ка ре мо нт ла да ни ва ур ал по ли мер пласт кр ас дом")
            .split(u' ');
    static const QStringList kinds =
        QString::fromUtf8("ООО ЗАО Магазин Салон Кафе Агентство Студия Центр Аптека Банк Ателье").split(u' ');
    QString name = kinds[random.bounded(int(kinds.size()))] + u' ';
    const int n = random.bounded(2, 6);
    for (int s = 0; s < n; ++s) {
        name += syllables[random.bounded(int(syllables.size()))];
    }
    // No kind word contains a space, so the first space always comes right after the kind and the
    // next character is the first syllable's letter.
    name[name.indexOf(u' ') + 1] = name[name.indexOf(u' ') + 1].toUpper();
    if (random.bounded(10) == 0) {
        name += QStringLiteral(" и партнёры по торговле строительными материалами");
    }
    return name;
}

// Aborts the process through qFatal on any failed statement, so a broken schema stops the
// benchmark before any timing starts.
inline void run(SqlConnection& c, const QString& sql) {
    SqlQuery q(c);
    q.setSql(sql);
    if (!q.execSql()) {
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.errorString()));
    }
}

// Builds a two-file module (catalogue .dat and user .udb) inside a temporary directory, which is
// removed when the Module is destroyed.
class Module {
public:
    Module() {
        QDir().mkpath(dir_.path() + "/DataA");
        path_ = dir_.path() + "/DataA/Город";
        QString error;
        if (!ModuleSchema::CreateDatabase(path_ + ".dat", ModuleSchema::CatalogueDdl(), {}, error) ||
            !ModuleSchema::CreateDatabase(path_ + ".udb", ModuleSchema::UserDdl(), {}, error)) {
            qFatal("%s", qPrintable(error));
        }
        QImage banner(120, 40, QImage::Format_RGB32);
        banner.fill(QColor(0x30, 0x70, 0xb0));
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        banner.save(&png, "PNG");

        SqlConnection c;
        c.setConnectionString("Data Source=" + path_ + ".dat");
        c.open();
        c.database().transaction();
        // The fixed seed gives the same catalogue on each run. Every bounded() call below consumes
        // numbers, so adding or reordering one changes all the firms after it.
        QRandomGenerator random(17);
        QSqlQuery firm(c.database());
        firm.prepare(
            "INSERT INTO baseFirm (IDF, Name, DopInfo, Http, \"E-mail\", Vvsp, Baner, Page, prioritet, "
            "MyOpis, Keywords) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        QSqlQuery address(c.database());
        address.prepare(
            "INSERT INTO baseAdress (IDF, Ulica, Dom, Office, Phone, Faks) VALUES (?, ?, ?, ?, ?, ?)");
        // Each firm is posted as one row and then given one or two address rows (bounded(1, 3)).
        // Phones are 2000000 plus up to 7,999,999, so always seven digits.
        for (int id = 1; id <= kFirms; ++id) {
            firm.addBindValue(id);
            firm.addBindValue(firmName(random));
            firm.addBindValue(random.bounded(3) == 0 ? QStringLiteral("Работаем без выходных") : QString());
            firm.addBindValue(random.bounded(4) == 0 ? QStringLiteral("www.firm%1.ru").arg(id) : QString());
            firm.addBindValue(random.bounded(4) == 0 ? QStringLiteral("info@firm%1.ru").arg(id) : QString());
            // About one firm in 50 gets Vvsp, one in 200 a PNG banner, one in 20 a 20,000-byte
            // Page, one in 30 a priority from 1 to 4, and one in 100 its own description.
            firm.addBindValue(random.bounded(50) == 0 ? 1 : 0);
            firm.addBindValue(random.bounded(200) == 0 ? QVariant(png.data()) : QVariant(QByteArray()));
            firm.addBindValue(random.bounded(20) == 0 ? QVariant(QByteArray(20000, 'p'))
                                                      : QVariant(QByteArray()));
            firm.addBindValue(random.bounded(30) == 0 ? random.bounded(1, 5) : 0);
            firm.addBindValue(random.bounded(100) == 0 ? QStringLiteral("boo") : QString());
            firm.addBindValue(QStringLiteral("товары услуги"));
            firm.exec();
            for (int a = random.bounded(1, 3); a > 0; --a) {
                address.addBindValue(id);
                address.addBindValue(streetName(random.bounded(kStreets)));
                address.addBindValue(QString::number(random.bounded(1, kHousesPerStreet + 1)));
                address.addBindValue(QStringLiteral("оф. %1").arg(random.bounded(1, 300)));
                address.addBindValue(QString::number(2000000 + random.bounded(8000000)));
                address.addBindValue(
                    random.bounded(3) == 0 ? QString::number(2000000 + random.bounded(8000000)) : QString());
                address.exec();
            }
        }
        for (int s = 0; s < kStreets; ++s) {
            // The street dictionary holds exactly the 400 names that the addresses draw from.
            run(c, "INSERT INTO baseUlica (Ulica) VALUES ('" + streetName(s) + "')");
        }
        for (int v = 1; v <= 300; ++v) {
            run(c,
                QStringLiteral("INSERT INTO baseV (IDV, Vid, Parent, Level) VALUES (%1, 'Рубрика %1', 0, 1)")
                    .arg(v));
        }
        // Each firm falls into rubric id % 300 + 1: firm 1 goes to rubric 2, firm 299 to rubric
        // 300, and firm 300 to rubric 1.
        for (int id = 1; id <= kFirms; ++id) {
            run(c, QStringLiteral("INSERT INTO baseFv (IDF, IDV, Level) VALUES (%1, %2, 1)")
                       .arg(id)
                       .arg(id % 300 + 1));
        }
        c.database().commit();

        SqlConnection u;
        u.setConnectionString("Data Source=" + path_ + ".udb");
        u.open();
        u.database().transaction();
        // Notes go to every 100th firm, which makes 500 rows in the user database.
        for (int id = 100; id <= kFirms; id += 100) {
            run(u, QStringLiteral("INSERT INTO baseOpis (IDF, MyOpis) VALUES (%1, 'Заметка')").arg(id));
        }
        u.database().commit();
    }

    // The path has no extension. The two database files sit beside it as .dat and .udb.
    QString Path() const { return path_; }
    QString ProgramDir() const { return dir_.path() + u'/'; }

    // Houses of the first streets, as the map holds them.
    static void fillMap(TPlentorCore& map, int streets) {
        map.SetInstrument(iPolygon);
        for (int s = 0; s < streets; ++s) {
            for (int h = 1; h <= kHousesPerStreet; ++h) {
                const float x = float(h * 60);
                const float y = float(s * 80);
                map.AppendObject();
                map.CurrentObject.Kind = 17;
                map.SetPixel(0, x, y);
                map.SetPixel(1, x + 40, y);
                map.SetPixel(2, x + 40, y + 40);
                map.SetPixel(3, x, y + 40);
                map.CurrentAddress =
                    TAdres{QString(), streetName(s), QString::number(h), QString(), QString()};
                map.PostObject();
            }
        }
    }

private:
    QTemporaryDir dir_;
    QString path_;
};

} // namespace CatalogBench
