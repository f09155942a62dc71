/*
 * Checks the kit's triangles and quadrangles: the corners they get by default, the rule applied
 * when a corner is dragged, turning, and edits that are refused. Most tests use FigureBoard, which
 * passes pixels to the kit as fractions of its content area. sentFigure scales the commands
 * decoded at 1280 by 720 back to those pixels, and verifyFigure compares outline and description
 * with the expected corners. The last tests edit a stored shape through the controller, drag a
 * handle in the view, and check the kit's matrix directly.
 */
#include "BoardFileBytes.h"
#include "BoardFixture.h"
#include "SKShapeEngineTestAccess.h"
#include "TestSuite.h"

#include "VyoPainterBase/command/CommandDraw.h"
#include "VyoPainterBase/command/CommandShapeInfo.h"
#include "VyoPainterBase/command/CommandShapePackage.h"
#include "VyoPainterBase/controller/VyoController.h"
#include "VyoPainterBase/interface/BoardEnums.h"
#include "VyoPainterBase/model/VyoDataMngr.h"
#include "VyoPainterBase/model/itemData/ItemDataShapeGroup.h"
#include "VyoPainterBase/shapekit/SKBaseShape.h"
#include "VyoPainterBase/shapekit/SKMatrix3.h"
#include "VyoPainterBase/shapekit/SKShapeEngine.h"
#include "VyoPainterBase/view/VyoViewAnchor.h"
#include "VyoPainterBase/view/VyoViewControl.h"

#include <QtTest>

#include <cmath>

using namespace VyoPainterBase;

namespace {

using Pixels = QVector<QPointF>;

// The size SentCommands decodes the board's commands at.
const QSizeF kDecodedBoard(1280, 720);
// Fixed ids for the shape and its outline, so that a test can check that the outline keeps the id
// it was given.
const VyoXUuid kFigureItem(1, 0, 0, 91);
const VyoXUuid kFigureStroke(1, 0, 0, 92);

// One figure the kit sent, as the board decoded it, in the kit's content
// pixels: the closed outline (absolute), the description's points (relative
// to its position) and its box.
struct SentFigure
{
    QList<int> types;
    Pixels outline;
    Pixels keys;
    QList<int> keyKinds;
    QPointF position;
    QSizeF size;
    float rotation = 0;
    // Stays at -1 when the commands were not the expected five and no package was read.
    int packageStage = -1;
    QList<VyoXUuid> packageIds;
    // Taken from the first draw command and the description; the package must name these two, in
    // this order.
    QList<VyoXUuid> expectedPackageIds;
    QList<VyoXUuid> members;
};

// On a 1000 by 500 area a decoded (128, 72) is a tenth of the board both ways and becomes (100,
// 50).
QPointF toContent(const QPointF &decoded, const QSizeF &content)
{
    return QPointF(decoded.x() / kDecodedBoard.width() * content.width(),
                   decoded.y() / kDecodedBoard.height() * content.height());
}

// Returns with only the types filled in when the sequence is not the expected one. That check is
// what makes the static casts below valid, and the caller finds the mismatch when it compares the
// types.
SentFigure sentFigure(const SentCommands &sent, const QSizeF &content)
{
    SentFigure figure;
    const auto commands = sent.commands();
    for (const std::shared_ptr<CommandBase> &command : commands)
        figure.types.append(command ? command->getCommandType() : -1);
    if (figure.types != QList<int>{CommandTypeDraw, CommandTypeDraw, CommandTypeDraw, CommandTypeShapeInfo,
                                   CommandTypeShapePackage})
        return figure;
    // The begin command carries the first corner and the second draw the rest; the third only ends
    // the stroke, so its points are not read.
    for (int i = 0; i < 2; ++i) {
        for (const VyoXTabletPoint &sample : std::static_pointer_cast<CommandDraw>(commands.at(i))->getPoints())
            figure.outline.append(toContent(sample.pos(), content));
    }
    const ShapeInfoParam info = std::static_pointer_cast<CommandShapeInfo>(commands.at(3))->getShapeInfo();
    for (const ContourPoint &key : info.keyPoints) {
        figure.keys.append(toContent(QPointF(key.x(), key.y()), content));
        figure.keyKinds.append(key.kind());
    }
    figure.position = toContent(QPointF(info.offsetX, info.offsetY), content);
    const QPointF extent = toContent(QPointF(info.width, info.height), content);
    figure.size = QSizeF(extent.x(), extent.y());
    figure.rotation = info.rotationAngle;
    figure.members = info.memberIds;
    const auto package = std::static_pointer_cast<CommandShapePackage>(commands.at(4));
    figure.packageStage = package->getStage();
    figure.packageIds = package->getStageCommandIds();
    figure.expectedPackageIds = {commands.at(0)->getId(), commands.at(3)->getId()};
    return figure;
}

// Points are compared pairwise in order, so the same corners starting elsewhere do not match. A
// tolerance of 0 demands equal positions.
bool sameFigurePoints(const Pixels &a, const Pixels &b, double within = 0.01)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (QLineF(a.at(i), b.at(i)).length() > within)
            return false;
    }
    return true;
}

// Writes the points with three decimals for failure messages.
QString describeFigure(const Pixels &points)
{
    QStringList parts;
    for (const QPointF &p : points)
        parts.append(QStringLiteral("(%1, %2)").arg(p.x(), 0, 'f', 3).arg(p.y(), 0, 'f', 3));
    return parts.join(QLatin1Char(' '));
}

// Turns pixels into fractions and flags them: 0 for the point at centreIndex, 1 for the others.
// The default of -1 matches no index. On a 1000 by 500 area (200, 50) becomes (0.2, 0.1).
std::vector<SKPoint> kitPoints(const Pixels &pixels, const QSizeF &content, int centreIndex = -1)
{
    std::vector<SKPoint> points;
    for (int i = 0; i < pixels.size(); ++i)
        points.emplace_back(pixels.at(i).x() / content.width(), pixels.at(i).y() / content.height(),
                            i == centreIndex ? 0 : 1);
    return points;
}

