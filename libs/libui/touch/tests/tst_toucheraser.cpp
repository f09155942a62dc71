/*
 * Sends touch sequences to a widget that has grabbed the eraser gesture and compares every path it
 * reads, together with the gesture's state. A contact becomes an eraser by its size, at once or
 * later in the stroke, or while the pen's eraser button is held. Each test builds contacts in
 * millimetres, so init() first measures the millimetres-per-pixel factor on a 65-inch screen. The
 * view answers the prepare event before any path can be read, and its refusal keeps the gesture
 * away altogether.
 */
#include "touch/Gesture/VyoGestureEvents.h"
#include "touch/Gesture/VyoPainterEraserGesture.h"
#include "touch/Gesture/VyoPainterEraserRecognizer.h"
#include "touch/SkizzePen/SkizzePen.h"
#include "touch/VyoTouch.h"

#include "DezareKitControl.h"
#include "TestSuite.h"
#include "TouchDriver.h"

#include <QGestureEvent>
#include <QTouchDevice>
#include <QWidget>
#include <QtTest>

#include <memory>

using Point = VyoXGesturePoint;

namespace {

// (status, x, y) of each point, and the gesture's state when the board read them.
using PathRow = std::tuple<int, int, int>;
struct Read
{
    Qt::GestureState state;
    QList<PathRow> points;
    bool operator==(const Read &other) const { return state == other.state && points == other.points; }
};

// QCOMPARE prints differing reads through this overload and frees the text with delete[], hence
// qstrdup.
char *toString(const Read &read)
{
    QString text = QStringLiteral("state %1:").arg(int(read.state));
    for (const PathRow &row : read.points)
        text += QStringLiteral(" (%1 %2,%3)").arg(std::get<0>(row)).arg(std::get<1>(row)).arg(std::get<2>(row));
    return qstrdup(qPrintable(text));
}

// The board's view as the eraser sees it: answers the prepare event and
// reads the path at every gesture event, twice when asked.
class EraserView : public QWidget
{
public:
    bool accept = true;
    bool readTwice = false;
    QList<Read> reads;
    Qt::GestureType type = Qt::CustomGesture;

protected:
    bool event(QEvent *event) override
    {
        // Returning true says the event was handled; the answer to the recogniser is the accepted
        // flag.
        if (event->type() == VyoGesturePrepare) {
            event->setAccepted(accept);
            return true;
        }
        if (event->type() != QEvent::Gesture)
            return QWidget::event(event);
        // Another gesture in the same event gives null here and is passed over without a read.
        auto *eraser = qobject_cast<VyoPainterEraserGesture *>(static_cast<QGestureEvent *>(event)->gesture(type));
        if (!eraser)
            return true;
        read(eraser);
        if (readTwice)
            read(eraser);
        return true;
    }

private:
    // Reading uses up points: once the gesture is past Started, a second read at the same event
    // finds nothing new. The rows hold rounded global positions so that they compare exactly.
    void read(VyoPainterEraserGesture *eraser)
    {
        Read read{eraser->state(), {}};
        for (const Point &point : eraser->genData(nullptr)) {
            // A failing QCOMPARE leaves only this function, and the read is then not recorded.
            QCOMPARE(point.type(), Point::Eraser);
            QCOMPARE(point.globalPos(), point.pos() + QPointF(mapToGlobal(QPoint())));
            read.points.append(PathRow(point.status(), qRound(point.globalPos().x()), qRound(point.globalPos().y())));
        }
        reads.append(read);
    }
};

SkizzeDevice const SmartPen = reinterpret_cast<SkizzeDevice>(quintptr(0x5c1));

// The pen's button record: the eraser button held, or nothing.
QByteArray eraserButton(bool held)
{
    // The button record of the kit: 26 bytes, code 3 in byte 1 and the button bits in byte 2.
    QByteArray bytes(26, '\0');
    bytes[1] = char(3);
    bytes[2] = char(held ? SkizzePen::ButtonEraser : 0);
    return bytes;
}

}

// Needed for the column of expected rows, which QTest stores in a QVariant.
Q_DECLARE_METATYPE(QList<PathRow>)

class TestTouchEraser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void thinFingerNeverErases();
    void palmFoundAtTheThirdUpdate();
    void palmAtOnceReadTwice();
    void handOver_data();
    void handOver();
    void eraserButtonMakesAFingerErase();
    void refusedByTheView();

