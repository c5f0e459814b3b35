// What the user waits for at a keystroke in the map's text dialog on the large demo city at
// 1920 x 1080 at street level: the text posted, the old and the new frame of it rendered and shown.
// Beside it, for scale, the whole view rendered and shown once.
#include "LargeCity.h"

#include "map/Plentor.h"
#include "map/QobDialogs.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void typeKey(QLineEdit* edit, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(edit, &release);
}

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The text object nearest the middle of the city.
int middleText(TPlentor& map) {
    const TMapExtent& e = map.MapExtent();
    const double mx = (e.MinX + e.MaxX) / 2, my = (e.MinY + e.MaxY) / 2;
    int best = -1;
    double nearest = 1e30;
    for (int i = 0; i < map.ObjectCount(); ++i) {
        const TQOBMapObjectMem& o = map.Objects()[std::size_t(i)];
        if (o.ObjectType != cText || !map.KindVisible(o.Kind)) {
            continue;
        }
        const double d = std::hypot(o.Frame[0].X - mx, o.Frame[0].Y - my);
        if (d < nearest) {
            nearest = d;
            best = i;
        }
    }
    return best;
}

// The main window's map at the find scale over that text, shown.
TPlentor* streetLevel(benchmark::State& state, int& text) {
    LargeCity* c = largeCity(state, QSize(kWidth + 400, kHeight + 300));
    if (!c) {
        return nullptr;
    }
    TPlentor& map = *c->main.Map;
    map.resize(kWidth, kHeight);
    text = middleText(map);
    if (text < 0) {
        state.SkipWithError("no text on the map");
        return nullptr;
    }
    const TQOBMapObjectMem& o = map.Objects()[std::size_t(text)];
    map.CenterAt(o.Frame[0].X, o.Frame[0].Y, map.ScaleFind());
    map.repaint();
    return &map;
}

void BM_TextDialogKeystroke(benchmark::State& state) {
    int text = -1;
    TPlentor* m = streetLevel(state, text);
    if (!m) {
        return;
    }
    TPlentor& map = *m;
    map.EditObject(text);
    TQobTextForm& form = static_cast<TQobDialogs&>(map.Dialogs()).TextForm();
    const QString original = map.CurrentText.Text;
    // Inside the modal dialog: a letter typed, then taken back, each shown on the map.
    QTimer::singleShot(0, &form, [&] {
        form.Edit1->setFocus();
        form.Edit1->end(false);
        bool type = true;
        for (auto _ : state) {
            if (type) {
                typeKey(form.Edit1, Qt::Key_A, QStringLiteral("a"));
            } else {
                typeKey(form.Edit1, Qt::Key_Backspace, QString());
            }
            QCoreApplication::processEvents();
            type = !type;
        }
        if (form.Edit1->text() != original) {
            typeKey(form.Edit1, Qt::Key_Backspace, QString());
        }
        form.BitBtn1->click();
    });
    map.Dialogs().ExecuteText(map);
    state.counters["scale"] = map.Scale();
    state.counters["objects"] = map.ObjectCount();
}
BENCHMARK(BM_TextDialogKeystroke)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_WholeViewRenderAndShow(benchmark::State& state) {
    int text = -1;
    TPlentor* m = streetLevel(state, text);
    if (!m) {
        return;
    }
    TPlentor& map = *m;
    for (auto _ : state) {
        map.RedrawPending = true;
        map.RedrawMap();
        map.repaint();
    }
    state.counters["scale"] = map.Scale();
}
BENCHMARK(BM_WholeViewRenderAndShow)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    return runLargeCityBenchmarks(argc, argv);
}