// The inverse of kitPoints, without the vertex flags.
Pixels pixelsOf(const std::vector<SKPoint> &points, const QSizeF &content)
{
    Pixels pixels;
    for (const SKPoint &p : points)
        pixels.append(QPointF(p.x * content.width(), p.y * content.height()));
    return pixels;
}

bool isTriangle(int type)
{
    return type >= 2300 && type <= 2305;
}

// The figure's outline is its corners closed, and its description holds the
// same corners relative to their smallest corner (a triangle's also its
// centre, the middle of their box, as a point that is not a vertex).
void verifyFigure(const SentFigure &figure, int type, const Pixels &corners)
{
    // A failed check returns from this helper only, and the calling test goes on with its own
    // checks.
    QCOMPARE(figure.types, (QList<int>{CommandTypeDraw, CommandTypeDraw, CommandTypeDraw, CommandTypeShapeInfo,
                                       CommandTypeShapePackage}));
    QVERIFY2(sameFigurePoints(figure.outline, corners + Pixels{corners.first()}),
             qPrintable(describeFigure(figure.outline)));
    const QRectF box = QPolygonF(corners).boundingRect();
    QVERIFY(QLineF(figure.position, box.topLeft()).length() < 0.01);
    Pixels relative;
    // For corners (200, 50), (100, 150), (300, 150) the position is (100, 50), the relative
    // corners are (100, 0), (0, 100), (200, 100), and a triangle's centre is (100, 50).
    for (const QPointF &corner : corners)
        relative.append(corner - box.topLeft());
    if (isTriangle(type))
        relative.append(QPointF(box.width() / 2, box.height() / 2));
    QVERIFY2(sameFigurePoints(figure.keys, relative), qPrintable(describeFigure(figure.keys)));
    // Kind 0 marks the point that is not a vertex: one for a triangle, none for a quadrangle.
    QCOMPARE(figure.keyKinds.count(0), isTriangle(type) ? 1 : 0);
    QCOMPARE(figure.packageIds, figure.expectedPackageIds);
}

// A board whose kit works on a content area of the given pixels.
struct FigureBoard
{
    // The content size has to be set before the first shape, because the kit works in fractions of
    // it.
    explicit FigureBoard(const QSizeF &area)
        : content(area)
        , kit(*board.controller().getShapeKit())
    {
        kit.setContentSize(content.width(), content.height());
    }

    // Takes pixels and hands the kit fractions. The id list names one stroke, the outline, so the
    // rebuilt figure can keep that id.
    void process(int type, int mode, const QPointF &at, const QSizeF &box, std::vector<SKPoint> *points,
                 int movedIndex, double rotation)
    {
        // The kit is given raw pointers to these locals, which live until the call has returned.
        const QByteArray item = kFigureItem.toData();
        const QByteArray stroke = kFigureStroke.toData();
        const SKData strokeId(stroke.constData(), stroke.size());
        const std::vector<const SKData *> ids{&strokeId};
        kit.processShape(type, 3, mode, item.constData(), nullptr, at.x() / content.width(),
                         at.y() / content.height(), box.width() / content.width(), box.height() / content.height(),
                         points, movedIndex, rotation, &ids);
    }

    // Turns from one angle to another in degrees, as the beginning of an edit. The box passed is
    // 0.2 by 0.2 whatever the points are; the size sent afterwards is expected to come from the
    // turned corners.
    void rotate(int type, const QPointF &at, std::vector<SKPoint> &points, double from, double to)
    {
        const QByteArray item = kFigureItem.toData();
        const QByteArray stroke = kFigureStroke.toData();
        const SKData strokeId(stroke.constData(), stroke.size());
        const std::vector<const SKData *> ids{&strokeId};
        kit.rotateShape(type, 3, SKShapeEngine::ModeEditBegin, item.constData(), nullptr, at.x() / content.width(),
                        at.y() / content.height(), 0.2, 0.2, &points, from, to, &ids);
    }

    // Members are initialised in this order: kit refers into board, so board has to be declared
    // before it.
    QSizeF content;
    TestBoard board;
    SKShapeEngine &kit;
};

} // namespace

// The shape kit's triangles and quadrangles: their default figures, the
// rules that keep their kind while a corner is dragged, their turns, and
// edits that have no figure.
class TestShapeKitFigures : public QObject
{
    Q_OBJECT

private slots:
    void defaultFigures_data();
    void defaultFigures();
    void draggedCorner_data();
    void draggedCorner();
    void turnedAboutTheCentre_data();
    void turnedAboutTheCentre();
    void rulesFollowTheShapesRotation();
    void editsWithoutAFigureChangeNothing_data();
    void editsWithoutAFigureChangeNothing();
    void storedShapesAreEditedThroughTheKit_data();
    void storedShapesAreEditedThroughTheKit();
    void triangleHandleDragRebuildsTheShapeGroup();
    void planeTransforms();
};

