// An option row of the add-source guide: its hover and leave reports with
// the top-right corner, a click against the drag distance, the buttons that
// arm it, and its arrow.
#include "studiodesk/channelmanager/SourceOptionWidget2.h"
#include "SourceOptionWidget2TestAccess.h"

#include "TestSuite.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Exercises one option row through synthetic events and checks what it reports. QtTest runs init
// before each test function and each data row, so a test starts with a fresh row in a shown host
// window, and cleanup destroys both. Signal spies count the reports, and the corner they carry is
// compared in global coordinates. Colours are read from a grab of the row, so painting is checked
// along with the state.
class TestSourceOption : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void hoverAndLeaveCarryTheCorner();
    void clickAgainstDragDistance_data();
    void clickAgainstDragDistance();
    void arrowOnlyWhenAsked();

private:
    std::unique_ptr<QWidget> m_host;
    // Owned by m_host as its child widget, so it dangles after cleanup until init assigns a new
    // row.
    SourceOptionWidget2 *m_option = nullptr;
};

void TestSourceOption::init()
{
    m_host = std::make_unique<QWidget>();
    m_host->setGeometry(120, 140, 300, 80);
    m_option = new SourceOptionWidget2(":/surface/resources/surface/usher/camera_flag.svg", "Camera",
                                       "Touch up, background", m_host.get(), true);
    // The offset keeps the row's corner apart from the host's: it lies at (10 + 274, 12) in the
    // host, so a report in the wrong coordinates fails the comparison.
    m_option->move(10, 12);
    m_host->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
}

void TestSourceOption::cleanup()
{
    m_host.reset();
}

void TestSourceOption::hoverAndLeaveCarryTheCorner()
{
    QCOMPARE(m_option->size(), QSize(274, 52));
    QSignalSpy hover(m_option, &SourceOptionWidget2::signalHoverOnOption);
    QSignalSpy leave(m_option, &SourceOptionWidget2::signalLeaveOption);
    QEvent enter(QEvent::Enter);
    // sendEvent delivers at once, so the state and the spies can be checked right after it without
    // running the event loop.
    QApplication::sendEvent(m_option, &enter);
    QVERIFY(m_option->isHovered());
    QCOMPARE(hover.size(), 1);
    QCOMPARE(hover.first().first().toPoint(), m_host->mapToGlobal(QPoint(10 + 274, 12)));
    QCOMPARE(m_option->grab().toImage().pixelColor(3, 3), QColor("#F4F4F4"));

    QEvent leaving(QEvent::Leave);
    QApplication::sendEvent(m_option, &leaving);
    QVERIFY(!m_option->isHovered());
    QCOMPARE(leave.size(), 1);
    QCOMPARE(m_option->grab().toImage().pixelColor(3, 3), QColor(Qt::white));

    // The owner's marking sends nothing.
    m_option->setHoverState(true);
    QVERIFY(m_option->isHovered());
    QCOMPARE(hover.size(), 1);
}

void TestSourceOption::clickAgainstDragDistance_data()
{
    const int drag = QApplication::startDragDistance();
    QTest::addColumn<int>("pressButton");
    QTest::addColumn<int>("releaseButton");
    QTest::addColumn<int>("moved");
    QTest::addColumn<bool>("clicked");
    QTest::newRow("in place") << int(Qt::LeftButton) << int(Qt::LeftButton) << 0 << true;
    // The limit is exclusive: with a drag distance of 10, a release 9 pixels away still clicks and
    // one 10 pixels away does not.
    QTest::newRow("just within the drag distance") << int(Qt::LeftButton) << int(Qt::LeftButton) << drag - 1 << true;
    QTest::newRow("at the drag distance") << int(Qt::LeftButton) << int(Qt::LeftButton) << drag << false;
    QTest::newRow("right press does not arm") << int(Qt::RightButton) << int(Qt::LeftButton) << 0 << false;
    // The press alone arms the row; a release with the other button still completes the click.
    QTest::newRow("left press, right release") << int(Qt::LeftButton) << int(Qt::RightButton) << 0 << true;
}

void TestSourceOption::clickAgainstDragDistance()
{
    QFETCH(int, pressButton);
    QFETCH(int, releaseButton);
    QFETCH(int, moved);
    QFETCH(bool, clicked);
    QSignalSpy click(m_option, &SourceOptionWidget2::signalClicked);
    const QPoint start(40, 20);
    QTest::mousePress(m_option, Qt::MouseButton(pressButton), Qt::NoModifier, start);
    // The test sends no move event in between, so the row has to compare the release position with
    // the press position it remembered.
    QTest::mouseRelease(m_option, Qt::MouseButton(releaseButton), Qt::NoModifier, start + QPoint(moved, 0));
    QCOMPARE(click.size(), clicked ? 1 : 0);
    if (clicked)
        QCOMPARE(click.first().first().toPoint(), m_option->mapToGlobal(QPoint(274, 0)));
    // The press is over either way: a lone release later clicks nothing.
    QTest::mouseRelease(m_option, Qt::LeftButton, Qt::NoModifier, start);
    QCOMPARE(click.size(), clicked ? 1 : 0);
}

void TestSourceOption::arrowOnlyWhenAsked()
{
    // The host owns this second row too, so cleanup deletes it.
    auto *plain = new SourceOptionWidget2(":/surface/resources/surface/usher/file_flag.svg", "Local files",
                                          "Image, Video&Doc", m_host.get(), false);
    plain->show();
    QVERIFY(!SourceOptionWidget2TestAccess::showsArrow(*plain));
    QVERIFY(!plain->findChild<QLabel *>("optionArrow"));

    auto *arrow = m_option->findChild<QLabel *>("optionArrow");
    QVERIFY(arrow);
    // Compares the arrow's right edge in row coordinates, 262, and retries because the layout may
    // settle only after the show.
    QTRY_COMPARE(arrow->mapTo(m_option, QPoint(arrow->width(), 0)).x(), 274 - 12);
    QCOMPARE(arrow->size(), QSize(16, 16));
    QCOMPARE(m_option->cursor().shape(), Qt::PointingHandCursor);
}

OCUVI_TEST_CLASS(TestSourceOption)
#include "tst_sourceoption.moc"
