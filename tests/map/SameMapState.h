// Two maps compared object by object and table by table, floats bit for bit: records with their
// blocks, dictionaries, header, extent, grid index, lookup and draw tables, the edit buffer and
// what a save writes.
#pragma once

#include "map/PlentorCore.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <bit>
#include <string>

namespace maptest {

inline bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
inline bool sameBits(const TQobMapPoint& a, const TQobMapPoint& b) {
    return sameBits(a.X, b.X) && sameBits(a.Y, b.Y);
}

// Empty when the records and everything they hold are the same, else what differs first.
inline std::string recordDifference(const TQOBMapObjectMem& a, const TQOBMapObjectMem& b) {
    if (a.ID != b.ID || a.Aux != b.Aux || a.AuxFlag != b.AuxFlag || a.Layer != b.Layer || a.Kind != b.Kind ||
        a.Locked != b.Locked || a.ObjectType != b.ObjectType || a.Count != b.Count ||
        !(a.Pen.Color == b.Pen.Color) || a.Pen.Style != b.Pen.Style || !sameBits(a.Pen.Width, b.Pen.Width) ||
        a.Pen.Flags != b.Pen.Flags || !(a.Brush == b.Brush) || a.HasAddress != b.HasAddress ||
        a.HasExtra != b.HasExtra || !sameBits(a.Height, b.Height) || a.Alpha != b.Alpha) {
        return "plain fields";
    }
    for (int k = 0; k < 4; ++k) {
        if (!sameBits(a.Frame[k], b.Frame[k])) {
            return "frame corner " + std::to_string(k);
        }
    }
    if (!sameBits(a.Center, b.Center)) {
        return "centre";
    }
    if (bool(a.Data) != bool(b.Data)) {
        return "shape data present";
    }
    if (a.Data) {
        const TShapeData& da = *a.Data;
        const TShapeData& db = *b.Data;
        if (da.Nodes.size() != db.Nodes.size()) {
            return "node count";
        }
        for (std::size_t k = 0; k < da.Nodes.size(); ++k) {
            if (!sameBits(da.Nodes[k], db.Nodes[k])) {
                return "node " + std::to_string(k);
            }
        }
        if (da.Block != db.Block || da.Image != db.Image) {
            return "shape block";
        }
        if (da.Children.size() != db.Children.size()) {
            return "child count";
        }
        for (std::size_t k = 0; k < da.Children.size(); ++k) {
            const std::string d = recordDifference(da.Children[k], db.Children[k]);
            if (!d.empty()) {
                return "child " + std::to_string(k) + ": " + d;
            }
        }
    }
    if (bool(a.Address) != bool(b.Address)) {
        return "address block present";
    }
    if (a.Address) {
        const TAddressBlock& x = *a.Address;
        const TAddressBlock& y = *b.Address;
        if (x.TownId != y.TownId || x.StreetId != y.StreetId || x.Street1Id != y.Street1Id ||
            x.House.Length != y.House.Length || x.House.Chars != y.House.Chars ||
            x.House1.Length != y.House1.Length || x.House1.Chars != y.House1.Chars) {
            return "address";
        }
    }
    if (bool(a.Extra) != bool(b.Extra) || (a.Extra && *a.Extra != *b.Extra)) {
        return "extra block";
    }
    return {};
}

inline void expectSameDictionary(const TMapDictionary& a, const TMapDictionary& b, const char* what) {
    EXPECT_EQ(a.NextId, b.NextId) << what;
    EXPECT_TRUE(a.entries() == b.entries()) << what;
    for (const auto& [key, id] : a.entries()) {
        EXPECT_EQ(a.keyOfId(id), b.keyOfId(id)) << what << " " << id;
    }
}

// Everything of the two maps that the user or a later step may see. The lookup tables are asked,
// which builds them; nothing else changes.
inline void expectSameMap(TPlentorCore& a, TPlentorCore& b) {
    ASSERT_EQ(a.ObjectCount(), b.ObjectCount());
    int differing = 0;
    for (int i = 0; i < a.ObjectCount(); ++i) {
        const std::string d = recordDifference(a.Objects()[std::size_t(i)], b.Objects()[std::size_t(i)]);
        if (!d.empty() && ++differing <= 10) {
            ADD_FAILURE() << "object " << i << " (id " << a.Objects()[std::size_t(i)].ID << "): " << d;
        }
    }
    EXPECT_EQ(differing, 0);
    expectSameDictionary(a.Document().Streets, b.Document().Streets, "streets");
    expectSameDictionary(a.Document().Towns, b.Document().Towns, "towns");
    EXPECT_EQ(a.Document().Header.NextId, b.Document().Header.NextId);
    const TMapExtent& ea = a.MapExtent();
    const TMapExtent& eb = b.MapExtent();
    EXPECT_TRUE(sameBits(ea.MinX, eb.MinX) && sameBits(ea.MinY, eb.MinY) && sameBits(ea.MaxX, eb.MaxX) &&
                sameBits(ea.MaxY, eb.MaxY));
    EXPECT_EQ(a.Document().Revision, b.Document().Revision);

    const TQobMapIndex& ia = a.Document().Index;
    const TQobMapIndex& ib = b.Document().Index;
    ASSERT_EQ(ia.enabled(), ib.enabled());
    ASSERT_EQ(ia.columns(), ib.columns());
    ASSERT_EQ(ia.rows(), ib.rows());
    int cells = 0;
    for (int c = 0; c < ia.columns(); ++c) {
        for (int r = 0; r < ia.rows(); ++r) {
            if (ia.cell(c, r) != ib.cell(c, r) && ++cells <= 5) {
                ADD_FAILURE() << "grid cell " << c << ", " << r;
            }
        }
    }

    TMapLookup& la = a.Document().Lookup;
    TMapLookup& lb = b.Document().Lookup;
    for (const TQOBMapObjectMem& o : a.Objects()) {
        EXPECT_EQ(la.firstIndexOfId(o.ID), lb.firstIndexOfId(o.ID));
    }
    for (int s = -1; s <= a.Document().Streets.NextId; ++s) {
        const auto x = la.objectsOfStreet(s);
        const auto y = lb.objectsOfStreet(s);
        EXPECT_TRUE(std::equal(x.begin(), x.end(), y.begin(), y.end())) << "street " << s;
    }
    const auto ha = la.hitBoxes();
    const auto hb = lb.hitBoxes();
    ASSERT_EQ(ha.size(), hb.size());
    for (std::size_t i = 0; i < ha.size(); ++i) {
        EXPECT_TRUE(sameBits(ha[i].MinX, hb[i].MinX) && sameBits(ha[i].MinY, hb[i].MinY) &&
                    sameBits(ha[i].MaxX, hb[i].MaxX) && sameBits(ha[i].MaxY, hb[i].MaxY) &&
                    ha[i].IconAnchor == hb[i].IconAnchor)
            << "hit box " << i;
    }
    const TDrawIndex& da = a.Document().Draw;
    const TDrawIndex& db = b.Document().Draw;
    ASSERT_EQ(da.size(), db.size());
    for (int i = 0; i < da.size(); ++i) {
        const TDrawIndex::Entry& x = da.entry(i);
        const TDrawIndex::Entry& y = db.entry(i);
        bool same = sameBits(x.SizeX, y.SizeX) && sameBits(x.SizeY, y.SizeY) &&
                    sameBits(x.PenWidth, y.PenWidth) && x.ObjectType == y.ObjectType;
        for (int k = 0; k < 4; ++k) {
            same = same && sameBits(x.Frame[k], y.Frame[k]);
        }
        EXPECT_TRUE(same) << "draw entry " << i;
    }

    EXPECT_EQ(a.EditActive, b.EditActive);
    EXPECT_EQ(a.CurrentIndex, b.CurrentIndex);
    EXPECT_EQ(recordDifference(a.CurrentObject, b.CurrentObject), "");
    EXPECT_EQ(a.CurrentText, b.CurrentText);
    EXPECT_EQ(a.CurrentAddress, b.CurrentAddress);
    EXPECT_EQ(a.RedrawPending, b.RedrawPending);
    // The buffer shares the blocks of the object it names, or it does not.
    if (a.Document().validIndex(a.CurrentIndex)) {
        const TQOBMapObjectMem& sa = a.Objects()[std::size_t(a.CurrentIndex)];
        const TQOBMapObjectMem& sb = b.Objects()[std::size_t(b.CurrentIndex)];
        EXPECT_EQ(sa.Data == a.CurrentObject.Data, sb.Data == b.CurrentObject.Data);
        EXPECT_EQ(sa.Address == a.CurrentObject.Address, sb.Address == b.CurrentObject.Address);
    }
}

// What a save of each map writes, with one view and one creation date for both.
inline void expectSameSave(TPlentorCore& a, TPlentorCore& b) {
    b.Document().Header.Date = a.Document().Header.Date;
    b.SetScale(a.Scale());
    b.SetXWind(a.XWind());
    b.SetYWind(a.YWind());
    QBuffer fa;
    QBuffer fb;
    ASSERT_TRUE(fa.open(QIODevice::WriteOnly) && fb.open(QIODevice::WriteOnly));
    ASSERT_TRUE(a.SaveToStream(fa).Ok);
    ASSERT_TRUE(b.SaveToStream(fb).Ok);
    EXPECT_GT(fa.data().size(), 0);
    EXPECT_TRUE(fa.data() == fb.data()) << "the saved files differ";
}

} // namespace maptest
