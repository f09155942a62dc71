/*
 * Tests a wrapping tooltip through its size, its placement by the static popup call, and its
 * self-deletion when another window becomes active. Each test ends with its tooltip destroyed,
 * either by delete or by the tooltip itself, so none stays among the top-level widgets for the
 * next test.
 */
#include "widgets/customWrapTextToolTip.h"

#include "TestSuite.h"

#include <QLabel>
#include <QPointer>
#include <QtTest>

class TestWrapTextToolTip : public QObject
{
    Q_OBJECT

private slots:
    void bottomArrowWidthAndGrowth();
    void popupAtPoint();
    void deactivationClosesAndDeletes();
};

// The width is fixed by the text width and the margins; only the height follows the text.
void TestWrapTextToolTip::bottomArrowWidthAndGrowth()
{
    QPointer<customWrapTextToolTip> tip(
        new customWrapTextToolTip(customWrapTextToolTip::ArrowBottom, 320, nullptr, 8));
    // 320 for the text plus a margin of 8 on both sides gives 336.
    QCOMPARE(tip->width(), 336);
    tip->setText(QStringLiteral("Short"));
    const int oneLine = tip->height();
    tip->setText(QString(QStringLiteral("Ocuvi will be able to capture the audio running on your computer. ")).repeated(4));
    QCOMPARE(tip->width(), 336);
    QVERIFY(tip->height() > oneLine + 18);
    QCOMPARE(tip->findChild<QLabel *>()->width(), 320);
    QVERIFY(tip->testAttribute(Qt::WA_DeleteOnClose));
    delete tip;
}

void TestWrapTextToolTip::popupAtPoint()
{
    customWrapTextToolTip::popup(QPoint(120, 90), QStringLiteral("Saved"));
    // popup() is used without a return value here, so the tooltip is looked up among the top-level
    // widgets.
    customWrapTextToolTip *tip = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *found = dynamic_cast<customWrapTextToolTip *>(widget))
            tip = found;
    }
    QVERIFY(tip);
    QVERIFY(tip->isVisible());
    QCOMPARE(tip->pos(), QPoint(120, 90));
    QCOMPARE(tip->height(), 30);
    delete tip;
}

void TestWrapTextToolTip::deactivationClosesAndDeletes()
{
    QPointer<customWrapTextToolTip> tip(
        new customWrapTextToolTip(customWrapTextToolTip::ArrowBottom, 320, nullptr, 8));
    tip->setText(QStringLiteral("Audio tip"));
    tip->show();
    tip->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(tip));
    QWidget other;
    other.resize(200, 100);
    other.move(500, 400);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // WA_DeleteOnClose deletes through the event loop, so the check keeps processing events until
    // the QPointer turns null or ten seconds pass.
    QTRY_VERIFY_WITH_TIMEOUT(tip.isNull(), 10000);
}

OCUVI_TEST_CLASS(TestWrapTextToolTip)
#include "tst_wraptooltip.moc"