// The boxes start at (100, 50). Triangles stay within the box, while most quadrangles take only
// its width and work out their own height.
void TestShapeKitFigures::defaultFigures_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QSizeF>("content");
    QTest::addColumn<QSizeF>("box");
    QTest::addColumn<Pixels>("corners");
    const QSizeF wide(1000, 500);
    const QSizeF box(200, 100);
    QTest::newRow("free triangle") << 2300 << wide << box << Pixels{{200, 50}, {100, 150}, {300, 150}};
    QTest::newRow("isosceles") << 2302 << wide << box << Pixels{{200, 50}, {100, 150}, {300, 150}};
    // Both legs take the box's height of 100, so half of its width stays unused.
    QTest::newRow("isosceles right") << 2303 << wide << box << Pixels{{100, 50}, {100, 150}, {200, 150}};
    // The upright leg is 100 and the base 100 / sqrt(3), about 57.7, which makes the angle at the
    // upper corner 30 degrees.
    QTest::newRow("right, 30 degrees at the apex")
        << 2301 << wide << box << Pixels{{100, 50}, {100, 150}, {100 + 100 / std::sqrt(3.0), 150}};
    // The edge is the box's smaller side, 100, and the triangle is centred in the width: the apex
    // is at 100 + 150 = 250. Its height is 100 * sqrt(3) / 2, about 86.6.
    QTest::newRow("equilateral") << 2304 << wide << QSizeF(300, 100)
                                 << Pixels{{250, 50}, {200, 50 + 86.60254}, {300, 50 + 86.60254}};
    // Quadrangles 200 pixels wide, 0.618 of that high.
    const double g = 200 * 0.6180339887498949;
    // g is about 123.6 and k about 61.8; k is how far the slanted corners are set in.
    const double k = g / 2;
    // The first corner is set in by a fifth of the width and a fifth of the height, so no two
    // edges are forced to be parallel by a rule.
    QTest::newRow("free quadrangle") << 2306 << wide << box
                                     << Pixels{{140, 50 + g / 5}, {300, 50}, {300, 50 + g}, {100, 50 + g}};
    QTest::newRow("rectangle") << 2307 << wide << box << Pixels{{100, 50}, {300, 50}, {300, 50 + g}, {100, 50 + g}};
    // The edge is the box's width of 200, although the box is only 100 high. The corners run down
    // the left side first, unlike the rectangle's.
    QTest::newRow("square, corners upper left, lower left, lower right, upper right")
        << 2308 << wide << box << Pixels{{100, 50}, {100, 250}, {300, 250}, {300, 50}};
    // The rhombus fits the box: its diagonals are 200 and 100.
    QTest::newRow("rhombus, P2 mirrored") << 2309 << wide << box
                                          << Pixels{{200, 50}, {300, 100}, {200, 150}, {100, 100}};
    // The upper edge runs from about 161.8 to 300 and the lower from 100 to about 238.2, both
    // about 138.2 long.
    QTest::newRow("parallelogram") << 2310 << wide << box
                                   << Pixels{{100 + k, 50}, {300, 50}, {300 - k, 50 + g}, {100, 50 + g}};
    // The same corners as the isosceles trapezoid below; the two types differ in how they follow a
    // dragged corner.
    QTest::newRow("trapezoid") << 2311 << wide << box
                               << Pixels{{100 + k, 50}, {300 - k, 50}, {300, 50 + g}, {100, 50 + g}};
    QTest::newRow("right trapezoid") << 2312 << wide << box
                                     << Pixels{{100, 50}, {300 - k, 50}, {300, 50 + g}, {100, 50 + g}};
    QTest::newRow("isosceles trapezoid") << 2313 << wide << box
                                         << Pixels{{100 + k, 50}, {300 - k, 50}, {300, 50 + g}, {100, 50 + g}};
}

// A shape inserted in a box at (100, 50) is sent once, as a stage-4 package:
// its outline, its description, the package of both.
void TestShapeKitFigures::defaultFigures()
{
    QFETCH(int, type);
    QFETCH(QSizeF, content);
    QFETCH(QSizeF, box);
    QFETCH(Pixels, corners);
    FigureBoard in(content);
    SentCommands sent(in.board);
    // No corners are passed, so the kit works them out from the type and the box.
    in.process(type, SKShapeEngine::ModeCreate, QPointF(100, 50), box, nullptr, 0, 0);
    const SentFigure figure = sentFigure(sent, content);
    verifyFigure(figure, type, corners);
    QCOMPARE(figure.packageStage, 4);

    // The board holds it as a shape group of the type with one outline.
    ItemDataShapeGroup *group = in.board.shapeGroup();
    QVERIFY(group);
    QCOMPARE(int(group->getShapeType()), type);
    QCOMPARE(group->getItems().size(), 1);
    // Four for both families: four corners, or three corners and the centre.
    QCOMPARE(group->getKeyPoints().size(), 4);
}