private:
    QSizeF mm(qreal size) const;

    QTouchDevice *m_screen = nullptr;
    Qt::GestureType m_type = Qt::CustomGesture;
    std::unique_ptr<EraserView> m_view;
    std::unique_ptr<TouchDriver> m_touch;
};

void TestTouchEraser::initTestCase()
{
    m_screen = QTest::createTouchDevice(QTouchDevice::TouchScreen);
    // Without Area the measured factor would be 0 and no contact could be told by its size.
    m_screen->setCapabilities(QTouchDevice::Position | QTouchDevice::Area);
    // Registered with Qt directly: the hub's own kind may hold a test recogniser here.
    m_type = QGestureRecognizer::registerRecognizer(new VyoPainterEraserRecognizer);
    // The pen's clock stands still, so no time passes for its buttons during these tests.
    SkizzePen::instance()->setClock([] { return qint64(0); });
}

void TestTouchEraser::init()
{
    VyoTouch::instance()->setTouchScreenSize(65);
    m_view = std::make_unique<EraserView>();
    // The view looks its gesture up by this type, so it has to be the one grabbed below.
    m_view->type = m_type;
    m_view->setGeometry(50, 40, 1200, 900);
    m_view->setAttribute(Qt::WA_AcceptTouchEvents);
    m_view->grabGesture(m_type);
    m_touch = std::make_unique<TouchDriver>(m_screen);
    // A driver of its own for the measurement: its press goes to the recogniser's factor only,
    // never to the view, and leaves no finger down in m_touch.
    TouchDriver probe(m_screen);
    probe.press(0, QPointF(10, 10), QSizeF(1, 1));
    VyoGestureRecognizer::updateMillimetresPerPixel(probe.take());
    // mm() divides by this factor.
    QVERIFY(VyoGestureRecognizer::millimetresPerPixel() > 0);
}

void TestTouchEraser::cleanup()
{
    // Lifts and delivers what is still down while the view exists, so that no gesture is left
    // running when the view is destroyed.
    m_touch->releaseAll();
    m_touch->sendTo(m_view.get());
    m_view.reset();
    m_touch.reset();
    VyoTouch::instance()->setTouchScreenSize(0);
}

QSizeF TestTouchEraser::mm(qreal size) const
{
    const double px = size / VyoGestureRecognizer::millimetresPerPixel();
    return QSizeF(px, px);
}

void TestTouchEraser::thinFingerNeverErases()
{
    m_touch->press(1, QPointF(500, 500), mm(8));
    m_touch->sendTo(m_view.get());
    for (int x : {520, 540, 560}) {
        m_touch->move(1, QPointF(x, 500));
        m_touch->sendTo(m_view.get());
    }
    m_touch->release(1);
    m_touch->sendTo(m_view.get());
    QVERIFY(m_view->reads.isEmpty());
}

void TestTouchEraser::palmFoundAtTheThirdUpdate()
{
    m_touch->press(1, QPointF(500, 500), mm(8));
    m_touch->sendTo(m_view.get());
    for (int x : {510, 520}) {
        m_touch->move(1, QPointF(x, 500));
        m_touch->sendTo(m_view.get());
    }
    QVERIFY(m_view->reads.isEmpty());
    // The same finger grows from 8 to 40 mm, as when a hand is laid down after its edge.
    m_touch->setContact(1, mm(40));
    m_touch->move(1, QPointF(530, 500));
    m_touch->sendTo(m_view.get());
    // The first read holds the points gathered before the palm was found, up to 520. The position
    // 530 of the finding update is left out, and the path goes on at 540.
    m_touch->move(1, QPointF(540, 505));
    m_touch->sendTo(m_view.get());
    m_touch->release(1);
    m_touch->sendTo(m_view.get());
    // The update that found the palm adds no point of its own.
    const QList<Read> expected{
        {Qt::GestureStarted, {PathRow(Point::Start, 500, 500), PathRow(Point::Move, 510, 500), PathRow(Point::Move, 520, 500)}},
        {Qt::GestureUpdated, {PathRow(Point::Move, 540, 505)}},
        {Qt::GestureFinished, {PathRow(Point::End, 540, 505)}}};
    QCOMPARE(m_view->reads, expected);
}

