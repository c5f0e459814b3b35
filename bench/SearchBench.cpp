// What the user waits for from the catalogue's word index: 50,000 firms of about 20 words indexed
// (the dictionary's load included), as the first open of a catalogue indexes them, and two-word
// searches typed into that index.
#include "catalog/MorfSearch.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr int kFirms = 50000;

// Words a catalogue's keywords are made of: base forms from the Russian dictionary, a few forms
// of common catalogue words, names the dictionary does not know, numbers and closed-class words.
QStringList vocabulary() {
    QStringList words =
        QString::fromUtf8("ремонт ремонта продажа продажи автомобилей автомобили запчасти шины диски "
                          "мебель мебели окна двери стекло изготовление услуги магазин оптом розница "
                          "строительство материалов квартир офисов доставка товары для дома сада и в на")
            .split(u' ');
    QFile dic(QStringLiteral(QUELTO_HUNSPELL_DIR "/ru_RU.dic"));
    if (dic.open(QIODevice::ReadOnly)) {
        int line = 0;
        while (!dic.atEnd()) {
            const QString entry = QString::fromUtf8(dic.readLine()).section(u'/', 0, 0).trimmed();
            if (++line % 12 == 0 && !entry.isEmpty() && entry == entry.toLower()) {
                words << entry;
            }
        }
    }
    QRandomGenerator random(7);
    const QString letters = QStringLiteral("абвгдеклмнопрстуфхчшэюя");
    for (int i = 0; i < 3000; ++i) {
        QString name;
        for (int n = random.bounded(4, 10); n > 0; --n) {
            name += letters[random.bounded(static_cast<int>(letters.size()))];
        }
        words << name << QString::number(random.bounded(1, 999));
    }
    return words;
}

// Firm texts with word frequencies falling off as in a natural text (Zipf).
const QStringList& firmTexts() {
    static const QStringList texts = [] {
        const QStringList words = vocabulary();
        std::vector<double> cumulative;
        double sum = 0;
        for (int i = 0; i < words.size(); ++i) {
            sum += 1.0 / (i + 1);
            cumulative.push_back(sum);
        }
        QRandomGenerator random(11);
        QStringList out;
        for (int f = 0; f < kFirms; ++f) {
            QStringList firm;
            for (int n = random.bounded(16, 25); n > 0; --n) {
                const double r = random.generateDouble() * sum;
                const auto at =
                    std::lower_bound(cumulative.begin(), cumulative.end(), r) - cumulative.begin();
                firm << words[static_cast<int>(at)];
            }
            out << firm.join(QStringLiteral(", "));
        }
        return out;
    }();
    return texts;
}

void noMessage(const QString&) {}

void indexAll(SearchEngine& engine) {
    const QStringList& texts = firmTexts();
    for (int i = 0; i < texts.size(); ++i) {
        engine.AddDocument(texts[i], i, 100000 + i);
    }
}

void BM_IndexFirmsWithDictionaryLoad(benchmark::State& state) {
    firmTexts();
    for (auto _ : state) {
        SearchEngine engine(QStringLiteral(QUELTO_MCR_FILE), noMessage);
        indexAll(engine);
        benchmark::DoNotOptimize(engine.Documents().size());
    }
}
BENCHMARK(BM_IndexFirmsWithDictionaryLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DictionaryLoad(benchmark::State& state) {
    for (auto _ : state) {
        SearchEngine engine(QStringLiteral(QUELTO_MCR_FILE), noMessage);
        benchmark::DoNotOptimize(&engine);
    }
}
BENCHMARK(BM_DictionaryLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SearchTwoWords(benchmark::State& state) {
    static const std::unique_ptr<SearchEngine> engine = [] {
        auto e = std::make_unique<SearchEngine>(QStringLiteral(QUELTO_MCR_FILE), noMessage);
        indexAll(*e);
        return e;
    }();
    // The most frequent words of the texts: the longest lists to walk.
    const QStringList queries = {QStringLiteral("ремонт автомобилей"), QStringLiteral("продажа мебели"),
                                 QStringLiteral("шины диски"), QStringLiteral("окна двери")};
    const QString op = state.range(0) == 0 ? QStringLiteral("AND") : QStringLiteral("OR");
    int i = 0;
    std::int64_t hits = 0;
    for (auto _ : state) {
        engine->Search(queries[i++ % queries.size()], op);
        hits += engine->FoundCount();
    }
    state.counters["hits"] =
        benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SearchTwoWords)->Arg(0)->Arg(1)->ArgName("or")->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