void TestShapeKitFigures::draggedCorner_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<float>("rotation");
    QTest::addColumn<int>("index");
    QTest::addColumn<Pixels>("dragged");
    QTest::addColumn<Pixels>("corners");
    // Corners relative to the shape at (100, 100) on a 1000 x 1000 area; the
    // dragged one already at its new place.
    QTest::newRow("free triangle keeps the corners") << 2300 << 0.0f << 1 << Pixels{{100, 0}, {30, 170}, {200, 200}}
                                                     << Pixels{{100, 0}, {30, 170}, {200, 200}};
    // The apex's foot on the base is at x 100, and 40 mirrored about it is 160.
    QTest::newRow("isosceles: vertex 2 mirrors vertex 1 through the apex's foot")
        << 2302 << 0.0f << 1 << Pixels{{100, 0}, {40, 200}, {200, 200}} << Pixels{{100, 0}, {40, 200}, {160, 200}};
    // The foot is now at x 60. Vertex 2 stays at 200, so vertex 1 goes to 2 * 60 - 200 = -80.
    QTest::newRow("isosceles: the apex moved, vertex 1 follows")
        << 2302 << 0.0f << 0 << Pixels{{60, 0}, {0, 200}, {200, 200}} << Pixels{{60, 0}, {-80, 200}, {200, 200}};
    // The right angle is at vertex 1. The leg from there to the apex is (-50, -200); a quarter
    // turn makes it (200, -50), which puts vertex 2 at (200, 150).
    QTest::newRow("isosceles right: vertex 2 turns with the dragged leg")
        << 2303 << 0.0f << 0 << Pixels{{-50, 0}, {0, 200}, {200, 200}} << Pixels{{-50, 0}, {0, 200}, {200, 150}};
    // The dragged leg now points straight down from (0, 200), a quarter turn from before. The
    // other leg keeps its length of 200 and turns with it, to (200, 200).
    QTest::newRow("right: the leg not dragged keeps its length")
        << 2301 << 0.0f << 2 << Pixels{{0, 0}, {0, 200}, {0, 300}} << Pixels{{200, 200}, {0, 200}, {0, 300}};
    // The edge from vertex 1 to the apex is 200 long, and the third corner stands 200 * sqrt(3) /
    // 2 = 173.2 beside its middle.
    QTest::newRow("equilateral from the apex")
        << 2304 << 0.0f << 0 << Pixels{{0, 0}, {0, 200}, {200, 200}} << Pixels{{0, 0}, {0, 200}, {173.20508, 100}};
    // Vertex 1 and the dragged vertex 2 stay as the base; the apex goes above the middle, 173.2
    // higher.
    QTest::newRow("equilateral from a base corner")
        << 2304 << 0.0f << 2 << Pixels{{0, 0}, {0, 200}, {200, 200}}
        << Pixels{{100, 200 - 173.20508}, {0, 200}, {200, 200}};
    QTest::newRow("free quadrangle keeps the corners")
        << 2306 << 0.0f << 2 << Pixels{{0, 0}, {200, 0}, {250, 140}, {0, 100}}
        << Pixels{{0, 0}, {200, 0}, {250, 140}, {0, 100}};
    // P0 stays as the opposite corner. P1 takes x from P2 and y from P0, P3 the reverse, so the
    // figure flips over P0 without failing.
    QTest::newRow("rectangle dragged past its opposite corner")
        << 2307 << 0.0f << 2 << Pixels{{0, 0}, {200, 0}, {-100, -50}, {0, 100}}
        << Pixels{{0, 0}, {-100, 0}, {-100, -50}, {0, -50}};
    // The shape's own axis points down here, so P1 shares x with P0 and y with P2; without
    // rotation it would be the other way round.
    QTest::newRow("rectangle at 90 degrees: down is along")
        << 2307 << 90.0f << 0 << Pixels{{-20, -30}, {200, 0}, {200, 100}, {0, 100}}
        << Pixels{{-20, -30}, {-20, 100}, {200, 100}, {200, -30}};
    // P0 is (40, -25) from the fixed P2. The smaller distance becomes the edge and both directions
    // are kept, giving (225, 175). The placeholder (0, 0) corners are replaced.
    QTest::newRow("square 40 along, 25 up: edge 25")
        << 2308 << 0.0f << 0 << Pixels{{240, 175}, {0, 0}, {200, 200}, {0, 0}}
        << Pixels{{225, 175}, {200, 175}, {200, 200}, {225, 200}};
    // The offset (-25, 40) is cut to (-25, 25). P1 again takes y from P0 and x from P2, which
    // keeps the corners running in the same direction as in the default square.
    QTest::newRow("square 25 back, 40 down: edge 25 on the other side")
        << 2308 << 0.0f << 0 << Pixels{{175, 240}, {0, 0}, {200, 200}, {0, 0}}
        << Pixels{{175, 225}, {200, 225}, {200, 200}, {175, 200}};
    // P1 and P3 hold the diagonal with its middle at (100, 100). P0 loses its sideways part and
    // becomes (100, -20); P2 is its mirror image at (100, 220).
    QTest::newRow("rhombus: onto the perpendicular, the opposite mirrored")
        << 2309 << 0.0f << 0 << Pixels{{130, -20}, {200, 100}, {100, 200}, {0, 100}}
        << Pixels{{100, -20}, {200, 100}, {100, 220}, {0, 100}};
    // The middle of P1 and P3 is (100, 50), and P0 mirrored through it gives (130, 110).
    QTest::newRow("parallelogram: the opposite corner mirrored")
        << 2310 << 0.0f << 0 << Pixels{{70, -10}, {200, 0}, {150, 100}, {0, 100}}
        << Pixels{{70, -10}, {200, 0}, {130, 110}, {0, 100}};
    // P1 takes the new height of 10 to keep the upper edge level, and P3 moves from 0 to -30 so
    // that P0 does not lie left of it.
    QTest::newRow("trapezoid: P0 left of P3 pulls P3 along")
        << 2311 << 0.0f << 0 << Pixels{{-30, 10}, {150, 0}, {200, 100}, {0, 100}}
        << Pixels{{-30, 10}, {150, 10}, {200, 100}, {-30, 100}};
    // P0 is stopped at P1's x of 150 but keeps its height of 20, leaving an upper edge without
    // length.
    QTest::newRow("trapezoid: P0 past P1 meets it")
        << 2311 << 0.0f << 0 << Pixels{{180, 20}, {150, 0}, {200, 100}, {0, 100}}
        << Pixels{{150, 20}, {150, 20}, {200, 100}, {0, 100}};
    QTest::newRow("trapezoid: 0.8 pixel before P1 counts as reaching it")
        << 2311 << 0.0f << 0 << Pixels{{149.2, 20}, {150, 0}, {200, 100}, {0, 100}}
        << Pixels{{150, 20}, {150, 20}, {200, 100}, {0, 100}};
    // P3 follows to the height of 110, and P1 is drawn back from 150 to 120 so that it does not
    // reach beyond P2.
    QTest::newRow("trapezoid: P2 before P1 pushes P1 above it")
        << 2311 << 0.0f << 2 << Pixels{{50, 0}, {150, 0}, {120, 110}, {0, 100}}
        << Pixels{{50, 0}, {120, 0}, {120, 110}, {0, 110}};
    // P1 takes P0's height and P3 its x, so the edge from P0 to P3 stays at a right angle to the
    // parallel edges.
    QTest::newRow("right trapezoid: P0 moved, P3 below it")
        << 2312 << 0.0f << 0 << Pixels{{20, -10}, {150, 0}, {200, 100}, {0, 100}}
        << Pixels{{20, -10}, {150, -10}, {200, 100}, {20, 100}};
    // P2 is stopped at x 0 on the upright edge, and P3 comes down to its height; the upper edge is
    // left alone.
    QTest::newRow("right trapezoid: P2 past the edge P0-P3 meets P3")
        << 2312 << 0.0f << 2 << Pixels{{0, 0}, {150, 0}, {-20, 110}, {0, 100}}
        << Pixels{{0, 0}, {150, 0}, {0, 110}, {0, 110}};
    // P0 stops at P1's x of 150, and P3 moves there too to keep the left edge upright.
    QTest::newRow("right trapezoid: P0 past P1 shrinks the upper edge")
        << 2312 << 0.0f << 0 << Pixels{{170, -10}, {150, 0}, {200, 100}, {0, 100}}
        << Pixels{{150, -10}, {150, -10}, {200, 100}, {150, 100}};
    // P1 at 150 is reached before P2 at 200, so it sets the limit: P0 and P3 both end at x 150,
    // and P2 takes the height of 120.
    QTest::newRow("right trapezoid: P3 past P2 and P1")
        << 2312 << 0.0f << 3 << Pixels{{0, 0}, {150, 0}, {200, 100}, {230, 120}}
        << Pixels{{150, 0}, {150, 0}, {200, 120}, {150, 120}};
    // The lower edge now runs from 10 to 200, so the line of symmetry is at 105. P1 stays at 150
    // and P0 becomes 210 - 150 = 60.
    QTest::newRow("isosceles trapezoid: P3 10 along, P0 follows")
        << 2313 << 0.0f << 3 << Pixels{{50, 0}, {150, 0}, {200, 100}, {10, 100}}
        << Pixels{{60, 0}, {150, 0}, {200, 100}, {10, 100}};
    // The lower edge keeps the line of symmetry at 100, so P0 at 40 puts P1 at 160, on the same
    // height.
    QTest::newRow("isosceles trapezoid: P0 mirrored into P1")
        << 2313 << 0.0f << 0 << Pixels{{40, 10}, {150, 0}, {200, 100}, {0, 100}}
        << Pixels{{40, 10}, {160, 10}, {200, 100}, {0, 100}};
    // P0 would cross the line at x 100, so both upper corners end on it at the dragged height of
    // 5.
    QTest::newRow("isosceles trapezoid: P0 past the symmetry line meets P1 on it")
        << 2313 << 0.0f << 0 << Pixels{{120, 5}, {150, 0}, {200, 100}, {0, 100}}
        << Pixels{{100, 5}, {100, 5}, {200, 100}, {0, 100}};
    // P3 stops at P2, which moves the line of symmetry to 200; P1 at 300 then puts P0 at 100.
    QTest::newRow("isosceles trapezoid: P3 past P2 shrinks the lower edge")
        << 2313 << 0.0f << 3 << Pixels{{-100, 0}, {300, 0}, {200, 100}, {210, 100}}
        << Pixels{{100, 0}, {300, 0}, {200, 100}, {200, 100}};
    // With the lower edge shrunk to 200, P0 would be at 250, beyond P1. So the upper edge shrinks
    // to P1 instead, the line of symmetry goes through 150, and P3 mirrors P2 at 100.
    QTest::newRow("isosceles trapezoid: P3 past both edges shrinks the upper one")
        << 2313 << 0.0f << 3 << Pixels{{50, 0}, {150, 0}, {200, 100}, {230, 100}}
        << Pixels{{150, 0}, {150, 0}, {200, 100}, {100, 100}};
    // P1 follows P2 240 to the left, past P0: the upper edge shrinks to P0
    // and the lower one is mirrored about the v-line through it.
    QTest::newRow("isosceles trapezoid: P2 far past P3 shrinks the upper edge")
        << 2313 << 0.0f << 2 << Pixels{{50, 0}, {150, 0}, {-40, 100}, {0, 100}}
        << Pixels{{50, 0}, {50, 0}, {100, 100}, {0, 100}};
}

