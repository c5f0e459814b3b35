// Fuzzing the rubric tree text: any text is parsed and loaded into a tree view without a fault,
// and a text that is refused leaves the view empty.
#include "FuzzSeeds.h"

#include "DemoTreeFiles.h"
#include "app/TreeText.h"
#include "platform/Cp1251.h"

#include <QApplication>
#include <QTreeWidget>

#include <cstdint>
#include <cstdlib>
#include <memory>

std::vector<QByteArray> fuzzSeeds() {
    Demo::Catalogue catalogue;
    const std::pair<int, int> tree[] = {{1, 0}, {2, 1}, {3, 1}, {4, 3}, {5, 0}, {6, 5}};
    for (auto [id, parent] : tree) {
        Demo::Rubric rubric;
        rubric.Id = id;
        rubric.Parent = parent;
        rubric.Name = QStringLiteral("Рубрика %1").arg(id);
        catalogue.Rubrics.push_back(rubric);
    }
    return {Cp1251::encode(Demo::rubricTreeText(catalogue, false)),
            Cp1251::encode(Demo::rubricTreeText(catalogue, true))};
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = Cp1251::decode(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    static auto view = std::make_unique<QTreeWidget>();
    (void)ParseTreeText(text);
    if (!LoadTreeFromText(*view, text) && view->topLevelItemCount() != 0) {
        std::abort();
    }
    return 0;
}
