// Frames computed on several cores at load are the frames one thread computes, object by object.
#include "map/PlentorCore.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <random>

namespace {

// Goes through the control's SetObjectText, so the block is packed the way the control packs it;
// font is narrowed to a byte.
TQOBMapObjectMem text(TPlentorCore& map, float x, float y, int angle, int font, float size,
                      const QString& s) {
    TQOBMapObjectMem o;
    o.ObjectType = cText;
    map.SetObjectText(o, {x, y, angle, std::uint8_t(font), size, s});
    return o;
}

// A 30 by 20 rectangle with a corner at (x, y), with four nodes and a Count to match.
TQOBMapObjectMem polygon(float x, float y) {
    TQOBMapObjectMem o;
    o.ObjectType = cPolygon;
    o.Data = std::make_shared<TShapeData>();
    o.Data->Nodes = {{x, y}, {x + 30, y}, {x + 30, y + 20}, {x, y + 20}};
    o.Count = 4;
    return o;
}

// Compares corners exactly, with no tolerance, then recurses into the children in order; `at` only
// labels failures.
void expectSameFrames(const TQOBMapObjectMem& loaded, const TQOBMapObjectMem& alone, int at) {
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(loaded.Frame[i].X, alone.Frame[i].X) << "object " << at << " corner " << i;
        ASSERT_EQ(loaded.Frame[i].Y, alone.Frame[i].Y) << "object " << at << " corner " << i;
    }
    ASSERT_EQ(loaded.children().size(), alone.children().size());
    for (std::size_t c = 0; c < loaded.children().size(); ++c) {
        expectSameFrames(loaded.children()[c], alone.children()[c], at);
    }
}

TEST(MapFileFrames, AreThoseOfOneThread) {
    TPlentorCore map;
    // Fixed seed 3, so the 12,000 objects are the same on every run.
    std::mt19937 rng(3);
    const QStringList words = {"Мира", "проспект Мира", "ул. Ленина", "Wide WWW", "ёж", "1024/136", "Ї"};
    TQobMapList& list = map.Objects();
    for (int i = 0; i < 12000; ++i) {
        const float x = float(rng() % 40000);
        const float y = float(rng() % 40000);
        TQOBMapObjectMem o;
        // Of every four objects, two are texts with a random angle, font, size and word, one is a
        // polygon, and one is a group of a polygon and a text.
        switch (i % 4) {
        case 0:
        case 1:
            o = text(map, x, y, int(rng() % 3600), int(rng() % 2), float(6 + rng() % 30) / 2,
                     words[int(rng() % words.size())] + QString::number(i % 50));
            break;
        case 2:
            o = polygon(x, y);
            break;
        default:
            o.ObjectType = cGroup;
            o.Data = std::make_shared<TShapeData>();
            o.Data->Children = {polygon(x, y), text(map, x, y, 450, 1, 12, words[i % words.size()])};
            o.Count = 2;
            break;
        }
        o.ID = i + 1;
        map.CalcBounds(o);
        list.push_back(std::move(o));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(map.SaveToStream(buffer).Ok);

    TPlentorCore loaded;
    // The loaded copy keeps the frames the load computed.
    ASSERT_EQ(loaded.LoadFromStream(bytes).Status, TMapLoadStatus::Ok);
    ASSERT_EQ(loaded.ObjectCount(), 12000);
    for (int i = 0; i < loaded.ObjectCount(); ++i) {
        const TQOBMapObjectMem& o = loaded.Objects()[std::size_t(i)];
        // A deep copy whose frames are recomputed here on one thread must match the loaded frames
        // bit for bit, child frames included.
        TQOBMapObjectMem alone = o.deepCopy();
        loaded.CalcBounds(alone);
        expectSameFrames(o, alone, i);
    }
}

} // namespace
