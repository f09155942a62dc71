/*
 * Checks how two stretchable panels and a thumbnail window paint their pictures. For the panels, a
 * message handler collects the log lines that mark a nine-patch cut, and the tests empty that list
 * between steps to see which step caused a cut. Painted results are read back pixel by pixel from
 * grabbed images. The handler is installed before the first test and taken out after the last,
 * because it applies to the whole process.
 */
#include "studiodesk/TelescopicWidget.h"
#include "studiodesk/TelescopicWidget2.h"
#include "studiodesk/ThumbnailWindow.h"

#include "TestSuite.h"

#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A Qt message handler is a plain function without an object, so what it collects has to live
// outside the test class.
QStringList g_nineLines;
QtMessageHandler g_previousHandler = nullptr;

// Nine-patch lines are kept here and not passed on; other messages go to the handler that was
// active before, so they still reach the test output.
void collectNinePatchLines(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("call NinePatch")))
        g_nineLines << message;
    else if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// Swapping leaves the global list empty, so each call returns only the lines logged since the
// previous one.
QStringList takeLines()
{
    QStringList lines;
    lines.swap(g_nineLines);
    return lines;
}

QPixmap solid(const QSize &size, const QColor &colour)
{
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

} // namespace

class TestTipPanels : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_greenPicture;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_greenPicture = m_dir.filePath(QStringLiteral("panel.png"));
        // One colour throughout, so any stretching keeps the panel green, and a size unlike the
        // panel's 300 x 400, so it has to be stretched to fill it.
        QVERIFY(solid(QSize(40, 300), Qt::green).save(m_greenPicture));
        g_previousHandler = qInstallMessageHandler(collectNinePatchLines);
    }

    void cleanupTestCase()
    {
        // Without this, messages from code that runs later in the process would still go through
        // the collector.
        qInstallMessageHandler(g_previousHandler);
    }

    void telescopicBackgroundFollowsSize_data()
    {
        QTest::addColumn<bool>("second");
        QTest::addColumn<QString>("setLine");
        QTest::newRow("TelescopicWidget") << false << "TelescopicWidget::setBackImage call NinePatch";
        QTest::newRow("TelescopicWidget2") << true << "TelescopicWidget2::setBackImage call NinePatch";
    }

    void telescopicBackgroundFollowsSize()
    {
        QFETCH(bool, second);
        QFETCH(QString, setLine);
        std::unique_ptr<TelescopicWidget> panel(second ? new TelescopicWidget2 : new TelescopicWidget);
        panel->resize(300, 400);
        // Drops anything logged by construction and resizing, so the next check sees only what
        // setBackImage causes.
        takeLines();

        panel->setBackImage(m_greenPicture);
        QCOMPARE(takeLines(), QStringList{setLine});
        const QImage painted = panel->grab().toImage();
        // The picture was already cut for 300 x 400 when it was set, so the first paint has to
        // reuse it.
        QVERIFY(takeLines().isEmpty());
        QCOMPARE(QColor(painted.pixel(150, 200)), QColor(Qt::green));
        // The last pixel of the 300 x 400 panel; green here shows that the background reaches the
        // far corner.
        QCOMPARE(QColor(painted.pixel(299, 399)), QColor(Qt::green));

        panel->resize(320, 420);
        panel->grab();
        // After a new size the next paint cuts once, and a second grab at the same size adds
        // nothing. The line names TelescopicWidget for both classes, unlike the line logged on
        // setting.
        QCOMPARE(takeLines(), QStringList{QStringLiteral("TelescopicWidget::paintEvent call NinePatch")});
        panel->grab();
        QVERIFY(takeLines().isEmpty());
    }

    void thumbnailWindowFrame()
    {
        // Must be on the heap, since closing the window deletes it. The QPointer turns null at
        // that moment, which is how the deletion is seen.
        QPointer<ThumbnailWindow> window = new ThumbnailWindow(QSize(100, 60));
        // The frame adds 16 pixels on each side: 100 + 32 and 60 + 32.
        QCOMPARE(window->size(), QSize(132, 92));
        QCOMPARE(window->minimumSize(), window->maximumSize());
        QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(window->windowType(), Qt::Tool);
        QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        window->close();
        // Deletion on close is deferred to the event loop, so the check has to keep processing
        // events until the pointer clears.
        QTRY_VERIFY(window.isNull());
    }

    void thumbnailPicturePlacement_data()
    {
        QTest::addColumn<QSize>("picture");
        // First painted column: 16 for the frame plus half the spare width of the 100 pixel area.
        // A width of 40 gives 16 + 30 = 46, 41 gives 16 + 29 = 45, and 120 gives 16 - 10 = 6. The
        // value -1 marks the row without a picture.
        QTest::addColumn<int>("left");
        QTest::newRow("narrower: centred") << QSize(40, 20) << 46;
        QTest::newRow("odd difference rounds down") << QSize(41, 20) << 45;
        QTest::newRow("wider: starts left of the area") << QSize(120, 20) << 6;
        QTest::newRow("no picture") << QSize() << -1;
    }

    void thumbnailPicturePlacement()
    {
        QFETCH(QSize, picture);
        QFETCH(int, left);
        ThumbnailWindow window(QSize(100, 60));
        if (picture.isValid())
            window.setPixmap(solid(picture, Qt::red));
        const QImage painted = window.grab().toImage();
        const QColor red(Qt::red);
        if (left < 0) {
            // A point in the middle of the 132 pixel width and ten rows below the frame, where
            // each picture of the other rows would be red.
            QVERIFY(QColor(painted.pixel(66, 26)) != red);
            return;
        }
        QCOMPARE(QColor(painted.pixel(left, 16)), red);
        // First and last pixel of the picture are red, while the neighbours to the left, above and
        // below are not. A 40 x 20 picture thus covers columns 46 to 85 and rows 16 to 35.
        QCOMPARE(QColor(painted.pixel(left + picture.width() - 1, 16 + picture.height() - 1)), red);
        QVERIFY(QColor(painted.pixel(left - 1, 16)) != red);
        QVERIFY(QColor(painted.pixel(left, 15)) != red);
        QVERIFY(QColor(painted.pixel(left, 16 + picture.height())) != red);
    }
};

OCUVI_TEST_CLASS(TestTipPanels)
#include "tst_tippanels.moc"