// A corner dragged: an edit begins (stage 0) and the kit sends the figure
// its rule makes of the corners; the caller's corners become relative to
// the new position.
void TestShapeKitFigures::draggedCorner()
{
    QFETCH(int, type);
    QFETCH(float, rotation);
    QFETCH(int, index);
    QFETCH(Pixels, dragged);
    QFETCH(Pixels, corners);
    const QSizeF content(1000, 1000);
    FigureBoard in(content);
    const QPointF at(100, 100);
    std::vector<SKPoint> points = kitPoints(dragged, content);
    // A triangle's list needs its centre as a fourth point, flagged 0; without it the edit would
    // be refused.
    if (isTriangle(type))
        points.emplace_back(0.1, 0.1, 0);
    SentCommands sent(in.board);
    in.process(type, SKShapeEngine::ModeEditBegin, at, QSizeF(200, 200), &points, index, rotation);
    Pixels absolute;
    for (const QPointF &corner : corners)
        absolute.append(corner + at);
    const SentFigure figure = sentFigure(sent, content);
    verifyFigure(figure, type, absolute);
    QCOMPARE(figure.packageStage, 0);
    // The angle is passed through to the description unchanged.
    QCOMPARE(figure.rotation, rotation);
    // The outline keeps the id the board gave it.
    QCOMPARE(figure.members, QList<VyoXUuid>{kFigureStroke});
    // The kit has rewritten the caller's list in place. For a triangle the cut drops the trailing
    // centre, so only corners are compared.
    const Pixels written = pixelsOf(points, content).mid(0, corners.size());
    QVERIFY2(sameFigurePoints(written, figure.keys.mid(0, corners.size())), qPrintable(describeFigure(written)));
}

// The expected corners are absolute. In the first row the centre is (200, 200), and the apex, 100
// above it at (200, 100), turns to (300, 200).
void TestShapeKitFigures::turnedAboutTheCentre_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<Pixels>("corners");
    QTest::addColumn<double>("from");
    QTest::addColumn<float>("to");
    QTest::addColumn<Pixels>("turned");
    QTest::addColumn<QSizeF>("size");
    // At (100, 100) on a 1000 x 1000 area; a triangle's centre follows its
    // corners in the list.
    QTest::newRow("triangle a quarter turn about its centre")
        << 2300 << Pixels{{100, 0}, {0, 200}, {200, 200}, {100, 100}} << 0.0 << 90.0f
        << Pixels{{300, 200}, {100, 100}, {100, 300}} << QSizeF(200, 200);
    // Equal angles turn nothing, so only the offset of (100, 100) is added, but the figure is
    // still sent.
    QTest::newRow("triangle by no angle is sent unchanged")
        << 2303 << Pixels{{0, 0}, {0, 200}, {200, 200}, {100, 100}} << 30.0 << 30.0f
        << Pixels{{100, 100}, {100, 300}, {300, 300}} << QSizeF(200, 200);
    // What counts is the difference of 90 degrees. The centre is (200, 150); P0 at (100, 100) goes
    // to (250, 50), and width and height change places.
    QTest::newRow("rectangle about the middle of P0 and P2")
        << 2307 << Pixels{{0, 0}, {200, 0}, {200, 100}, {0, 100}} << 10.0 << 100.0f
        << Pixels{{250, 50}, {250, 250}, {150, 250}, {150, 50}} << QSizeF(100, 200);
    // The centre is (200, 150), the middle of the bounding box; the middle of P0 and P2 would be
    // (220, 150).
    QTest::newRow("free quadrangle about the middle of its box")
        << 2306 << Pixels{{40, 0}, {200, 0}, {200, 100}, {0, 100}} << 0.0 << 180.0f
        << Pixels{{260, 200}, {100, 200}, {100, 100}, {300, 100}} << QSizeF(200, 100);
    // The diagonals cross a third of the way down, at (200, 133.3), so a half turn takes the upper
    // corners from height 100 to 166.7 and the lower ones from 200 to 66.7.
    QTest::newRow("trapezoid about the crossing of its diagonals")
        << 2311 << Pixels{{50, 0}, {150, 0}, {200, 100}, {0, 100}} << 0.0 << 180.0f
        << Pixels{{250, 100 + 200 / 3.0}, {150, 100 + 200 / 3.0}, {100, 100 - 100 / 3.0},
                  {300, 100 - 100 / 3.0}}
        << QSizeF(200, 100);
}

