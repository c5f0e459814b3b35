// A map window 400 x 300 pixels at scale 100 with its origin at 0, 0, so a client pixel is the
// map point of the same numbers, and mouse events sent straight to it as the window system
// gives them: press, move with the buttons held, release and the double click in place of the
// second press.
#pragma once

#include "map/MapTestObjects.h"
#include "map/Plentor.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace maptest {

// A map that records the menus its tools open.
class TMenuMap : public TPlentor {
public:
    std::vector<TToolMenu> Menus;

protected:
    void popupToolMenu(TToolMenu Menu, QPoint) override { Menus.push_back(Menu); }
};

template <class Map> class BasicMouseToolsTest : public ::testing::Test {
protected:
    Map map;
    Qt::MouseButtons held;

    void SetUp() override {
        map.resize(400, 300);
        map.Options().SetmpEdit(false);
        // The tools are pressed anywhere, edges too; the edge zones are tested on their own.
        map.Options().ZoneScroll = 0;
        // The buttons held are those these events say, not the platform's.
        map.SetMouseButtonsQuery([this] { return held; });
        resetView(100);
    }
    void resetView(double scale) {
        map.SetScale(scale);
        map.SetXWind(0);
        map.SetYWind(0);
    }

    void send(QEvent::Type type, Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers shift) {
        QMouseEvent event(type, QPointF(at), map.mapToGlobal(QPointF(at)), button, held, shift);
        QApplication::sendEvent(&map, &event);
    }
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers shift = {}) {
        held |= button;
        send(QEvent::MouseButtonPress, button, at, shift);
    }
    void move(QPoint at, Qt::KeyboardModifiers shift = {}) {
        send(QEvent::MouseMove, Qt::NoButton, at, shift);
    }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers shift = {}) {
        held &= ~Qt::MouseButtons(button);
        send(QEvent::MouseButtonRelease, button, at, shift);
    }
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers shift = {}) {
        press(at, button, shift);
        release(at, button, shift);
    }
    // A double click as the window system gives it: a click, then the double click in place of
    // the second press, then its release.
    void doubleClick(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        click(at, button);
        held |= button;
        send(QEvent::MouseButtonDblClick, button, at, {});
        release(at, button);
    }
    // A dragged object's first frame corner.
    TQobMapPoint corner(int index) const { return map.Objects()[size_t(index)].Frame[0]; }
};

class MouseToolsTest : public BasicMouseToolsTest<TMenuMap> {};

} // namespace maptest
