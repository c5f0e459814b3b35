// The map window of the mouse tool tests with editing allowed, its own menus and drawing tools,
// and stand-ins for what the user would do in a dialog or a menu: each test scripts the text and
// note dialogs and picks the menu item by name.
#pragma once

#include "MouseToolsFixture.h"

#include "map/MapDrawingTools.h"
#include "map/PlentorDialogs.h"
#include "map/PlentorMenus.h"

#include <QMenu>

#include <functional>
#include <memory>

namespace maptest {

class TScriptedDialogs : public TPlentorDialogs {
public:
    std::function<void(TPlentor&)> Text;
    std::function<int(TPlentor&)> Note;
    int TextCalls = 0;
    int NoteCalls = 0;

    void ExecuteText(TPlentor& map) override {
        ++TextCalls;
        if (Text) {
            Text(map);
        }
    }
    int ExecuteNote(TPlentor& map) override {
        ++NoteCalls;
        return Note ? Note(map) : 2;
    }
};

class EditingTest : public BasicMouseToolsTest<TPlentor> {
protected:
    TScriptedDialogs* dialogs = nullptr;
    // The item the user picks in the next menu (none: the menu is closed), and what each menu
    // showed: its items' names, separators as "-".
    QString choice;
    std::vector<QStringList> shown;
    std::vector<bool> lockChecked;
    std::vector<QString> refusals;

    void SetUp() override {
        BasicMouseToolsTest<TPlentor>::SetUp();
        map.Options().SetmpEdit(true);
        auto scripted = std::make_unique<TScriptedDialogs>();
        dialogs = scripted.get();
        map.SetDialogs(std::move(scripted));
        map.Menus().ExecMenu = [this](QMenu& menu, QPoint) -> QAction* {
            QStringList names;
            QAction* picked = nullptr;
            for (QAction* a : menu.actions()) {
                names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
                if (a->objectName() == QLatin1String("qobMapMenuLock")) {
                    lockChecked.push_back(a->isChecked());
                }
                if (!a->isSeparator() && a->objectName() == choice) {
                    picked = a;
                }
            }
            shown.push_back(names);
            return picked;
        };
        map.DrawingTools().ShowRefusal = [this](QWidget*, const QString& message) {
            refusals.push_back(message);
        };
        map.ShowError = [this](const QString& message) { refusals.push_back(message); };
    }

    // A right press of the pick tool at a point, with the item to pick from the menu it opens.
    void rightClickMenu(QPoint at, const QString& item) {
        map.SetInstrument(iPick);
        choice = item;
        press(at, Qt::RightButton);
        release(at, Qt::RightButton);
    }
    std::vector<TQobMapPoint> nodesOf(int index) const {
        const auto nodes = map.Objects()[size_t(index)].nodes();
        return {nodes.begin(), nodes.end()};
    }
};

} // namespace maptest
