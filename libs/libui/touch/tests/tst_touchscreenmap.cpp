/*
 * Checks how TouchScreenMap::restore gives remembered touch screens back to their monitors. A
 * TableAccess takes the place of the display server: restore reads screens and outputs from it and
 * writes coordinate matrices into it, and each row compares those matrices and looks for one
 * expected log text. The scoring that pairs a changed device path with a remembered one is tested
 * on its own through similarity and bestMatch. The last test uses the real X access and expects a
 * server with an output but no touch screen.
 */
#include "hardware/TouchScreenMap.h"
#include "hardware/TouchScreenMapAccess.h"
#include "hardware/XTouchScreenMapAccess.h"

#include "MessageCapture.h"
#include "TestSuite.h"

#include <QVector>
#include <QtTest>

namespace {

// The display server as a table: touch screens, outputs and what was set.
class TableAccess : public TouchScreenMapAccess
{
public:
    QMap<QString, int> screens;
    QMap<QString, QRect> connected;
    // Device ids for which setCoordinateMatrix answers false and stores nothing, so a refusal
    // leaves no entry in matrices.
    QSet<int> refusing;
    QMap<int, QVector<float>> matrices;

    QMap<QString, int> touchScreens() override { return screens; }
    QMap<QString, QRect> outputs() override { return connected; }
    QSize screenSize() override { return QSize(3840, 1080); }
    bool setCoordinateMatrix(int device, const QVector<float> &matrix) override
    {
        if (refusing.contains(device))
            return false;
        matrices.insert(device, matrix);
        return true;
    }
};

const QString Panel = QStringLiteral("Ilitek Touch#VID_222A&PID_0001");
const QString Board = QStringLiteral("eGalax Touch#VID_0EEF&PID_C000");
// Row-major 3x3 matrices on coordinates from 0 to 1 over the whole screen. HDMI-1 starts at 1920
// of 3840 and is 1920 wide, so x becomes 0.5 * x + 0.5; DP-1 starts at 0 and gets no offset.
const QVector<float> RightHalf{0.5f, 0, 0.5f, 0, 1, 0, 0, 0, 1};
const QVector<float> LeftHalf{0.5f, 0, 0, 0, 1, 0, 0, 0, 1};

}

using Remembered = QMap<QString, QString>;
using Matrices = QMap<int, QVector<float>>;
// The aliases are needed because a comma inside the template arguments would split the macro's
// parameter.
Q_DECLARE_METATYPE(Remembered)
Q_DECLARE_METATYPE(Matrices)

class TestTouchScreenMap : public QObject
{
    Q_OBJECT

private slots:
    void restore_data();
    void restore();
    void similarity_data();
    void similarity();
    void theXServerOfTheTestsHasNoTouchScreen();
};

void TestTouchScreenMap::restore_data()
{
    QTest::addColumn<Remembered>("remembered");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<Matrices>("set");
    QTest::addColumn<QString>("logged");
    QTest::newRow("all remembered")
        << Remembered{{Panel, "HDMI-1"}, {Board, "DP-1"}} << false << Matrices{{7, RightHalf}, {9, LeftHalf}}
        << "all register entry processed!";
    // The board came back on another port: its product id differs in one token.
    QTest::newRow("one left, the most alike takes it")
        << Remembered{{Panel, "HDMI-1"}, {QStringLiteral("eGalax Touch#VID_0EEF&PID_C001"), "DP-1"}} << false
        << Matrices{{7, RightHalf}, {9, LeftHalf}} << "mapped unregister device:";
    // The extra MI_01 makes four tokens against three, which scores 0, so device 9 stays unset
    // while the exact match for 7 still goes through.
    QTest::newRow("one left, alike without id tokens")
        << Remembered{{Panel, "HDMI-1"}, {QStringLiteral("eGalax Touch#VID_0EEF&PID_C000&MI_01"), "DP-1"}} << false
        << Matrices{{7, RightHalf}} << "no path liked register path";
    QTest::newRow("monitor gone") << Remembered{{Panel, "VGA-1"}} << false << Matrices{}
                                  << "register monitor not found, monitor path: \"VGA-1\"";
    // With two entries left over, neither is guessed, though both devices are free.
    QTest::newRow("two absent") << Remembered{{"A#VID_0001&PID_0001", "HDMI-1"}, {"B#VID_0002&PID_0002", "DP-1"}}
                                << false << Matrices{} << "too register entry unprocessed!";
    QTest::newRow("refused matrix") << Remembered{{Panel, "HDMI-1"}} << true << Matrices{} << "failed";
    QTest::newRow("nothing remembered") << Remembered{} << false << Matrices{} << "no touch screen mapped";
}

void TestTouchScreenMap::restore()
{
    QFETCH(Remembered, remembered);
    QFETCH(bool, refuse);
    QFETCH(Matrices, set);
    QFETCH(QString, logged);
    TableAccess access;
    access.screens = {{Panel, 7}, {Board, 9}};
    access.connected = {{"DP-1", QRect(0, 0, 1920, 1080)}, {"HDMI-1", QRect(1920, 0, 1920, 1080)}};
    if (refuse)
        access.refusing = {7};
    MessageCapture log;
    TouchScreenMap::restore(access, remembered);
    QCOMPARE(access.matrices, set);
    QVERIFY2(log.count(logged) >= 1, qPrintable(log.lines(QtInfoMsg).join('\n')));
}

void TestTouchScreenMap::similarity_data()
{
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("present");
    QTest::addColumn<int>("score");
    QTest::newRow("same") << "a#b&c" << "a#b&c" << 3;
    // Split at # and &, each path has five tokens, and four of them are equal.
    QTest::newRow("one token differs") << "HID#TOUCH&COL01#7&1" << "HID#TOUCH&COL02#7&1" << 4;
    QTest::newRow("other count") << "a&b" << "a&b&c" << 0;
    // HID, VID_ and 1 agree, yet the score is 0: an id token with nothing behind its prefix rules
    // the pair out. In the next row VID_0EEF is complete, and the two equal tokens count.
    QTest::newRow("bare id token guards") << "HID#VID_&x&1" << "HID#VID_&y&1" << 0;
    QTest::newRow("full id token does not") << "HID#VID_0EEF&x" << "HID#VID_0EEF&y" << 2;
}

void TestTouchScreenMap::similarity()
{
    QFETCH(QString, remembered);
    QFETCH(QString, present);
    QFETCH(int, score);
    QCOMPARE(TouchScreenMap::similarity(remembered, present), score);
    // The candidate x has one token and scores 0 against these paths, so bestMatch is empty
    // exactly when present scores 0 as well.
    QCOMPARE(TouchScreenMap::bestMatch(remembered, {QStringLiteral("x"), present}).isEmpty(), score == 0);
}

void TestTouchScreenMap::theXServerOfTheTestsHasNoTouchScreen()
{
    XTouchScreenMapAccess access;
    QVERIFY(access.touchScreens().isEmpty());
    QVERIFY(!access.outputs().isEmpty());
    QVERIFY(!access.screenSize().isEmpty());
    MessageCapture log;
    TouchScreenMap::restore(access, Remembered{{Panel, "screen"}});
    // It stops there: no device of the server is touched.
    QCOMPARE(log.count(QStringLiteral("no digitizer found")), 1);
    QCOMPARE(log.count(QStringLiteral("mapped")), 0);
}

OCUVI_TEST_CLASS(TestTouchScreenMap)
#include "tst_touchscreenmap.moc"
