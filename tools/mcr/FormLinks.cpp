// A bare entry G is taken for the plural genitive of a word L when a plural dative built from G's
// stem ("очк" + "ам") is a form of L and no regular genitive of that stem already belongs to L.
#include "FormLinks.h"

#include <QFile>
#include <QSet>

#include <hunspell.hxx>

#include <algorithm>

namespace FormLinks {
namespace {

// Plural genitive endings of both languages, then the other plural cases.
const QStringList kEndings = {QStringLiteral("ов"), QStringLiteral("ев"), QStringLiteral("ей"),
                              QStringLiteral("ів"), QStringLiteral("їв")};
const QStringList kOblique = {QStringLiteral("ами"), QStringLiteral("ями"), QStringLiteral("ам"),
                              QStringLiteral("ям"),  QStringLiteral("ах"),  QStringLiteral("ях")};
const QStringList kNominative = {QStringLiteral("и"), QStringLiteral("і"), QStringLiteral("ї"),
                                 QStringLiteral("ы"), QStringLiteral("а"), QStringLiteral("я")};
const QString kFleeting = QStringLiteral("оеёі");
const QString kVowels = QStringLiteral("аеёиоуыэюяіїєь");

std::vector<std::string> stems(Hunspell& speller, const QString& word) {
    const std::string w = word.toStdString();
    if (!speller.spell(w)) {
        return {};
    }
    return speller.stem(w);
}

// The stems a plural form G may come from: with its ending cut, as it is (a zero ending) and
// with a fleeting vowel dropped ("окон" -> "окн", "денег" -> "деньг").
QStringList stemsOf(const QString& g) {
    QStringList out;
    for (const QString& e : kEndings + kOblique) {
        if (g.endsWith(e) && g.size() - e.size() >= 2) {
            out << g.chopped(e.size());
        }
    }
    if (std::none_of(kOblique.begin(), kOblique.end(), [&](const QString& e) { return g.endsWith(e); })) {
        out << g;
    }
    if (g.size() >= 4 && kFleeting.contains(g[g.size() - 2]) && !kVowels.contains(g.back())) {
        const QString x = g.left(g.size() - 2);
        for (const QString& mid : {QString(), QStringLiteral("ь"), QStringLiteral("й")}) {
            out << x + mid + g.back();
        }
    }
    return out;
}

// Every regular plural genitive of a stem: the inverse of stemsOf.
QStringList genitivesOf(const QString& s) {
    QStringList out;
    for (const QString& e : kEndings) {
        out << s + e;
    }
    out << s;
    if (s.size() >= 3 && !kVowels.contains(s.back())) {
        QString x = s.left(s.size() - 1);
        if (x.endsWith(u'ь') || x.endsWith(u'й')) {
            x.chop(1);
        }
        for (const QChar v : {u'о', u'е'}) {
            out << x + v + s.back();
        }
    }
    return out;
}

} // namespace

std::vector<std::pair<QString, QString>> find(Hunspell& speller, const QString& dicPath) {
    std::vector<std::pair<QString, QString>> out;
    QFile file(dicPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return out;
    }
    file.readLine(); // the entry count
    QStringList bare;
    QSet<QString> seen;
    while (!file.atEnd()) {
        const QString g = QString::fromUtf8(file.readLine()).trimmed();
        if (g.isEmpty() || g.contains(u'/') || g.contains(u' ') || g != g.toLower() || seen.contains(g)) {
            continue;
        }
        seen.insert(g);
        const std::vector<std::string> own = stems(speller, g);
        if (own.size() == 1 && QString::fromStdString(own.front()) == g) {
            bare << g; // the dictionary derives it from no word of its own
        }
    }
    // A bare form in an oblique case is no base form.
    const auto noBase = [&](const QString& w) {
        return seen.contains(w) &&
               std::any_of(kOblique.begin(), kOblique.end(), [&](const QString& e) { return w.endsWith(e); });
    };
    for (const QString& g : bare) {
        QStringList bases;
        for (const QString& s : stemsOf(g)) {
            if (s.size() < 2) {
                continue;
            }
            // A plural dative names the word best; where the dictionary lists it bare as well
            // (as the Ukrainian one often does), the plural nominative names it.
            QStringList probes;
            for (const QString& e : {QStringLiteral("ам"), QStringLiteral("ям")}) {
                const std::vector<std::string> found = stems(speller, s + e);
                if (!found.empty() && !(found.size() == 1 && QString::fromStdString(found[0]) == s + e)) {
                    probes << s + e;
                }
            }
            for (qsizetype i = 0; probes.isEmpty() && i < kNominative.size(); ++i) {
                if (!stems(speller, s + kNominative[i]).empty()) {
                    probes << s + kNominative[i];
                }
            }
            for (const QString& probe : probes) {
                for (const std::string& l : stems(speller, probe)) {
                    const QString base = QString::fromStdString(l);
                    if (base == g || bases.contains(base) || base.endsWith(QStringLiteral("ть")) ||
                        base.endsWith(QStringLiteral("ться")) || noBase(base)) {
                        continue;
                    }
                    bool hasGenitive = false;
                    for (const QString& c : genitivesOf(s)) {
                        if (c == g) {
                            continue;
                        }
                        for (const std::string& cl : stems(speller, c)) {
                            hasGenitive = hasGenitive || cl == l;
                        }
                    }
                    if (!hasGenitive) {
                        bases << base;
                    }
                }
            }
        }
        for (const QString& base : bases) {
            out.emplace_back(g, base);
        }
    }
    return out;
}

} // namespace FormLinks
