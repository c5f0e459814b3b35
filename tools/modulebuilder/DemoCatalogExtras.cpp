// Banners, tips and the business notebook of a demo catalogue: theatres and performances,
// events, holidays, name days and seminars with dates around the given day.
#include "DemoCatalogParts.h"

#include "DemoPictures.h"
#include "DemoWords.h"

#include <QColor>

namespace Demo::CatalogParts {

void planBanners(Catalogue& data, const Options& options, Random& random) {
    static const QColor colours[] = {QColor(180, 30, 40), QColor(20, 80, 160), QColor(20, 130, 60),
                                     QColor(200, 120, 10), QColor(110, 40, 150)};
    // The index wraps around the firm count, so any k gives a firm as long as there is one; the
    // lambda returns null only when there are no firms. With 400 firms, k = 29 gives the thirtieth
    // firm.
    auto firmAt = [&](int k) -> const Firm* {
        return data.Firms.empty() ? nullptr : &data.Firms[size_t(k) % data.Firms.size()];
    };
    // Five start banners: the load screen shows four of them.
    for (int k = 0; k < 5; ++k) {
        // The indices 1, 8, 15, 22 and 29 give five different firms when there are at least
        // thirty; without firms the city's name is the title.
        const Firm* firm = firmAt(k * 7 + 1);
        const QString title = firm ? firm->Name : options.CityName;
        IdPicture b;
        b.Id = k + 1;
        b.Picture = Pictures::gif(
            Pictures::banner(title, QString::fromUtf8("Справочник «Квелто»"), colours[k], 180, 90));
        b.Page = Pictures::page(title,
                                {QString::fromUtf8("Рекламная страница"), firm ? firm->Keywords : QString()});
        data.StartBanners.push_back(b);
    }
    // firmAt(k) only tests that there is any firm, so without firms there are no main banners;
    // otherwise the firms at indices 3 and 14 (modulo the count) are used.
    for (int k = 0; k < 2 && firmAt(k); ++k) {
        const Firm* firm = firmAt(k * 11 + 3);
        data.MainBanners.push_back(
            {firm->Id,
             Pictures::gif(Pictures::banner(firm->Name, firm->Keywords, colours[k + 1], 468, 60)),
             {}});
    }
    // Six list banners use the firms at indices 5, 18, 31, 44, 57 and 70 (modulo the count); the
    // colours wrap because there are only five.
    for (int k = 0; k < 6 && firmAt(k); ++k) {
        const Firm* firm = firmAt(k * 13 + 5);
        data.BannerGifs.push_back(
            {firm->Id,
             Pictures::gif(Pictures::banner(firm->Name, firm->Keywords, colours[k % 5], 200, 60)),
             {}});
    }
    // The two notebook pictures show the first two theatres, in the third and fourth colours.
    for (int k = 0; k < 2; ++k) {
        data.NotebookGifs.push_back(
            {k + 1,
             Pictures::gif(Pictures::banner(Words::theatres()[k], QString::fromUtf8("Афиша недели"),
                                            colours[k + 2], 150, 100)),
             {}});
    }
    (void)random;
}

// Ids start at 1 in tip order, and TipTexts follows the same order, so the text of tip id sits at
// index id - 1.
void planTips(Catalogue& data) {
    int id = 0;
    for (const Words::Tip& tip : Words::tips()) {
        data.Tips.push_back({++id, tip.Title});
        data.TipTexts << tip.Text;
    }
}

namespace {

// An event from its first day, lasting up to two weeks.
Event plannedEvent(const QString& name, const QDate& in, Random& random) {
    // The last day falls from zero to fourteen days after the first.
    Event e;
    e.Name = name;
    e.DateIn = in;
    e.DateOut = e.DateIn.addDays(random.range(0, 14));
    e.Place = random.pick(Words::eventPlaces());
    e.About = QString::fromUtf8("Вход свободный. Приглашаются жители и гости города.");
    // The contact is one number with the area code in front.
    e.Contact = QStringLiteral("(391)") + telephone(random, 1);
    return e;
}

// Each seminar name gives exactly one seminar, with a random place and leader.
void planSeminars(Catalogue& data, Random& random) {
    for (const QString& name : Words::seminarNames()) {
        data.Seminars.push_back({name, random.pick(Words::eventPlaces()),
                                 QString::fromUtf8("Ведущий: ") + random.pick(Words::surnames()) +
                                     QString::fromUtf8(". Запись по телефону (391)") + telephone(random, 1)});
    }
}

// The notebook of the large city, for measurements: 40 theatres of 200 performances each, 1,000
// events, 400 holidays and a year of name days.
void planLargeNotebook(Catalogue& data, const Options& options, Random& random) {
    // Here performances are spread over 200 days and events over a year, for volume rather than
    // realism.
    const QDate today = options.Today;
    const QStringList& theatres = Words::theatres();
    const QStringList& plays = Words::performances();
    static const QTime times[] = {QTime(19, 0), QTime(18, 30), QTime(11, 0), QTime(12, 0), QTime(0, 0)};
    for (int t = 0; t < 40; ++t) {
        // Beyond the theatre list, names repeat with a stage number: with 10 theatres, t = 23
        // gives theatre 3's name with " (сцена 3)", since 23 % 10 = 3 and 23 / 10 + 1 = 3.
        const QString name =
            theatres[t % theatres.size()] +
            (t < theatres.size() ? QString() : QStringLiteral(" (сцена %1)").arg(t / theatres.size() + 1));
        data.Theatres.push_back({t + 1, name});
        for (int k = 0; k < 200; ++k) {
            Performance p;
            p.Theatre = t + 1;
            p.Name = random.pick(plays);
            // Dates fall from 30 days before today to 170 days after.
            p.Date = today.addDays(random.range(-30, 170));
            p.Time = random.pick(times);
            p.Note = random.chance(0.3) ? QString::fromUtf8("Премьера") : QString();
            data.Performances.push_back(p);
        }
    }
    const QStringList& events = Words::eventNames();
    for (int k = 0; k < 1000; ++k) {
        const QDate in = today.addDays(random.range(-60, 300));
        // Names repeat with a pass number: with 50 names, k = 120 gives the twenty-first name with
        // " 3".
        data.Events.push_back(plannedEvent(
            events[k % events.size()] + QStringLiteral(" %1").arg(k / events.size() + 1), in, random));
    }
    const auto& holidays = Words::holidays();
    for (int k = 0; k < 400; ++k) {
        const Words::Holiday& h = holidays[size_t(k) % holidays.size()];
        // The holidays are taken in turn, and each full pass moves on a year from ten years back;
        // with 20 holidays the 400 entries cover 20 years, from today's year - 10 to + 9.
        const int year = today.year() - 10 + k / int(holidays.size());
        data.Holidays.push_back({QDate(year, h.month, h.day), h.name});
    }
    const QStringList& names = Words::firstNames();
    // One entry per day, from 100 days back to 264 ahead; the two names may be the same.
    for (int day = 0; day < 365; ++day) {
        data.NameDays.push_back(
            {today.addDays(day - 100), random.pick(names) + QStringLiteral(", ") + random.pick(names)});
    }
}

} // namespace

// The large notebook replaces everything below except the seminars, which both branches add last.
void planNotebook(Catalogue& data, const Options& options, Random& random) {
    if (options.Large) {
        planLargeNotebook(data, options, random);
        planSeminars(data, random);
        return;
    }
    const QDate today = options.Today;
    const QStringList& theatres = Words::theatres();
    for (int t = 0; t < theatres.size(); ++t) {
        data.Theatres.push_back({t + 1, theatres[t]});
    }
    const QStringList& plays = Words::performances();
    // For 53 days, from a week back to 45 days ahead, each theatre plays with chance 0.35.
    for (int day = -7; day <= 45; ++day) {
        for (int t = 0; t < theatres.size(); ++t) {
            if (!random.chance(0.35)) {
                continue;
            }
            Performance p;
            p.Theatre = t + 1;
            p.Name = random.pick(plays);
            p.Date = today.addDays(day);
            static const QTime times[] = {QTime(19, 0), QTime(18, 30), QTime(11, 0), QTime(12, 0),
                                          QTime(0, 0)};
            p.Time = random.pick(times);
            // A midnight start means an unknown time, so such a performance gets the box-office
            // note and never "Премьера".
            p.Note = p.Time == QTime(0, 0) ? QString::fromUtf8("Время начала уточняйте в кассе театра")
                     : random.chance(0.3) ? QString::fromUtf8("Премьера")
                                          : QString();
            data.Performances.push_back(p);
        }
    }
    const QStringList& events = Words::eventNames();
    for (int k = 0; k < events.size(); ++k) {
        const QDate in = today.addDays(random.range(-20, 30));
        data.Events.push_back(plannedEvent(events[k], in, random));
    }
    // Every holiday is repeated for the previous, the current and the next year.
    for (int year = today.year() - 1; year <= today.year() + 1; ++year) {
        for (const Words::Holiday& h : Words::holidays()) {
            data.Holidays.push_back({QDate(year, h.month, h.day), h.name});
        }
    }
    const QStringList& names = Words::firstNames();
    for (int day = -30; day <= 60; ++day) {
        QStringList who;
        // Two to four picks are made, and repeats are dropped, so a day can list fewer names.
        const int count = random.range(2, 4);
        for (int k = 0; k < count; ++k) {
            const QString& n = random.pick(names);
            if (!who.contains(n)) {
                who << n;
            }
        }
        data.NameDays.push_back({today.addDays(day), who.join(QStringLiteral(", "))});
    }
    planSeminars(data, random);
}

} // namespace Demo::CatalogParts
