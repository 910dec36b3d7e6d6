/*
 * Tests ReportDesignEdit, the designer's editing operations on plain ReportTemplate values:
 * moving, resizing and aligning objects, adding, moving and removing bands, naming new objects,
 * and copying and pasting them. Each test builds either oneBand(), a single 20 mm title band
 * holding three texts, or ReportTemplate::standard(). It then applies one operation and compares
 * geometries in millimetres or band names. Positions snap to the grid passed as the last argument.
 * Objects are kept inside their band's height and the 190 mm writing width.
 */
#include "reports/ReportDesignEdit.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

using namespace mirava;

// Geometries read as "x,y width x height" in failure messages.
static void PrintTo(const QRectF& r, std::ostream* out) {
    *out << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}

namespace {

using Kind = ReportBand::Kind;
using Alignment = ReportDesignEdit::Alignment;
using Handle = ReportDesignEdit::Handle;

// A text object with the given name and place; every other field keeps its default.
ReportObject textAt(const QString& name, QRectF geometry) {
    ReportObject object;
    object.name = name;
    object.geometry = geometry;
    return object;
}

// A4 portrait with 10 mm margins: 190 mm to write on. One title band 20 mm high holding three texts.
ReportTemplate oneBand() {
    ReportTemplate report;
    ReportBand band;
    band.kind = Kind::ReportTitle;
    band.name = "ReportTitle1";
    band.height = 20;
    band.objects = {textAt("Memo1", QRectF(10, 2, 30, 5)), textAt("Memo2", QRectF(50, 8, 20, 6)),
                    textAt("Memo3", QRectF(150, 10, 40, 4))};
    report.bands = {band};
    return report;
}

// Geometry of an object in the first band.
QRectF geometryOf(const ReportTemplate& report, int object) {
    return report.bands[0].objects[object].geometry;
}

// Band names joined by commas, in template order.
QString kinds(const ReportTemplate& report) {
    QStringList names;
    for (const ReportBand& band : report.bands)
        names << band.name;
    return names.join(',');
}

// Objects are indices in band 0. first and last are the expected geometries of the first and last
// of those objects.
struct MoveCase {
    const char* what;
    QList<int> objects;
    QPointF delta;
    double grid;
    QRectF first;
    QRectF last;
};

TEST(ReportDesignEditTest, ObjectsMoveTogetherOnTheGridAndStayInsideTheirBand) {
    // With grid 1 the delta 3.4, 1.6 snaps to 3, 2. With grid 0.5, 0.3 becomes 0.5 and 0.2 becomes
    // 0. Memo2, 6 mm high, stops at y 14 in the 20 mm band. When the group moves down, Memo3 at y
    // 10 with height 4 allows only 6 mm, so Memo1 ends at y 8.
    const MoveCase cases[] = {
        {"a plain move", {0}, {3, 1}, 0, {13, 3, 30, 5}, {13, 3, 30, 5}},
        {"the delta lands on the grid", {0}, {3.4, 1.6}, 1, {13, 4, 30, 5}, {13, 4, 30, 5}},
        {"a half-millimetre grid", {0}, {0.3, 0.2}, 0.5, {10.5, 2, 30, 5}, {10.5, 2, 30, 5}},
        {"stopped at the band's left and top", {0}, {-50, -50}, 0, {0, 0, 30, 5}, {0, 0, 30, 5}},
        {"stopped at the band's bottom", {1}, {0, 100}, 0, {50, 14, 20, 6}, {50, 14, 20, 6}},
        // Memo3 reaches the right edge first: Memo1 stops with it, 0 mm to the right.
        {"the group stops as one at the right edge", {0, 2}, {30, 0}, 0, {10, 2, 30, 5}, {150, 10, 40, 4}},
        {"the group moves down until the lowest reaches the bottom",
         {0, 2},
         {0, 10},
         0,
         {10, 8, 30, 5},
         {150, 16, 40, 4}},
    };
    for (const MoveCase& c : cases) {
        ReportTemplate report = oneBand();
        QList<ReportObjectRef> refs;
        for (int o : c.objects)
            refs << ReportObjectRef{0, o};
        ReportDesignEdit::move(report, refs, c.delta, c.grid);
        EXPECT_EQ(geometryOf(report, c.objects.first()), c.first) << c.what;
        EXPECT_EQ(geometryOf(report, c.objects.last()), c.last) << c.what;
    }
}

struct HandleCase {
    const char* what;
    Handle handle;
    QPointF delta;
    ReportObject::Kind kind;
    QRectF expected;
};

TEST(ReportDesignEditTest, PullingAHandleMovesOnlyItsSidesOntoTheGridAndKeepsAMinimumSize) {
    // For a 20x10 rectangle at 10,10 on grid 1, the right handle moved 5.3 puts the right side at
    // 35.3, which snaps to 35, and the vertical 9 is ignored. The top-left corner moved by -1.6,
    // -2.4 lands at 8.4, 7.6, and both snap to 8. A side pulled past its opposite stops 1 mm from
    // it for texts and rectangles, but a line may reach 0.
    const QRectF start(10, 10, 20, 10);
    const HandleCase cases[] = {
        {"right side", Handle::Right, {5.3, 9}, ReportObject::Kind::Text, {10, 10, 25, 10}},
        {"bottom right corner", Handle::BottomRight, {2.2, 2.7}, ReportObject::Kind::Text, {10, 10, 22, 13}},
        {"top left corner", Handle::TopLeft, {-1.6, -2.4}, ReportObject::Kind::Text, {8, 8, 22, 12}},
        {"left side past the right side", Handle::Left, {40, 0}, ReportObject::Kind::Text, {29, 10, 1, 10}},
        {"top past the bottom", Handle::Top, {0, 30}, ReportObject::Kind::Rectangle, {10, 19, 20, 1}},
        {"a line may become flat", Handle::Bottom, {0, -30}, ReportObject::Kind::Line, {10, 10, 20, 0}},
    };
    for (const HandleCase& c : cases)
        EXPECT_EQ(ReportDesignEdit::resized(start, c.handle, c.delta, 1, c.kind), c.expected) << c.what;
}

TEST(ReportDesignEditTest, KeysResizeDownToTheSmallestSizeOfTheKind) {
    ReportTemplate report = oneBand();
    ReportObject line;
    line.kind = ReportObject::Kind::Line;
    line.geometry = QRectF(0, 0, 10, 2);
    report.bands[0].objects.append(line);
    const QList<ReportObjectRef> refs{{0, 0}, {0, 3}};
    // Key resizing adds the size change without snapping: Memo1 goes from 30x5 to 31x4, and the
    // line from 10x2 to 11x1.
    ReportDesignEdit::resize(report, refs, QSizeF(1, -1));
    EXPECT_EQ(geometryOf(report, 0), QRectF(10, 2, 31, 4));
    EXPECT_EQ(geometryOf(report, 3), QRectF(0, 0, 11, 1));
    // A large shrink stops at 1x1 for a text and at 0x0 for a line.
    ReportDesignEdit::resize(report, refs, QSizeF(-50, -50));
    EXPECT_EQ(geometryOf(report, 0).size(), QSizeF(1, 1));
    EXPECT_EQ(geometryOf(report, 3).size(), QSizeF(0, 0));
}

struct AlignCase {
    Alignment alignment;
    QRectF second;
    QRectF third;
};

TEST(ReportDesignEditTest, AlignmentFollowsTheFirstSelectedObject) {
    // Memo1, at 10,2 with size 30x5, is the reference. Right puts every right edge at 40, so the
    // 20-wide Memo2 starts at 20 and the 40-wide Memo3 at 0. Bottom puts every bottom at 7, so
    // Memo2 starts at y 1 and Memo3 at y 3.
    const AlignCase cases[] = {
        {Alignment::Left, {10, 8, 20, 6}, {10, 10, 40, 4}},
        {Alignment::Right, {20, 8, 20, 6}, {0, 10, 40, 4}},
        {Alignment::Top, {50, 2, 20, 6}, {150, 2, 40, 4}},
        {Alignment::Bottom, {50, 1, 20, 6}, {150, 3, 40, 4}},
        {Alignment::SameWidth, {50, 8, 30, 6}, {150, 10, 30, 4}},
        {Alignment::SameHeight, {50, 8, 20, 5}, {150, 10, 40, 5}},
    };
    for (const AlignCase& c : cases) {
        ReportTemplate report = oneBand();
        ReportDesignEdit::align(report, {{0, 0}, {0, 1}, {0, 2}}, c.alignment);
        // The first selected object itself stays where it was.
        EXPECT_EQ(geometryOf(report, 0), QRectF(10, 2, 30, 5)) << static_cast<int>(c.alignment);
        EXPECT_EQ(geometryOf(report, 1), c.second) << static_cast<int>(c.alignment);
        EXPECT_EQ(geometryOf(report, 2), c.third) << static_cast<int>(c.alignment);
    }
}

struct BandCase {
    const char* what;
    Kind kind;
    int after;
    const char* expected;
};

TEST(ReportDesignEditTest, NewBandsTakeTheirPlaceInDesignOrder) {
    // Starts from: ReportTitle1, PageHeader1, MasterData1, PageFooter1.
    const BandCase cases[] = {
        {"a column header after the page header", Kind::ColumnHeader, -1,
         "ReportTitle1,PageHeader1,ColumnHeader1,MasterData1,PageFooter1"},
        {"a group header before the data", Kind::GroupHeader, -1,
         "ReportTitle1,PageHeader1,GroupHeader1,MasterData1,PageFooter1"},
        {"a detail band after the master", Kind::DetailData, -1,
         "ReportTitle1,PageHeader1,MasterData1,DetailData1,PageFooter1"},
        {"a summary before the page footer", Kind::ReportSummary, -1,
         "ReportTitle1,PageHeader1,MasterData1,ReportSummary1,PageFooter1"},
        {"a second master band after the first", Kind::MasterData, -1,
         "ReportTitle1,PageHeader1,MasterData1,MasterData2,PageFooter1"},
        {"a child right after its band", Kind::Child, 0,
         "ReportTitle1,Child1,PageHeader1,MasterData1,PageFooter1"},
        {"a title stays first", Kind::ReportTitle, -1,
         "ReportTitle1,ReportTitle2,PageHeader1,MasterData1,PageFooter1"},
    };
    // An after of -1 lets the kind choose the place, and a new band is numbered after the existing
    // bands of its kind. A child with after 0 goes right after band 0.
    for (const BandCase& c : cases) {
        ReportTemplate report = ReportTemplate::standard();
        // addBand returns the index at which the band was inserted.
        const int at = ReportDesignEdit::addBand(report, c.kind, c.after);
        EXPECT_EQ(kinds(report).toStdString(), c.expected) << c.what;
        EXPECT_EQ(report.bands[at].kind, c.kind) << c.what;
    }
}

TEST(ReportDesignEditTest, NewDataBandsAreBoundAndChildrenAreLinked) {
    ReportTemplate report = ReportTemplate::standard();
    // A detail band gets the next dataset name and the first master band as its master.
    const int detail = ReportDesignEdit::addBand(report, Kind::DetailData);
    EXPECT_EQ(report.bands[detail].dataset, "frDB2");
    EXPECT_EQ(report.bands[detail].masterBand, "MasterData1");
    // The child goes right after the band it was added for, and that band names it.
    const int child = ReportDesignEdit::addBand(report, Kind::Child, detail);
    EXPECT_EQ(child, detail + 1);
    EXPECT_EQ(report.bands[detail].child, "Child1");
    // A band added later goes after the child, which belongs to the detail band.
    const int footer = ReportDesignEdit::addBand(report, Kind::GroupFooter);
    EXPECT_EQ(footer, child + 1);

    ReportDesignEdit::removeBand(report, child);
    EXPECT_TRUE(report.bands[detail].child.isEmpty()) << "no band names a child that is gone";
}

TEST(ReportDesignEditTest, BandsReorderAndKeepAMinimumHeight) {
    ReportTemplate report = ReportTemplate::standard();
    // The band at index 3 is moved to index 1. An index out of range on either side returns false
    // and changes nothing.
    EXPECT_TRUE(ReportDesignEdit::moveBand(report, 3, 1));
    EXPECT_EQ(kinds(report), "ReportTitle1,PageFooter1,PageHeader1,MasterData1");
    EXPECT_FALSE(ReportDesignEdit::moveBand(report, 0, 4));
    EXPECT_FALSE(ReportDesignEdit::moveBand(report, -1, 0));
    EXPECT_EQ(kinds(report), "ReportTitle1,PageFooter1,PageHeader1,MasterData1");

    // Heights snap to the grid, so 17.3 becomes 17, and a negative height becomes
    // kMinimumBandHeight.
    ReportDesignEdit::setBandHeight(report, 0, 17.3, 1);
    EXPECT_EQ(report.bands[0].height, 17);
    ReportDesignEdit::setBandHeight(report, 0, -5, 1);
    EXPECT_EQ(report.bands[0].height, ReportDesignEdit::kMinimumBandHeight);
}

TEST(ReportDesignEditTest, NewObjectsTakeTheFirstFreeNameOfTheirKind) {
    ReportTemplate report = oneBand();
    report.bands[0].objects[1].name = "memo4"; // names are compared ignoring case
    // Memo1, memo4 and Memo3 are taken, so the first free text name is Memo2. Rectangle names
    // start with Shape.
    EXPECT_EQ(ReportDesignEdit::newObjectName(report, ReportObject::Kind::Text), "Memo2");
    EXPECT_EQ(ReportDesignEdit::newObjectName(report, ReportObject::Kind::Picture), "Picture1");
    EXPECT_EQ(ReportDesignEdit::newObjectName(report, ReportObject::Kind::Line), "Line1");
    EXPECT_EQ(ReportDesignEdit::newObjectName(report, ReportObject::Kind::Rectangle), "Shape1");

    // A new text is 30x5 with its corner snapped to the grid, so 5.2, 3.7 becomes 5,4. For the
    // second text, Memo2 to Memo4 are now taken, so it gets Memo5. Its corner at 185,19 is pulled
    // back to 160,15, which is 190 - 30 and 20 - 5.
    const ReportObjectRef a = ReportDesignEdit::addObject(report, 0, ReportObject::Kind::Text, {5.2, 3.7}, 1);
    const ReportObjectRef b = ReportDesignEdit::addObject(report, 0, ReportObject::Kind::Text, {185, 19}, 1);
    EXPECT_EQ(report.bands[0].objects[a.object].name, "Memo2");
    EXPECT_EQ(report.bands[0].objects[b.object].name, "Memo5");
    EXPECT_EQ(geometryOf(report, a.object), QRectF(5, 4, 30, 5));
    EXPECT_EQ(geometryOf(report, b.object), QRectF(160, 15, 30, 5)) << "kept inside the band";
}

TEST(ReportDesignEditTest, ADroppedFieldBecomesABoundTextAtTheDropPoint) {
    ReportTemplate report = ReportTemplate::standard();
    // Band 2 of the standard template is MasterData1. The drop point 12.4, 0.2 snaps to 12,0, and
    // the text is the field in brackets. A band index that does not exist gives an empty
    // reference.
    const ReportObjectRef ref = ReportDesignEdit::addField(report, 2, "frDB", "ADI", {12.4, 0.2}, 1);
    const ReportObject& object = report.bands[2].objects[ref.object];
    EXPECT_EQ(object.text, "[frDB.ADI]");
    EXPECT_EQ(object.kind, ReportObject::Kind::Text);
    EXPECT_EQ(object.geometry.topLeft(), QPointF(12, 0));
    EXPECT_EQ(ReportDesignEdit::addField(report, 9, "frDB", "ADI", {0, 0}, 1), ReportObjectRef{});
}

TEST(ReportDesignEditTest, PastedCopiesGetFreeNamesAndDoNotHideTheirOriginals) {
    ReportTemplate report = oneBand();
    // Copies of Memo1 and Memo2 pasted into the same band take the names Memo4 and Memo5. They are
    // shifted 2 mm right and down, from 10,2 to 12,4, because the originals lie at their places.
    const QList<ReportObject> copies = ReportDesignEdit::copy(report, {{0, 0}, {0, 1}});
    const QList<ReportObjectRef> pasted = ReportDesignEdit::paste(report, 0, copies);
    ASSERT_EQ(pasted.size(), 2);
    EXPECT_EQ(report.bands[0].objects[pasted[0].object].name, "Memo4");
    EXPECT_EQ(report.bands[0].objects[pasted[1].object].name, "Memo5");
    EXPECT_EQ(geometryOf(report, pasted[0].object), QRectF(12, 4, 30, 5));

    ReportTemplate other = oneBand();
    // The repeated reference to Memo1 removes it only once, so Memo2 is left.
    ReportDesignEdit::remove(other, {{0, 0}, {0, 2}, {0, 0}});
    ASSERT_EQ(other.bands[0].objects.size(), 1);
    EXPECT_EQ(other.bands[0].objects[0].name, "Memo2");
    const QList<ReportObjectRef> intoEmpty = ReportDesignEdit::paste(other, 0, {copies[0]});
    EXPECT_EQ(other.bands[0].objects[intoEmpty[0].object].name, "Memo1") << "the name is free again";
    EXPECT_EQ(geometryOf(other, intoEmpty[0].object), QRectF(10, 2, 30, 5)) << "nothing lies under it";
}

} // namespace
