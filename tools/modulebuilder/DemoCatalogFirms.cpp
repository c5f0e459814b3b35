// Rubrics and firms of the demo catalogue: names, addresses at houses of the map, telephones,
// web and e-mail addresses, keywords, information, rubric memberships and places, synonyms, and
// the firms behind logos, court districts, new buildings and advertising sites.
#include "DemoCatalogParts.h"

#include "DemoPictures.h"
#include "DemoWords.h"

#include <QColor>

#include <algorithm>
#include <deque>
#include <map>
#include <set>

namespace Demo::CatalogParts {

// Rubrics are numbered breadth-first: all top rubrics get ids from 1, then their children level by
// level. A parent's id is set before its children are queued, and top rubrics get parent 0 and
// level 0.
void planRubrics(Catalogue& data) {
    struct Pending {
        const Words::RubricEntry* Entry;
        int Parent;
        int Level;
    };
    std::deque<Pending> queue;
    for (const Words::RubricEntry& top : Words::rubricTree()) {
        queue.push_back({&top, 0, 0});
    }
    while (!queue.empty()) {
        const Pending p = queue.front();
        queue.pop_front();
        Rubric r;
        r.Id = int(data.Rubrics.size()) + 1;
        r.Name = p.Entry->Name;
        r.Parent = p.Parent;
        r.Level = p.Level;
        r.Noun = p.Entry->Noun;
        r.Keywords = p.Entry->Keywords;
        // Only leaves are offered to ordinary firms by FirmPlanner.
        r.Leaf = p.Entry->Children.empty();
        data.Rubrics.push_back(r);
        for (const Words::RubricEntry& child : p.Entry->Children) {
            queue.push_back({&child, r.Id, p.Level + 1});
        }
    }
}

// The first rubric with exactly this name, or null.
const Rubric* rubricNamed(const Catalogue& data, const QString& name) {
    for (const Rubric& r : data.Rubrics) {
        if (r.Name == name) {
            return &r;
        }
    }
    return nullptr;
}

// The numbers are joined with commas and no space; addressAt relies on the comma to take the first
// one.
QString telephone(Random& random, int count) {
    QStringList numbers;
    for (int k = 0; k < count; ++k) {
        numbers << QString::number(random.range(2, 2)) + QString::number(random.range(100000, 999999));
    }
    return numbers.join(u',');
}

// Attaching a rubric that the firm already has changes nothing.
void attachRubric(Firm& firm, const Rubric& rubric) {
    if (std::find(firm.Rubrics.begin(), firm.Rubrics.end(), rubric.Id) == firm.Rubrics.end()) {
        firm.Rubrics.push_back(rubric.Id);
    }
}

namespace {

// Schools, clinics, hospitals, post offices and courts are numbered by their per-rubric serial.
// Other firms roll: below 0.55 the noun and brand, below 0.85 a legal form and brand, otherwise
// the noun, brand and legal form.
QString nameFor(const Rubric& rubric, const QString& brand, int serial, Random& random) {
    const QString quoted = QString::fromUtf8("«") + brand + QString::fromUtf8("»");
    const QString& n = rubric.Noun;
    if (n == QString::fromUtf8("Школа") || n == QString::fromUtf8("Поликлиника") ||
        n == QString::fromUtf8("Больница") || n == QString::fromUtf8("Отделение связи")) {
        return n + QString::fromUtf8(" № ") + QString::number(serial);
    }
    if (n == QString::fromUtf8("Детский сад")) {
        return n + QString::fromUtf8(" № ") + QString::number(serial) + u' ' + quoted;
    }
    if (n == QString::fromUtf8("Суд")) {
        return QString::fromUtf8("Судебный участок № ") + QString::number(serial);
    }
    const double roll = random.unit();
    if (roll < 0.55) {
        return n + u' ' + quoted;
    }
    if (roll < 0.85) {
        return random.pick(Words::legalForms()) + u' ' + quoted;
    }
    return n + u' ' + quoted + QStringLiteral(", ") + random.pick(Words::legalForms());
}

// A surname, in one case in three with "а" added, followed by two initials, cut to 20 characters.
QString head(Random& random) {
    const QString& first = random.pick(Words::initials());
    const QString& second = random.pick(Words::initials());
    QString surname = random.pick(Words::surnames());
    if (random.chance(0.35)) {
        surname += QString::fromUtf8("а");
    }
    return (surname + u' ' + first + second).left(20);
}

} // namespace

namespace {

// The additional information: opening hours for public offices, a few sentences about the
// goods and services for the others, or nothing.
QString infoFor(const Rubric& rubric, Random& random) {
    // Public offices always get the same opening hours, and no random draw is made for them.
    static const QStringList publicNouns = QString::fromUtf8("Суд|Школа|Детский сад|Поликлиника|Больница|"
                                                             "Администрация|Отделение связи|Вуз|Университет")
                                               .split(u'|');
    if (publicNouns.contains(rubric.Noun)) {
        return QString::fromUtf8("Прием граждан: понедельник - пятница с 9 до 18 часов, перерыв с 13 до 14.");
    }
    // Otherwise 35 % of firms get no information.
    if (!random.chance(0.65)) {
        return {};
    }
    QStringList sentences;
    const int count = random.range(1, 3);
    for (int k = 0; k < count; ++k) {
        QString s = random.pick(Words::infoSentences());
        // A sentence with a placeholder takes one of the rubric's keywords.
        if (s.contains(QStringLiteral("%1"))) {
            s = s.arg(random.pick(rubric.Keywords));
        }
        // Repeated sentences are dropped, so a firm gets one to three sentences.
        if (!sentences.contains(s)) {
            sentences << s;
        }
    }
    return sentences.join(u' ');
}

// Web and e-mail addresses (some of them several, some behind the redirect), the head and an
// alias that the synonym search finds.
void addContacts(Firm& firm, const QString& brand, Random& random) {
    // The firm id makes the slug unique even when brands repeat.
    const QString slug = Words::latin(brand) + u'-' + QString::number(firm.Id);
    if (random.chance(0.4)) {
        // One web address in ten gets a leading "*".
        firm.Http = (random.chance(0.1) ? QStringLiteral("*www.") : QStringLiteral("www.")) + slug +
                    QStringLiteral(".example");
    }
    if (random.chance(0.5)) {
        firm.Email = QStringLiteral("info@") + slug + QStringLiteral(".example");
        if (random.chance(0.08)) {
            // A second e-mail address is appended after a "*".
            firm.Email += QStringLiteral("*sale@") + slug + QStringLiteral(".example");
        }
    }
    if (random.chance(0.5)) {
        firm.Rukovoditel = head(random);
    }
    if (random.chance(0.1)) {
        firm.Alias = Words::latin(brand);
        firm.Alias[0] = firm.Alias[0].toUpper();
    }
}

} // namespace

// Keywords are three to six of the rubric's keywords in shuffled order, or all of them when the
// rubric has fewer.
Firm makeFirm(int id, const Rubric& rubric, int serial, const Options& options, Random& random) {
    Firm firm;
    firm.Id = id;
    const QString brand = random.pick(Words::brandWords());
    firm.Name = nameFor(rubric, brand, serial, random);
    attachRubric(firm, rubric);
    QStringList words = rubric.Keywords;
    random.shuffle(words);
    firm.Keywords =
        words.mid(0, std::min<int>(int(words.size()), random.range(3, 6))).join(QStringLiteral(", "));
    firm.DopInfo = infoFor(rubric, random);
    addContacts(firm, brand, random);
    firm.Start = random.chance(0.015);
    firm.Vvsp = random.chance(0.03);
    firm.SpecFirm = rubric.Name == QString::fromUtf8("Больницы") ||
                    rubric.Name == QString::fromUtf8("Администрация") ||
                    (rubric.Name == QString::fromUtf8("Поликлиники") && random.chance(0.5));
    firm.Prioritet = random.chance(0.05) ? random.range(1, 5) : 0;
    // The date falls up to 400 days before today, at midnight.
    firm.Date = QDateTime(options.Today.addDays(-random.range(0, 400)), QTime(0, 0));
    if (random.chance(0.08)) {
        // A firm page and Chmbool are always set together.
        firm.Page = Pictures::page(firm.Name, {firm.Keywords, firm.DopInfo});
        firm.Chmbool = true;
    }
    return firm;
}

// With second set, the house's second street and number are used.
FirmAddress addressAt(const House& house, bool second, Random& random) {
    FirmAddress a;
    a.House = house.Id;
    a.Ulica = second ? house.Street1 : house.Street;
    a.Dom = second ? house.Number1 : house.Number;
    const double roll = random.unit();
    // 35 % of addresses get an office, 15 % a floor and the rest neither.
    if (roll < 0.35) {
        a.Office = random.pick(Words::officeWords()) + u' ' + QString::number(random.range(1, 420));
    } else if (roll < 0.5) {
        // The floor lies between 1 and the house's floor count, with a count below 1 treated as 1.
        a.Office = QString::fromUtf8("этаж ") + QString::number(random.range(1, std::max(1, house.Floors)));
    }
    a.Phone = telephone(random, random.chance(0.3) ? 2 : 1);
    if (random.chance(0.1)) {
        // In 10 % of cases only the first number is kept, with the area code; otherwise, in 3 %,
        // the first number gets "=>" and a further number.
        a.Phone = QStringLiteral("(391)") + a.Phone.section(u',', 0, 0);
    } else if (random.chance(0.03)) {
        a.Phone = a.Phone.section(u',', 0, 0) + QStringLiteral("=>") + telephone(random, 1);
    }
    if (random.chance(0.3)) {
        a.Faks = telephone(random, 1);
    }
    static const char* const details[] = {"вход со двора",   "цокольный этаж",
                                          "круглосуточно",   "вход с торца здания",
                                          "обед с 13 до 14", "суббота, воскресенье - выходной"};
    if (random.chance(0.2)) {
        a.DopSved = QString::fromUtf8(random.pick(details));
    }
    return a;
}

namespace {

// The text between the first guillemets, or the whole name when there are none, as with "Судебный
// участок № 3".
QString brandOf(const QString& name) {
    const int open = int(name.indexOf(QString::fromUtf8("«")));
    const int close = int(name.indexOf(QString::fromUtf8("»")));
    return open >= 0 && close > open ? name.mid(open + 1, close - open - 1) : name;
}

// Six colours repeat by index.
QColor colourOf(int k) {
    static const QColor colours[] = {QColor(200, 40, 40),  QColor(30, 90, 180),  QColor(30, 140, 70),
                                     QColor(230, 140, 20), QColor(120, 50, 160), QColor(20, 140, 160)};
    return colours[k % 6];
}

} // namespace

namespace {

// The city's firms, added group by group at houses of the map.
class FirmPlanner {
public:
    // Courts and new buildings are left out of the leaves, so those firms come only from courts()
    // and newBuildings(). Building-site houses take no random addresses, and commercial houses
    // form a subset of the others.
    FirmPlanner(Catalogue& data, Plan& city, const Options& options, Random& random)
        : data_(data)
        , city_(city)
        , options_(options)
        , random_(random) {
        for (const Rubric& r : data.Rubrics) {
            if (r.Leaf && r.Name != QString::fromUtf8(Words::kCourtsRubric) &&
                r.Name != QString::fromUtf8(Words::kNewBuildingsRubric)) {
                leaves_.push_back(&r);
            }
        }
        for (size_t h = 0; h < city.Houses.size(); ++h) {
            if (city.Houses[h].Kind != Kind::BuildingSite) {
                any_.push_back(int(h));
                if (city.Houses[h].Commercial) {
                    commercial_.push_back(int(h));
                }
            }
        }
    }

