// Random maps under random store operations: the grid index, the point search with and without
// it, the lookup by id and the address search all agree with plain scans of the list.
#include "MapTestObjects.h"

#include "map/PlentorCore.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

// Street names used both by append, which stores them in addresses, and by checkIdsAndAddresses,
// which queries every one of them, so some address queries find objects and some find none.
const char* const kStreets[] = {"Садовая", "Ленина", "Мира", "Гагарина"};
// House values paired with every street in the address check; two entries differ only in letter
// case and one is empty, so the indexed search and the plain scan are compared on those cases too.
const char* const kHouses[] = {"1", "2а", "2А", "10/1", ""};

// Two maps that receive the same operations: one searches through the grid index, the other
// tests every object.
class SearchDifferential : public ::testing::TestWithParam<unsigned> {
protected:
    // Both maps start empty and only indexed turns the grid on; its cell size of 500 must match
    // the one checkIndexCells gives its freshly built index. Seeding from the test parameter makes
    // each failing run repeatable.
    SearchDifferential()
        : rng(GetParam()) {
        indexed.SetUseIndex(true);
        indexed.SetIndexSize(500);
    }

    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    // Returns a value from 0 to n-1, and 0 when n <= 0, so an empty map still yields a usable
    // index. For example, below(3) gives 0, 1 or 2, and below(0) gives 0.
    int below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng); }

    // Every random value is drawn before this call and captured by reference, so both maps get
    // identical arguments. Drawing inside op would give the two maps different operations and
    // break every comparison.
    template <typename Op> void both(Op op) {
        op(indexed);
        op(scanned);
    }

    void append() {
        static const TInstrument tools[] = {iPolygon, iLine,   iText,    iZametka,
                                            iPixel,   iBezier, iEllipse, iBezierFill};
        const TInstrument tool = tools[below(8)];
        // Mostly near the origin, now and then far out beyond the grid.
        const float x = below(20) == 0 ? uniform(-90000, 90000) : uniform(-4000, 4000);
        const float y = below(20) == 0 ? uniform(-90000, 90000) : uniform(-4000, 4000);
        // One object in ten is 500 to 3000 units wide, wider than a 500-unit grid cell, so those
        // objects span several cells.
        const float w = below(10) == 0 ? uniform(500, 3000) : uniform(1, 300);
        const float h = uniform(1, 300);
        const int kinds[] = {0, 17, 58, 61};
        const int kind = kinds[below(4)];
        // Layers run from -2 to 2.
        const int layer = below(5) - 2;
        // Only a third of the objects get a height, which shuffleSettings may double through
        // OnHeightObject.
        const float height = below(3) == 0 ? uniform(0, 40) : 0;
        const bool addressed = below(2) == 0;
        // The address is built even when addressed is false, so the random sequence does not
        // depend on that choice. A second street is set in about a quarter of cases and is empty
        // otherwise.
        const TAdres address{{},
                             QString::fromUtf8(kStreets[below(4)]),
                             QString::fromUtf8(kHouses[below(5)]),
                             below(4) == 0 ? QString::fromUtf8(kStreets[below(4)]) : QString(),
                             QString::fromUtf8(kHouses[below(5)])};
        const int angle = below(3600);
        both([&](TPlentorCore& m) {
            m.SetInstrument(tool);
            m.AppendObject();
            // Text and notes are placed by one anchor point. Every other tool gets four points
            // forming an uneven quadrilateral: with x=0, y=0, w=100 and h=30 they are (0,0),
            // (100,10), (50,30) and (-20,15).
            switch (tool) {
            case iText:
                m.SetText({x, y, angle, 0, h / 4, QStringLiteral("Подпись")});
                break;
            case iZametka:
                m.SetZametka({x, y, QStringLiteral("DEFLIB"), QStringLiteral("I"), QStringLiteral("t")});
                break;
            default:
                m.SetPixel(0, x, y);
                m.SetPixel(1, x + w, y + h / 3);
                m.SetPixel(2, x + w / 2, y + h);
                m.SetPixel(3, x - w / 5, y + h / 2);
                break;
            }
            // Kind, layer and height go into CurrentObject after the geometry is set and before
            // PostObject stores the object.
            m.CurrentObject.Kind = kind;
            m.CurrentObject.Layer = layer;
            m.CurrentObject.Height = height;
            if (addressed) {
                m.CurrentAddress = address;
            }
            m.PostObject();
        });
    }

    void step() {
        // The count is read from indexed alone because the test asserts after every round that
        // both maps hold the same number of objects. On an empty map, a, b and c are all 0.
        const int n = indexed.ObjectCount();
        const int a = below(n), b = below(n), c = below(n);
        // Appends take four of the ten outcomes, so the map grows over the rounds. lastOp is kept
        // for the message printed when checkIndexCells fails.
        lastOp = below(10);
        switch (lastOp) {
        case 0:
        case 1:
        case 2:
        case 3:
            append();
            break;
        case 4: {
            const float dx = uniform(-2000, 2000), dy = uniform(-2000, 2000);
            both([&](TPlentorCore& m) {
                m.EditObject(a);
                m.MoveEditObject(dx, dy);
                m.PostObject();
            });
            break;
        }
        case 5: {
            const double angle = uniform(-180, 180);
            both([&](TPlentorCore& m) {
                m.EditObject(a);
                m.RotateEditObject(angle);
                m.PostObject();
            });
            break;
        }
        case 6:
            both([&](TPlentorCore& m) { m.DeleteObject(a, false); });
            break;
        case 7:
            if (below(2) == 0) {
                both([&](TPlentorCore& m) {
                    m.EditObject(a);
                    m.BringObjectToFront(b);
                });
            } else {
                both([&](TPlentorCore& m) {
                    m.EditObject(a);
                    m.SendObjectToBack(c);
                });
            }
            break;
        case 8:
            if (below(2) == 0) {
                // The three indices may repeat, for example {2, 2, 5}.
                both([&](TPlentorCore& m) { m.GroupObjects({a, b, c}); });
            } else {
                both([&](TPlentorCore& m) {
                    m.EditObject(a);
                    m.UngroupObject();
                });
            }
            break;
        case 9: {
            // The new id runs from 0 through NextId, so it can equal another object's id. That
            // leaves duplicate ids for checkIdsAndAddresses, which expects the lookup to return
            // the first match in list order.
            const int id = below(indexed.Document().Header.NextId + 1);
            both([&](TPlentorCore& m) {
                m.EditObject(a);
                m.CurrentObject.ID = id;
                m.PostObject();
            });
            break;
        }
        }
    }

    // View and filter settings that change what a click finds.
    void shuffleSettings() {
        const double scales[] = {50, 100, 300};
        const double scale = scales[below(3)];
        const bool filter = below(3) == 0;
        const bool view3D = below(2) == 0;
        // In a quarter of the calls kind 58 is switched off; otherwise SetKindBit receives -5.
        const int hidden = below(4) == 0 ? 58 : -5;
        const bool doubleHeights = below(2) == 0;
        both([&](TPlentorCore& m) {
            // Clearing the hook first means a doubling chosen in an earlier round does not carry
            // over.
            m.OnHeightObject = nullptr;
            if (doubleHeights) {
                m.OnHeightObject = [](const TQOBMapObjectMem&, float& h) { h *= 2; };
            }
            m.SetScale(scale);
            m.SetFilter(filter);
            m.Options().SetView3D(view3D);
            m.Options().SetView3DAngle(45);
            // Kind 58 is switched back on before the optional hide, so a hide from an earlier
            // round does not carry over.
            m.SetKindBit(58, true);
            m.SetKindBit(hidden, false);
        });
    }

    void checkPointSearch() {
        for (int k = 0; k < 40; ++k) {
            // Objects near the origin lie within about ±4000, so most random points within ±4500
            // can land on or near some object.
            TQobMapPoint p{uniform(-4500, 4500), uniform(-4500, 4500)};
            if (k % 2 == 0 && indexed.ObjectCount() > 0) {
                // A point on or near some object, so that most checks find something.
                const TQOBMapObjectMem& o = indexed.Objects()[size_t(below(indexed.ObjectCount()))];
                // For each axis, the point lies between the object's first and third frame points.
                p = {o.Frame[0].X + (o.Frame[2].X - o.Frame[0].X) * uniform(0, 1),
                     o.Frame[0].Y + (o.Frame[2].Y - o.Frame[0].Y) * uniform(0, 1)};
            }
            const bool a = indexed.FindObjectsAt(p.X, p.Y);
            const bool b = scanned.FindObjectsAt(p.X, p.Y);
            ASSERT_EQ(a, b);
            // The found lists must be equal in order as well as content, not just agree on whether
            // anything was found.
            ASSERT_EQ(indexed.FoundObjects, scanned.FoundObjects) << p.X << "," << p.Y;
            // Every object on which the point lies, tested one by one without any table.
            std::vector<int> expected;
            for (int i = 0; i < scanned.ObjectCount(); ++i) {
                const TQOBMapObjectMem& o = scanned.Objects()[size_t(i)];
                // An object is expected when three things hold: it is not a note, or the scale is
                // at least MinScaleIcon; HitTestObject reports the object itself when it is tested
                // alone; and, with the filter on, its kind is visible.
                if ((o.ObjectType != cZametka || scanned.Scale() >= scanned.Options().MinScaleIcon()) &&
                    scanned.HitTestObject(p.X, p.Y, i, scanned.Objects()) == i &&
                    (!scanned.Filter() || scanned.KindVisible(o.Kind))) {
                    expected.push_back(i);
                }
            }
            // The sorted copy is compared with expected, which is built in list order; the raw
            // order was already compared between the two maps above.
            std::vector<int> got = scanned.FoundObjects;
            std::sort(got.begin(), got.end());
            ASSERT_EQ(got, expected) << p.X << "," << p.Y;
            // hits adds up every object found, for the final check that the points really landed
            // on objects.
            hits += indexed.FoundObjects.size();
            ASSERT_EQ(indexed.LocateObject(p.X, p.Y), scanned.LocateObject(p.X, p.Y));
        }
    }

    // The maintained index holds what one built from scratch holds.
    void checkIndexCells() {
        // The fresh index is built from the current list with the same 500-unit cells. Cells are
        // compared over the live index's columns and rows, so both indexes must have the same
        // layout.
        TQobMapIndex fresh(indexed.Objects());
        fresh.SetCellSize(500, 500);
        fresh.Enable(true);
        const TQobMapIndex& live = indexed.Document().Index;
        for (int c = 0; c < live.columns(); ++c) {
            for (int r = 0; r < live.rows(); ++r) {
                ASSERT_EQ(live.cell(c, r), fresh.cell(c, r))
                    << "cell " << c << "," << r << " after op " << lastOp;
            }
        }
    }

    void checkIndexQueries() {
        TQobMapIndex& index = indexed.Document().Index;
        for (int k = 0; k < 10; ++k) {
            // Query rectangles reach far beyond the grid, and their corners may be reversed (x1 <
            // x0). That is why the overlap test below uses min and max.
            const float x0 = uniform(-70000, 70000), y0 = uniform(-70000, 70000);
            const float x1 = x0 + uniform(-3000, 3000), y1 = y0 + uniform(-3000, 3000);
            const std::vector<std::int32_t> byValue = index.candidates(x0, y0, x1, y1);
            // Query returns a reference to its latest result, while candidates returns a copy;
            // both must hold the same sorted list.
            const std::vector<std::int32_t>& last = index.Query(x0, y0, x1, y1);
            ASSERT_EQ(byValue, last);
            ASSERT_TRUE(std::is_sorted(last.begin(), last.end()));
            const std::set<std::int32_t> listed(last.begin(), last.end());
            for (int i = 0; i < indexed.ObjectCount(); ++i) {
                const TQOBMapObjectMem& o = indexed.Objects()[size_t(i)];
                // Only the bounding box of the frame points is tested, with borders counted as
                // touching. Every object that touches the rectangle must be listed; extra
                // candidates are allowed.
                float minX = o.Frame[0].X, maxX = minX, minY = o.Frame[0].Y, maxY = minY;
                for (const TQobMapPoint& q : o.Frame) {
                    minX = std::min(minX, q.X);
                    maxX = std::max(maxX, q.X);
                    minY = std::min(minY, q.Y);
                    maxY = std::max(maxY, q.Y);
                }
                const bool touches = maxX >= std::min(x0, x1) && minX <= std::max(x0, x1) &&
                                     maxY >= std::min(y0, y1) && minY <= std::max(y0, y1);
                if (touches) {
                    ASSERT_TRUE(listed.count(i))
                        << "object " << i << " missing from " << x0 << "," << y0 << " " << x1 << "," << y1;
                }
            }
        }
    }

    void checkIdsAndAddresses() {
        // Ids from 0 through NextId are all tried, including ones no object holds, for which -1 is
        // expected.
        for (int id = 0; id <= indexed.Document().Header.NextId; ++id) {
            int expected = -1;
            for (int i = 0; i < indexed.ObjectCount() && expected < 0; ++i) {
                if (indexed.Objects()[size_t(i)].ID == id) {
                    expected = i;
                }
            }
            ASSERT_EQ(indexed.FindObjectById(id), expected) << id;
        }
        for (const char* street : kStreets) {
            for (const char* house : kHouses) {
                const QString s = QString::fromUtf8(street), h = QString::fromUtf8(house);
                // Each street and house pair is searched with kind -1 and with kind 17, and the
                // result is compared with maptest::scanAddress.
                for (const int kind : {-1, 17}) {
                    indexed.FindAddress(kind, {}, s, h);
                    ASSERT_EQ(indexed.FoundObjects, maptest::scanAddress(indexed, kind, {}, s, h))
                        << street << house;
                }
            }
        }
    }

    std::mt19937 rng;
    TPlentorCore indexed;
    TPlentorCore scanned;
    size_t hits = 0;
    int lastOp = -1;
};

} // namespace

// Each of the 12 rounds runs 15 random operations and then all checks. The index cells are checked
// before shuffleSettings changes the view. A failed ASSERT inside a helper only leaves that
// helper, so HasFatalFailure is what ends the loop.
TEST_P(SearchDifferential, AgreesWithPlainScans) {
    for (int round = 0; round < 12; ++round) {
        for (int k = 0; k < 15; ++k) {
            step();
        }
        checkIndexCells();
        ASSERT_EQ(indexed.ObjectCount(), scanned.ObjectCount());
        shuffleSettings();
        checkPointSearch();
        checkIndexQueries();
        checkIdsAndAddresses();
        if (HasFatalFailure()) {
            return;
        }
    }
    EXPECT_GT(hits, 50u); // the points did land on objects
}

// Three seeds give three independent random runs.
INSTANTIATE_TEST_SUITE_P(Seeds, SearchDifferential, ::testing::Values(1u, 2u, 3u));