// A turn sends the figure turned about its centre, described with the new
// rotation relative to its new smallest corner.
void TestShapeKitFigures::turnedAboutTheCentre()
{
    QFETCH(int, type);
    QFETCH(Pixels, corners);
    QFETCH(double, from);
    QFETCH(float, to);
    QFETCH(Pixels, turned);
    QFETCH(QSizeF, size);
    const QSizeF content(1000, 1000);
    FigureBoard in(content);
    // The shape is created at the starting angle first; the recorder comes later, so these
    // commands are not counted.
    in.process(type, SKShapeEngine::ModeCreate, QPointF(100, 100), QSizeF(200, 200), nullptr, 0, from);
    std::vector<SKPoint> points = kitPoints(corners, content, isTriangle(type) ? 3 : -1);
    SentCommands sent(in.board);
    in.rotate(type, QPointF(100, 100), points, from, to);
    const SentFigure figure = sentFigure(sent, content);
    verifyFigure(figure, type, turned);
    QCOMPARE(figure.rotation, to);
    // The size is the extent of the turned corners, which a quarter turn of the rectangle changes
    // from 200 by 100 to 100 by 200.
    QVERIFY2(qAbs(figure.size.width() - size.width()) < 0.01 && qAbs(figure.size.height() - size.height()) < 0.01,
             qPrintable(QStringLiteral("%1 x %2").arg(figure.size.width()).arg(figure.size.height())));
}

// A rectangle dragged at -30 degrees behaves as at 330: its edges run along
// the turned axes, and the two corners are where the dragged and opposite
// corners say.
void TestShapeKitFigures::rulesFollowTheShapesRotation()
{
    const QSizeF content(1000, 1000);
    QList<Pixels> outlines;
    for (const float rotation : {-30.0f, 330.0f}) {
        FigureBoard in(content);
        std::vector<SKPoint> points = kitPoints({{-40, -20}, {200, 0}, {200, 100}, {0, 100}}, content);
        SentCommands sent(in.board);
        in.process(2307, SKShapeEngine::ModeEditBegin, QPointF(100, 100), QSizeF(200, 100), &points, 0, rotation);
        outlines.append(sentFigure(sent, content).outline);
    }
    // Compared far more tightly than elsewhere, because the two angles name the same direction.
    QVERIFY(sameFigurePoints(outlines.at(0), outlines.at(1), 1e-6));
    const Pixels &c = outlines.at(0);
    // Two empty outlines would pass the comparison above, so the count is checked before corners
    // are read.
    QCOMPARE(c.size(), 5);
    // The direction of the shape's own first axis, about (0.866, -0.5).
    const QPointF u(std::cos(qDegreesToRadians(330.0)), std::sin(qDegreesToRadians(330.0)));
    const QPointF edge = c.at(1) - c.at(0);
    const QPointF side = c.at(3) - c.at(0);
    QVERIFY(qAbs(QPointF::dotProduct(edge, side)) < 0.01);
    // P1 took P0's across-coordinate: the edge between them runs along u.
    QVERIFY(qAbs(edge.x() * u.y() - edge.y() * u.x()) < 0.01);
    // Rules out a collapsed figure, for which both products above would be zero as well.
    QVERIFY(QLineF(QPointF(), edge).length() > 10);
    // The dragged corner (-40, -20) plus the position (100, 100); the opposite corner (200, 100)
    // likewise gives (300, 200).
    QVERIFY(QLineF(c.at(0), QPointF(60, 80)).length() < 0.01);
    QVERIFY(QLineF(c.at(2), QPointF(300, 200)).length() < 0.01);
}

// The log column holds the debug message the refusal must produce; an empty one means that no
// message is expected.
void TestShapeKitFigures::editsWithoutAFigureChangeNothing_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<Pixels>("corners");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("turn");
    QTest::addColumn<QString>("log");
    const Pixels rectangle{{0, 0}, {200, 0}, {200, 100}, {0, 100}};
    // P1 and P3 coincide, so there is no diagonal whose perpendicular P0 could be placed on.
    QTest::newRow("rhombus whose N and R coincide")
        << 2309 << Pixels{{100, 0}, {0, 100}, {100, 200}, {0, 100}} << 0 << false
        << QStringLiteral("quadrangle edit refused: degenerate figure");
    QTest::newRow("three corners") << 2307 << rectangle.mid(0, 3) << 0 << false
                                   << QStringLiteral("quadrangle edit refused: four corners and a corner index 0 to 3 "
                                                     "needed");
    QTest::newRow("corner index -1") << 2307 << rectangle << -1 << false
                                     << QStringLiteral("quadrangle edit refused: four corners and a corner index 0 "
                                                       "to 3 needed");
    QTest::newRow("corner index 4") << 2313 << rectangle << 4 << false
                                    << QStringLiteral("quadrangle edit refused: four corners and a corner index 0 "
                                                      "to 3 needed");
    // Both diagonals are (100, 0), so they never cross and the trapezoid has no centre to turn
    // about.
    QTest::newRow("trapezoid turned with parallel diagonals")
        << 2311 << Pixels{{0, 0}, {0, 50}, {100, 0}, {100, 50}} << 0 << true
        << QStringLiteral("quadrangle turn refused: no centre");
    QTest::newRow("turn with three corners") << 2307 << rectangle.mid(0, 3) << 0 << true << QString();
    // The first two corners coincide, so the leg between them has no direction to set the right
    // angle against.
    QTest::newRow("right triangle with a zero leg")
        << 2301 << Pixels{{0, 200}, {0, 200}, {200, 200}, {100, 100}} << 0 << false
        << QStringLiteral("triangle edit refused: degenerate figure");
    // Both base corners lie at (200, 200), so no base line exists to mirror across.
    QTest::newRow("isosceles triangle on no base")
        << 2302 << Pixels{{100, 0}, {200, 200}, {200, 200}, {100, 100}} << 1 << false
        << QStringLiteral("triangle edit refused: degenerate figure");
    // The centre is missing, and the edit is dropped without a message.
    QTest::newRow("triangle of three points") << 2300 << Pixels{{100, 0}, {0, 200}, {200, 200}} << 0 << false
                                              << QString();
}

