// Building the module tree and drawing its node pictures.
#include "app/CityTree.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTreeWidget>

namespace {

constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kStateRole = Qt::UserRole + 2;
constexpr int kIconSize = 16;

void drawImage(QPainter& p, int imageIndex) {
    p.setRenderHint(QPainter::Antialiasing);
    switch (imageIndex) {
    case kImageUkraine:
        p.fillRect(QRect(1, 3, 14, 5), QColor(0x00, 0x57, 0xB7));
        p.fillRect(QRect(1, 8, 14, 5), QColor(0xFF, 0xD7, 0x00));
        p.setPen(QColor(0x55, 0x55, 0x55));
        p.drawRect(QRectF(0.5, 2.5, 15, 11));
        break;
    case kImageTopNode: {
        p.setPen(QPen(QColor(0x1F, 0x5F, 0x9F), 1.2));
        p.setBrush(QColor(0xCF, 0xE4, 0xF7));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
        p.drawEllipse(QRectF(5, 1.5, 6, 13));
        break;
    }
    case kImageRegion: {
        QPainterPath area;
        area.moveTo(2, 4);
        area.lineTo(7, 2);
        area.lineTo(14, 4);
        area.lineTo(13, 11);
        area.lineTo(8, 14);
        area.lineTo(3, 11);
        area.closeSubpath();
        p.setPen(QPen(QColor(0x3C, 0x7A, 0x2E), 1.2));
        p.setBrush(QColor(0xC8, 0xE6, 0xB0));
        p.drawPath(area);
        break;
    }
    case kImageCity:
    default:
        p.setPen(QPen(QColor(0x6A, 0x4A, 0x2A), 1));
        p.setBrush(QColor(0xF2, 0xD4, 0xA8));
        p.drawRect(QRectF(2.5, 6.5, 5, 8));
        p.drawRect(QRectF(8.5, 2.5, 5, 12));
        p.setPen(QColor(0x6A, 0x4A, 0x2A));
        for (int y = 5; y < 14; y += 3) {
            p.drawPoint(10, y);
            p.drawPoint(12, y);
        }
        break;
    }
}

void drawState(QPainter& p, int stateIndex) {
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(2, 2, 12, 12);
    switch (stateIndex) {
    case kCityStateCurrent:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2E, 0x9E, 0x3E));
        p.drawEllipse(disc);
        p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(5, 8), QPointF(7.2, 10.5), QPointF(11, 5.5)}));
        break;
    case kCityStateOld:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xE8, 0x9A, 0x10));
        p.drawEllipse(disc);
        p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 4.8), QPointF(8, 8.8));
        p.drawPoint(QPointF(8, 11.3));
        break;
    case kCityStateNotInstalled:
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x9A, 0x9A, 0x9A));
        p.drawEllipse(disc);
        p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(8, 4.5), QPointF(8, 10.5));
        p.drawPolyline(QPolygonF({QPointF(5.2, 8), QPointF(8, 10.8), QPointF(10.8, 8)}));
        break;
    default:
        break;
    }
}

QTreeWidgetItem* makeNode(const TCity& city, int imageIndex, int stateIndex) {
    auto* node = new QTreeWidgetItem(QStringList{city.Name});
    node->setData(0, kImageRole, imageIndex);
    node->setData(0, kStateRole, stateIndex);
    node->setIcon(0, CityNodeIcon(imageIndex, stateIndex));
    return node;
}

} // namespace

int NodeImageIndex(const QTreeWidgetItem* node) {
    return node ? node->data(0, kImageRole).toInt() : -1;
}

int NodeStateIndex(const QTreeWidgetItem* node) {
    if (!node) {
        return -1;
    }
    const QVariant v = node->data(0, kStateRole);
    return v.isValid() ? v.toInt() : -1;
}

QIcon CityNodeIcon(int imageIndex, int stateIndex) {
    QIcon icon;
    for (int scale : {1, 2}) {
        QPixmap pixmap(2 * kIconSize * scale, kIconSize * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        if (stateIndex >= 0) {
            drawState(p, stateIndex);
        }
        p.translate(kIconSize, 0);
        drawImage(p, imageIndex);
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QTreeWidgetItem* FillCityTree(QTreeWidget& tree, const std::vector<TCity>& cities, const QDateTime& now) {
    tree.clear();
    QTreeWidgetItem* selected = nullptr;
    const auto select = [&](QTreeWidgetItem* node) {
        selected = node;
        tree.setCurrentItem(node);
    };
    for (const TCity& top : cities) {
        if (top.Parent != kTopNodeParent) {
            continue;
        }
        QTreeWidgetItem* topNode =
            makeNode(top, top.Name == QStringLiteral("Украина") ? kImageUkraine : kImageTopNode, -1);
        tree.addTopLevelItem(topNode);
        for (const TCity& region : cities) {
            if (region.Parent != top.Name) {
                continue;
            }
            QTreeWidgetItem* regionNode = makeNode(region, kImageRegion, GetCityState(region, now));
            topNode->addChild(regionNode);
            for (const TCity& city : cities) {
                if (city.Parent != region.Name) {
                    continue;
                }
                QTreeWidgetItem* cityNode = makeNode(city, kImageCity, GetCityState(city, now));
                regionNode->addChild(cityNode);
                if (city.Remembered) {
                    select(cityNode);
                }
            }
            if (region.Remembered) {
                select(regionNode);
            }
        }
    }
    return selected;
}
