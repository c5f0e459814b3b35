// What a window shows in a control's place, read from the pixels of the window itself.
#pragma once

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QSet>
#include <QWidget>

#include <gtest/gtest.h>

// The control is on top in its place: a grab of the whole window holds, in the control's
// rectangle, the control's own picture, but where a sibling raised over it on purpose lies (a
// floating panel); and that picture is no blank field.
inline void ExpectShownOnTop(QWidget& window, QWidget& control, int minColours = 4) {
    ASSERT_TRUE(control.isVisible()) << control.objectName().toStdString();
    QRegion over; // in the control's coordinates
    if (QWidget* parent = control.parentWidget()) {
        const QObjectList& stack = parent->children(); // bottom to top
        for (qsizetype i = stack.indexOf(&control) + 1; i < stack.size(); ++i) {
            auto* sibling = qobject_cast<QWidget*>(stack[i]);
            if (sibling && sibling->isVisible() && !sibling->isWindow()) {
                over += sibling->geometry().translated(-control.pos());
            }
        }
    }
    const QImage shown = window.grab().toImage();
    const QImage own = control.grab().toImage();
    ASSERT_FALSE(own.isNull());
    const QPoint origin = control.mapTo(&window, QPoint(0, 0));
    int differing = 0;
    int sampled = 0;
    QSet<QRgb> colours;
    for (int y = 0; y < own.height(); y += 5) {
        for (int x = 0; x < own.width(); x += 5) {
            if (over.contains(QPoint(x, y))) {
                continue;
            }
            const QRgb mine = own.pixel(x, y);
            colours.insert(mine);
            ++sampled;
            differing += shown.pixel(origin.x() + x, origin.y() + y) != mine ? 1 : 0;
        }
    }
    EXPECT_GT(sampled, 100) << "the control is too small to be seen";
    EXPECT_EQ(differing, 0) << "of " << sampled << " sampled pixels, something covers the control";
    EXPECT_GE(colours.size(), minColours) << "the control shows a blank field";
}