// An edit that makes no figure sends nothing and leaves the shape's box and
// the caller's corners as they were.
void TestShapeKitFigures::editsWithoutAFigureChangeNothing()
{
    QFETCH(int, type);
    QFETCH(Pixels, corners);
    QFETCH(int, index);
    QFETCH(bool, turn);
    QFETCH(QString, log);
    const QSizeF content(1000, 1000);
    FigureBoard in(content);
    in.process(type, SKShapeEngine::ModeCreate, QPointF(100, 100), QSizeF(200, 200), nullptr, 0, 0);
    const SKBaseShape *shape = SKShapeEngineTestAccess::currentShape(in.kit);
    // Position and size are copied now, since the shape object itself is the one that is edited.
    const SKPoint position = shape->position();
    const SKSize size = shape->size();
    std::vector<SKPoint> points = kitPoints(corners, content, isTriangle(type) ? 3 : -1);
    const Pixels before = pixelsOf(points, content);
    SentCommands sent(in.board);
    // Announcing an empty message would make the test wait for one, so the quiet rows skip this.
    if (!log.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(log));
    // The edit is placed at (300, 300) rather than at the created (100, 100), so a position taken
    // over before the refusal would be noticed.
    if (turn)
        in.rotate(type, QPointF(300, 300), points, 0, 90);
    else
        in.process(type, SKShapeEngine::ModeEditEnd, QPointF(300, 300), QSizeF(200, 200), &points, index, 0);
    QVERIFY(sent.commands().isEmpty());
    // The kit still works on the same object; it was not replaced.
    QCOMPARE(SKShapeEngineTestAccess::currentShape(in.kit), shape);
    QCOMPARE(shape->position().x, position.x);
    QCOMPARE(shape->position().y, position.y);
    QCOMPARE(shape->size().width, size.width);
    QCOMPARE(shape->size().height, size.height);
    QVERIFY(sameFigurePoints(pixelsOf(points, content), before, 0));
}

// The rectangle is stored as two corners and becomes four key points, its vertex 2 going from
// (110, 60) to (140, 80). The triangle's third corner goes from (60, 90) to (90, 110).
void TestShapeKitFigures::storedShapesAreEditedThroughTheKit_data()
{
    QTest::addColumn<int>("recordType");
    QTest::addColumn<Pixels>("stored");
    QTest::addColumn<int>("shapeType");
    QTest::addColumn<Pixels>("edited");
    // Vertex 2 dragged 30 right and 20 down.
    QTest::newRow("rectangle keeps its right angles") << int(ItemTypeRectangle) << Pixels{{10, 10}, {110, 60}} << 2307
                                                      << Pixels{{10, 10}, {140, 10}, {140, 80}, {10, 80}};
    QTest::newRow("free triangle") << int(ItemTypeTriangle) << Pixels{{10, 10}, {110, 10}, {60, 90}} << 2300
                                   << Pixels{{10, 10}, {110, 10}, {90, 110}};
}

// A shape of a stored board is a shape group the kit rebuilds when one of
// its corners is moved, under the same group and outline ids.
void TestShapeKitFigures::storedShapesAreEditedThroughTheKit()
{
    QFETCH(int, recordType);
    QFETCH(Pixels, stored);
    QFETCH(int, shapeType);
    QFETCH(Pixels, edited);
    TestBoard board;
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    // QDataStream otherwise writes a float in eight bytes, and the coordinates would not fit the
    // record.
    out.setFloatingPointPrecision(QDataStream::SinglePrecision);
    // The explicit integer types fix the width of every field; the last is the number of points
    // that follow.
    out << quint8(2) << quint32(0xFF0000FF) << quint32(0) << quint8(0) << quint16(stored.size());
    for (const QPointF &point : stored)
        out << float(point.x() / 1280) << float(point.y() / 720);
    QVERIFY(board.readInline(BoardFileBytes::fileOfRecords(BoardFileBytes::withLength(quint8(recordType), payload))));
    ItemDataShapeGroup *group = board.shapeGroup();
    QVERIFY(group);
    QCOMPARE(int(group->getShapeType()), shapeType);
    const VyoXUuid groupId = group->getId();
    // value(0) gives null for an empty list where first() would assert; a group without an outline
    // then yields a default id.
    const VyoXUuid outlineId = group->getItems().value(0) ? group->getItems().value(0)->getId() : VyoXUuid();
    QVector<ContourPoint> keys = group->getKeyPoints();
    QVERIFY(keys.size() >= 3);
    // Adds the drag to x and y and keeps kind and index, so the point remains the same vertex.
    keys[2] = ContourPoint(keys[2].kind(), keys[2].x() + 30, keys[2].y() + 20, keys[2].index());
    for (const int stage : {0, 2})
        board.controller().sendItemToShapeKit(group->getOffsetX(), group->getOffsetY(), group, 2, keys, stage);

    // The group is looked up again rather than reused, and its id shows whether it is still the
    // same shape.
    ItemDataShapeGroup *rebuilt = board.shapeGroup();
    QVERIFY(rebuilt);
    QCOMPARE(rebuilt->getId(), groupId);
    QCOMPARE(rebuilt->getItems().size(), 1);
    QCOMPARE(rebuilt->getItems().first()->getId(), outlineId);
    const Pixels drawn = rebuilt->getItems().first()->getScenePoints();
    // The coordinates have passed through single precision fractions on the way, hence the wider
    // tolerance of 0.05.
    QVERIFY2(sameFigurePoints(drawn, edited + Pixels{edited.first()}, 0.05), qPrintable(describeFigure(drawn)));
}