void TestTouchEraser::palmAtOnceReadTwice()
{
    m_view->readTwice = true;
    m_touch->press(1, QPointF(500, 500), mm(40));
    m_touch->sendTo(m_view.get());
    // In Updated the first read takes the new point, so the second one returns an empty path; in
    // Started both return the start point.
    m_touch->move(1, QPointF(520, 500));
    m_touch->sendTo(m_view.get());
    // While Started every read begins at the start point.
    const QList<Read> expected{{Qt::GestureStarted, {PathRow(Point::Start, 500, 500)}},
                               {Qt::GestureStarted, {PathRow(Point::Start, 500, 500)}},
                               {Qt::GestureUpdated, {PathRow(Point::Move, 520, 500)}},
                               {Qt::GestureUpdated, {}}};
    QCOMPARE(m_view->reads, expected);
}

void TestTouchEraser::handOver_data()
{
    QTest::addColumn<int>("otherX");
    QTest::addColumn<QList<PathRow>>("after");
    QTest::addColumn<Qt::GestureState>("state");
    // The palm at (500, 500) lifts; the other contact is 100 or 400 px (Manhattan) away.
    QTest::newRow("near: followed") << 600 << QList<PathRow>{PathRow(Point::Move, 600, 500)} << Qt::GestureUpdated;
    // At 400 px the other contact is too far away to take over, so the stroke ends where the palm
    // was last seen.
    QTest::newRow("far: the stroke ends") << 900 << QList<PathRow>{PathRow(Point::End, 500, 500)} << Qt::GestureFinished;
}

void TestTouchEraser::handOver()
{
    QFETCH(int, otherX);
    QFETCH(QList<PathRow>, after);
    QFETCH(Qt::GestureState, state);
    m_touch->press(1, QPointF(500, 500), mm(40));
    m_touch->sendTo(m_view.get());
    // The second contact is only 8 mm and could not start an eraser by itself; it can merely take
    // one over.
    m_touch->press(2, QPointF(otherX, 500), mm(8));
    m_touch->sendTo(m_view.get());
    m_touch->release(1);
    m_touch->sendTo(m_view.get());
    QCOMPARE(m_view->reads.size(), 3);
    QCOMPARE(m_view->reads.first().points, QList<PathRow>{PathRow(Point::Start, 500, 500)});
    // The second finger landing updates the gesture too, and the palm gives its unchanged position
    // as a move.
    QCOMPARE(m_view->reads.at(1).points, QList<PathRow>{PathRow(Point::Move, 500, 500)});
    QCOMPARE(m_view->reads.last().points, after);
    QCOMPARE(m_view->reads.last().state, state);
}

void TestTouchEraser::eraserButtonMakesAFingerErase()
{
    SkizzePen *pen = SkizzePen::instance();
    // The pen is shared by the whole process and may have arrived in an earlier test.
    if (!pen->hasPen())
        DezareKitControl::arrive(SmartPen, "/dev/hidraw9");
    DezareKitControl::send(SmartPen, eraserButton(true));
    // The record is handled asynchronously; a finger put down too early would be judged without
    // the button.
    QTRY_VERIFY(pen->isEraserButtonLongPressed());
    // The same 8 mm that never erase in thinFingerNeverErases(); the button alone makes the
    // difference.
    m_touch->press(1, QPointF(500, 500), mm(8));
    m_touch->sendTo(m_view.get());
    // Released before the comparison, because a failing QCOMPARE returns at once and would leave
    // the shared pen's button held.
    DezareKitControl::send(SmartPen, eraserButton(false));
    QTRY_VERIFY(!pen->isEraserButtonLongPressed());
    const QList<Read> expected{{Qt::GestureStarted, {PathRow(Point::Start, 500, 500)}}};
    QCOMPARE(m_view->reads, expected);
}

void TestTouchEraser::refusedByTheView()
{
    // The contact is large enough to erase, so only the refusal of the prepare event can keep the
    // reads empty, on the press as well as on the later move.
    m_view->accept = false;
    m_touch->press(1, QPointF(500, 500), mm(40));
    m_touch->sendTo(m_view.get());
    m_touch->move(1, QPointF(540, 500));
    m_touch->sendTo(m_view.get());
    QVERIFY(m_view->reads.isEmpty());
}

OCUVI_TEST_CLASS(TestTouchEraser)
#include "tst_toucheraser.moc"
