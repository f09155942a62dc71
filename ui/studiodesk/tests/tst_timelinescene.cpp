/*
 * Sends mouse gestures through a view into the timeline scene and checks which signals it emits,
 * in which order, and whether the press still reaches the items below. A fixture answers the
 * scene's questions from preset values and logs each signal as a word. A data table pairs those
 * answers and a movement with the expected log, and a separate test covers the right button.
 */
#include "studiodesk/recordmanager/VideoEditingGraphicsScene.h"

#include "TestSuite.h"
#include "TimelineFixture.h"

#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QtTest>

using namespace TimelineFixture;

namespace {

// The scene with one selectable box under the mouse (selected when a press
// reaches it) and an owner whose answers the test sets.
struct SceneView
{
    // The scene is declared before the view, so the view is destroyed first and never refers to a
    // scene that is gone.
    VideoEditingGraphicsScene scene;
    QGraphicsView view{&scene};
    QGraphicsRectItem *box = new QGraphicsRectItem(11, 10, 500, 50);
    bool onHandle = false;
    bool valid = false;
    QString uid;
    QStringList heard;

    SceneView()
    {
        scene.setSceneRect(0, 0, 560, 70);
        box->setFlag(QGraphicsItem::ItemIsSelectable);
        // The scene takes ownership of the box here and deletes it, so the fixture needs no
        // destructor.
        scene.addItem(box);
        // By default a view centres its scene. Pinning it to the top left and giving both the same
        // size keeps the positions used by the tests predictable.
        view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view.resize(560, 70);
        // The scene reads the answer from the reference argument as soon as the emit returns. This
        // works because a lambda connected without a context object runs directly inside the emit;
        // a queued call would answer too late.
        QObject::connect(&scene, &VideoEditingGraphicsScene::signalPressedOnHandle, [this](QPointF, bool &answer) {
            heard << QStringLiteral("handle?");
            answer = onHandle;
        });
        QObject::connect(&scene, &VideoEditingGraphicsScene::signalVerifyPointerPos,
                         [this](QPointF, bool &answer, QString &id) {
                             heard << QStringLiteral("verify?");
                             answer = valid;
                             id = uid;
                         });
        QObject::connect(&scene, &VideoEditingGraphicsScene::signalRelocatePointer,
                         [this](QPointF, QString) { heard << QStringLiteral("relocate"); });
        QObject::connect(&scene, &VideoEditingGraphicsScene::signalMoveBegin,
                         [this] { heard << QStringLiteral("begin"); });
        QObject::connect(&scene, &VideoEditingGraphicsScene::signalMovePointer,
                         [this](QPointF) { heard << QStringLiteral("move"); });
        QObject::connect(&scene, &VideoEditingGraphicsScene::signalMoveOver,
                         [this] { heard << QStringLiteral("over"); });
    }
};

} // namespace

class TestTimelineScene : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void gestures_data();
    void gestures();
    void rightButtonSaysNothing();
};

void TestTimelineScene::init()
{
    // The drag row moves 60 pixels in two steps of 30. The start distance must be below 30 so that
    // the first step already begins the drag; otherwise the log would hold fewer "move" entries
    // than the table expects.
    QVERIFY(QApplication::startDragDistance() < 30);
}

void TestTimelineScene::gestures_data()
{
    QTest::addColumn<bool>("onHandle");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QPointF>("moveBy");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("pressReachesItems");
    const QString id = QStringLiteral("a");
    // A press on a handle ends the questions: the position is not verified and the press goes on
    // to the items.
    QTest::newRow("on a handle") << true << true << id << QPointF(60, 0) << QStringList{"handle?"} << true;
    QTest::newRow("not validated") << false << false << id << QPointF(60, 0)
                                   << QStringList{"handle?", "verify?"} << true;
    // A positive answer is not enough; with an empty uid the press is treated like one that was
    // not validated.
    QTest::newRow("validated without a piece") << false << true << QString() << QPointF(60, 0)
                                               << QStringList{"handle?", "verify?"} << true;
    // The pointer is relocated on the press, but 30 pixels straight down start no drag, so neither
    // "begin" nor "over" follows.
    QTest::newRow("vertical move only") << false << true << id << QPointF(0, 30)
                                        << QStringList{"handle?", "verify?", "relocate"} << false;
    // The press gives handle?, verify? and relocate; the move to x = 130 gives begin and the first
    // move; the one to x = 160 gives the second move; the release gives over.
    QTest::newRow("drag") << false << true << id << QPointF(60, 0)
                          << QStringList{"handle?", "verify?", "relocate", "begin", "move", "move", "over"} << false;
}

void TestTimelineScene::gestures()
{
    QFETCH(bool, onHandle);
    QFETCH(bool, valid);
    QFETCH(QString, uid);
    QFETCH(QPointF, moveBy);
    QFETCH(QStringList, expected);
    QFETCH(bool, pressReachesItems);
    SceneView fixture;
    fixture.onHandle = onHandle;
    fixture.valid = valid;
    fixture.uid = uid;
    // Inside the box, which spans x 11 to 511 and y 10 to 60, so a press that the scene passes on
    // selects it.
    const QPointF at(100, 30);
    press(&fixture.view, at);
    move(&fixture.view, at + moveBy / 2);
    move(&fixture.view, at + moveBy);
    release(&fixture.view, at + moveBy);
    QCOMPARE(fixture.heard, expected);
    // Selection is the visible trace of the press: the box stays unselected when the scene keeps
    // the press for itself.
    QCOMPARE(fixture.box->isSelected(), pressReachesItems);
}

void TestTimelineScene::rightButtonSaysNothing()
{
    SceneView fixture;
    // With these answers a left press would relocate the pointer and the move would start a drag,
    // so an empty log can only be due to the button.
    fixture.valid = true;
    fixture.uid = QStringLiteral("a");
    press(&fixture.view, QPointF(100, 30), Qt::RightButton);
    move(&fixture.view, QPointF(200, 30));
    release(&fixture.view, QPointF(200, 30), Qt::RightButton);
    QVERIFY(fixture.heard.isEmpty());
}

OCUVI_TEST_CLASS(TestTimelineScene)
#include "tst_timelinescene.moc"