    // Ids follow the order of addition, so the firm with id n is data_.Firms[n - 1], which
    // extras() and planPlaces rely on. Serials count from 1 separately for each rubric.
    Firm& newFirm(const Rubric& r) {
        data_.Firms.push_back(makeFirm(int(data_.Firms.size()) + 1, r, ++serials_[r.Id], options_, random_));
        return data_.Firms.back();
    }
    const Rubric& anyLeaf() { return *random_.pick(leaves_); }

    // Addresses at different houses, most of them commercial ones.
    void addAddresses(Firm& firm, int count) {
        // Houses the firm already stands at are skipped, and the tries are capped at ten per
        // address, so a small map may yield fewer addresses than asked for.
        std::set<int> used;
        for (const FirmAddress& a : firm.Addresses) {
            used.insert(a.House);
        }
        for (int k = 0, tries = 0; k < count && tries < count * 10; ++tries) {
            const int h =
                !commercial_.empty() && random_.chance(0.7) ? random_.pick(commercial_) : random_.pick(any_);
            const House& house = city_.Houses[size_t(h)];
            if (used.insert(house.Id).second) {
                firm.Addresses.push_back(
                    addressAt(house, !house.Street1.isEmpty() && random_.chance(0.2), random_));
                ++k;
            }
        }
    }
    int addressCount() {
        const double r = random_.unit();
        // 40 % of firms get one address, 35 % two, 15 % three and 10 % four or five.
        return r < 0.4 ? 1 : r < 0.75 ? 2 : r < 0.9 ? 3 : random_.range(4, 5);
    }