// A triangle on the board, selected, dragged by its vertex handle: the
// shape kit rebuilds it by its rule, under the same group and outline.
void TestShapeKitFigures::triangleHandleDragRebuildsTheShapeGroup()
{
    TestBoard board;
    board.view().resize(1280, 720);
    board.view().show();
    // Gesture points are built from global positions, which need the window to be on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&board.view()));
    // Reports no modifier keys, so a key held during the run cannot alter the drag.
    board.view().setModifierSource([] { return Qt::KeyboardModifiers(); });
    board.view().createShape(2302, 400, 300);
    ItemDataShapeGroup *group = board.shapeGroup();
    QVERIFY(group);
    QCOMPARE(group->getItems().size(), 1);
    const VyoXUuid outlineId = group->getItems().first()->getId();
    VyoViewControl &control = *board.view().getViewControl();
    // The outline is what gets selected, yet the handles belong to the group around it.
    control.setSelectedItems({group->getItems().first().data()}, true);
    const QPointer<VyoViewAnchor> handles = control.anchor();
    QVERIFY(handles);
    QCOMPARE(handles->currentItem(), QPointer<BaseItemData>(group));
    QVERIFY(handles->handleRects().contains(1));
    const QPointF grab = handles->handleRects().value(1).center();
    // The key points are relative to the group's offset. The apex is noted before the drag because
    // the group is rebuilt by it.
    const QPointF apex = QPointF(group->getOffsetX(), group->getOffsetY()) + QPointF(group->getKeyPoints().at(0).x(),
                                                                                   group->getKeyPoints().at(0).y());

    // The scene position is rounded to whole view pixels here, which is why the final checks allow
    // 1.5.
    auto gesture = [&](const QPointF &scene, VyoXGesturePoint::PointStatus status) {
        const QPointF global = board.view().viewport()->mapToGlobal(board.view().mapFromScene(scene));
        return VyoXGesturePoint(1, QPointF(), global, 0.5, VyoXGesturePoint::Draw, status, VyoXGesturePoint::Normal);
    };
    const QPointF target = grab + QPointF(40, 0);
    // Press, moves and release have to come in this order, and the release repeats the last
    // position so that it adds no movement.
    control.onPress(gesture(grab, VyoXGesturePoint::Start), false);
    control.onMove(gesture(grab + QPointF(20, 0), VyoXGesturePoint::Move), false);
    control.onMove(gesture(target, VyoXGesturePoint::Move), false);
    control.onRelease(gesture(target, VyoXGesturePoint::End), false);

    ItemDataShapeGroup *edited = board.shapeGroup();
    // The rebuild keeps the same group object and replaces its contents.
    QCOMPARE(edited, group);
    QCOMPARE(edited->getItems().size(), 1);
    const QPointer<BaseItemData> outline = edited->getItems().first();
    QVERIFY(outline);
    QCOMPARE(outline->getId(), outlineId);
    // Vertex 1 moved 40 right along the base; vertex 2 is its mirror image
    // through the apex's foot, 40 to the left; the apex stays.
    const QVector<QPointF> drawn = outline->getScenePoints();
    // Three corners and the first one again to close the outline.
    QCOMPARE(drawn.size(), 4);
    const QRectF box = QPolygonF(drawn).boundingRect();
    // The base was 200 wide and loses 40 at both ends.
    QVERIFY2(qAbs(box.width() - 120) < 1.5, qPrintable(QString::number(box.width())));
    QVERIFY2(QLineF(drawn.first(), apex).length() < 1.5, qPrintable(describeFigure(drawn)));
    QVERIFY2(qAbs((drawn.at(1).x() + drawn.at(2).x()) / 2 - apex.x()) < 1.5, qPrintable(describeFigure(drawn)));
}

// The quadrangle's plane transforms, row vectors times the matrix.
void TestShapeKitFigures::planeTransforms()
{
    // Operations apply in the order they are added: (30, 20) is shifted to (20, 0), turned to (0,
    // -20) and shifted back to (10, 0).
    SKMatrix3 m;
    m.translate(-10, -20);
    m.rotate(3.141592653589793 / 2);
    m.translate(10, 20);
    const SKPoint turned = m.mapPoint(SKPoint(30, 20, 0));
    QVERIFY(qAbs(turned.x - 10) < 1e-9 && qAbs(turned.y - 0) < 1e-9);
    // mapPoint returns a point flagged as a vertex even though the input was flagged 0, while
    // mapPoints below keeps the flag.
    QCOMPARE(int(turned.isVertex), 1);
    SKMatrix3 s;
    // Scaling comes first: (1, 1) becomes (2, 3) and then (3, 4), and x of -2 becomes -4 and then
    // -3.
    s.scale(2, 3);
    s.translate(1, 1);
    std::vector<SKPoint> points{SKPoint(1, 1, 0), SKPoint(-2, 0)};
    s.mapPoints(points);
    QCOMPARE(points.at(0).x, 3.0);
    QCOMPARE(points.at(0).y, 4.0);
    QCOMPARE(int(points.at(0).isVertex), 0);
    QCOMPARE(points.at(1).x, -3.0);
    // With a third component of 0 the translation drops out, so only the scale of 2 and 3 acts on
    // the direction.
    const SKMatrix3::Row v = s.mapVector(1, 1, 0);
    QCOMPARE(v[0], 2.0);
    QCOMPARE(v[1], 3.0);
    QCOMPARE(v[2], 0.0);
}

OCUVI_TEST_CLASS(TestShapeKitFigures)
#include "tst_shapekitfigures.moc"
