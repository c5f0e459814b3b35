// TPlentor's wiring of the drawing tools and the popup menus into the mouse tools and the store.
#include "map/MapDrawingTools.h"
#include "map/Plentor.h"
#include "map/PlentorMenus.h"

void TPlentor::popupToolMenu(TToolMenu Menu, QPoint At) {
    switch (Menu) {
    case TToolMenu::Object:
        menus_->popupObjectMenu(At);
        break;
    case TToolMenu::Node:
        menus_->popupNodeMenu(At);
        break;
    case TToolMenu::Centre:
        menus_->popupCentreMenu(At);
        break;
    }
}

void TPlentor::drawingToolPress(Qt::MouseButton Button, Qt::KeyboardModifiers, int X, int Y) {
    drawingTools_->press(Button, X, Y);
}

void TPlentor::drawingToolMove(Qt::KeyboardModifiers, int, int) {
    drawingTools_->move();
}

bool TPlentor::finishFigure() {
    return drawingTools_->finishByDoubleClick();
}

void TPlentor::keptIndexChanged(int From, int To) {
    drawingTools_->objectIndexChanged(From, To);
}