    void courts();
    void newBuildings();
    void logoFirms();
    void providers();
    void advertisers();
    void extras();

private:
    Catalogue& data_;
    Plan& city_;
    const Options& options_;
    Random& random_;
    std::vector<const Rubric*> leaves_;
    std::vector<int> commercial_;
    std::vector<int> any_;
    // The last serial given per rubric id.
    std::map<int, int> serials_;
};

// A court for each court district.
void FirmPlanner::courts() {
    // One court per court district; without the courts rubric there are none.
    if (const Rubric* courts = rubricNamed(data_, QString::fromUtf8(Words::kCourtsRubric))) {
        for (const std::int32_t district : city_.CourtDistricts) {
            Firm& firm = newFirm(*courts);
            addAddresses(firm, 1);
            data_.Courts.push_back({firm.Id, district});
        }
    }
}

// New buildings: the first ones are built at the building site.
void FirmPlanner::newBuildings() {
    const Rubric* site = rubricNamed(data_, QString::fromUtf8(Words::kNewBuildingsRubric));
    if (!site) {
        return;
    }
    // Thirty new buildings for the large city, four otherwise.
    const int count = options_.Large ? 30 : 4;
    for (int k = 0; k < count; ++k) {
        Firm& firm = newFirm(*site);
        // The first six (large) or two of them stand at the building site as well as at one other
        // house, when the plan has a site.
        if (city_.BuildingSite.Id != 0 && k < (options_.Large ? 6 : 2)) {
            firm.Addresses.push_back(addressAt(city_.BuildingSite, false, random_));
        }
        addAddresses(firm, 1);
    }
    data_.NewBuildingsTable = true;
}

// The firms behind the logos stand at the logo's house; the logo shows their name.
void FirmPlanner::logoFirms() {
    // This changes the plan: each logo gets its firm id and its bitmap is redrawn with the firm's
    // brand, which is why the planner holds a non-const Plan.
    for (size_t k = 0; k < city_.Logos.size(); ++k) {
        FirmObject& logo = city_.Logos[k];
        Firm& firm = newFirm(anyLeaf());
        firm.Addresses.push_back(addressAt(city_.Houses[size_t(logo.House)], false, random_));
        if (random_.chance(0.3)) {
            addAddresses(firm, 1);
        }
        logo.Firm = firm.Id;
        // The bitmap is reached through the logo's map item.
        TQOBMapBitmap& picture = city_.Bitmaps[size_t(city_.Items[size_t(logo.Item)].Bitmap)];
        picture.Image = Pictures::logoBmp(brandOf(firm.Name), colourOf(int(k)));
        data_.Logos.push_back({logo.Id, firm.Id});
    }
}

// Internet providers come early, so that the networks find them.
void FirmPlanner::providers() {
    if (const Rubric* providers = rubricNamed(data_, QString::fromUtf8(Words::kProvidersRubric))) {
        const int count = options_.Large ? 20 : 3;
        for (int k = 0; k < count; ++k) {
            addAddresses(newFirm(*providers), 1);
        }
    }
}

// Advertisers own the advertising sites, about three sites each.
void FirmPlanner::advertisers() {
    // One owner is drawn per three sites, at least one; duplicates are removed, so there may be
    // fewer. With 10 sites, three draws are made.
    const int count = std::max<int>(1, int(city_.AdSites.size()) / 3);
    std::vector<int> owners;
    for (int k = 0; k < count; ++k) {
        owners.push_back(random_.range(1, int(data_.Firms.size())));
    }
    std::sort(owners.begin(), owners.end());
    owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
    data_.AdFirms = owners;
    for (size_t k = 0; k < city_.AdSites.size(); ++k) {
        FirmObject& site = city_.AdSites[k];
        // Sites are handed to the owners in turn.
        site.Firm = owners[k % owners.size()];
        data_.AdSites.push_back({site.Firm, site.Id});
    }
}

// Banners in the firm lists, linked firms and a few favourites.
void FirmPlanner::extras() {
    for (Firm& firm : data_.Firms) {
        if (random_.chance(0.02)) {
            firm.Baner = Pictures::gif(Pictures::banner(brandOf(firm.Name), firm.Keywords.section(u',', 0, 0),
                                                        colourOf(firm.Id), 160, 40));
        }
    }
    const int firms = int(data_.Firms.size());
    // Pairs are drawn only when there are more than ten firms, and draws with a == b are skipped,
    // so there are at most five links.
    for (int k = 0; k < 5 && firms > 10; ++k) {
        const int a = random_.range(1, firms);
        const int b = random_.range(1, firms);
        if (a != b) {
            data_.LinkedFirms.push_back({a, b});
            // The linked copy is b's first address, with its House field holding firm a's id.
            FirmAddress linked = data_.Firms[size_t(b - 1)].Addresses.front();
            linked.House = a;
            data_.LinkedAddresses.push_back(linked);
        }
    }
    for (int k = 0; k < 3 && k < firms; ++k) {
        // Favourites are drawn independently and may repeat.
        data_.Favourites.push_back(data_.Firms[size_t(random_.range(0, firms - 1))].Id);
    }
}

} // namespace

// Courts, new buildings, logo firms and providers take the first ids; ordinary firms fill up to
// 400 (or 50,000 for the large city), and advertisers and extras then draw from all of them.
void planCityFirms(Catalogue& data, Plan& city, const Options& options, Random& random) {
    FirmPlanner planner(data, city, options, random);
    planner.courts();
    planner.newBuildings();
    planner.logoFirms();
    planner.providers();
    const int total = options.Large ? 50000 : 400;
    while (int(data.Firms.size()) < total) {
        Firm& firm = planner.newFirm(planner.anyLeaf());
        planner.addAddresses(firm, planner.addressCount());
        // A quarter of the firms get a second leaf, which attachRubric ignores when it is the same
        // one.
        if (random.chance(0.25)) {
            attachRubric(firm, planner.anyLeaf());
        }
    }
    planner.advertisers();
    planner.extras();
}

// At most half of a rubric's firms (rounded down) are placed, and never more than one to three, so
// a rubric with one firm gets none. With 5 firms and a roll of 3, min(2, 3) = 2 firms take places
// 1 and 2.
void planPlaces(Catalogue& data, Random& random) {
    std::map<int, std::vector<int>> members;
    for (const Firm& firm : data.Firms) {
        for (const int r : firm.Rubrics) {
            members[r].push_back(firm.Id);
        }
    }
    for (auto& [rubric, firms] : members) {
        // Firms with a priority are placed first, then a few others.
        std::stable_sort(firms.begin(), firms.end(), [&](int a, int b) {
            return data.Firms[size_t(a - 1)].Prioritet > data.Firms[size_t(b - 1)].Prioritet;
        });
        const int placed = std::min<int>(int(firms.size()) / 2, random.range(1, 3));
        for (int k = 0; k < placed; ++k) {
            data.Firms[size_t(firms[size_t(k)] - 1)].Places.push_back({rubric, k + 1});
        }
    }
}

} // namespace Demo::CatalogParts
