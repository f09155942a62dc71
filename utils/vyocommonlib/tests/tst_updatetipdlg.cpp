// The update notice: one signal per way of closing it (a close by the window
// system counts as the cross), its two layouts, and its self-deletion.
#include "widgets/VyoUpdateTipDlg.h"

#include "TestSuite.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Created on the heap because the notice deletes itself when closed. The caller must either let
// that happen or switch off WA_DeleteOnClose before taking ownership. The height depends on the
// layout: 226 when tall, otherwise 212.
VyoUpdateTipDlg *makeNotice(bool tall, bool showCancel)
{
    return new VyoUpdateTipDlg(QSize(420, tall ? 226 : 212), QString(), 9, 6, 11, 14, nullptr,
                               QStringLiteral("Update"), QStringLiteral("Later"), tall, showCancel);
}

} // namespace

class TestUpdateTipDlg : public QObject
{
    Q_OBJECT

private slots:
    void eachWayOutEmitsOneSignal_data();
    void eachWayOutEmitsOneSignal();
    void layouts_data();
    void layouts();
    void settersFillTheLabels();
};

void TestUpdateTipDlg::eachWayOutEmitsOneSignal_data()
{
    QTest::addColumn<QString>("control");   // a button's object name, or "window" for a plain close
    QTest::addColumn<int>("confirm");
    QTest::addColumn<int>("cancel");
    QTest::addColumn<int>("closed");
    // In each row exactly one of the three counts is 1, so a way out that emits a second signal as
    // well fails too.
    QTest::newRow("close cross") << "updateCloseButton" << 0 << 0 << 1;
    QTest::newRow("later") << "updateCancelButton" << 0 << 1 << 0;
    QTest::newRow("update") << "updateConfirmButton" << 1 << 0 << 0;
    QTest::newRow("closed by the window system") << "window" << 0 << 0 << 1;
}

void TestUpdateTipDlg::eachWayOutEmitsOneSignal()
{
    QFETCH(QString, control);
    QFETCH(int, confirm);
    QFETCH(int, cancel);
    QFETCH(int, closed);
    // QPointer becomes null when the notice is destroyed, which is how the self-deletion is
    // observed at the end.
    QPointer<VyoUpdateTipDlg> notice = makeNotice(true, true);
    QSignalSpy confirmSpy(notice.data(), &VyoUpdateTipDlg::sig_confirmBtnClicked);
    QSignalSpy cancelSpy(notice.data(), &VyoUpdateTipDlg::sig_cancelBtnClicked);
    QSignalSpy closeSpy(notice.data(), &VyoUpdateTipDlg::sig_closeMsgBox);
    notice->show();
    // The window has to be on screen before a simulated click or a close is meaningful.
    QVERIFY(QTest::qWaitForWindowExposed(notice));

    if (control == QLatin1String("window"))
        notice->close();
    else
        QTest::mouseClick(notice->findChild<QPushButton *>(control), Qt::LeftButton);
    // The counts are read straight after the click or close, so the signals must be emitted
    // synchronously.
    QCOMPARE(confirmSpy.count(), confirm);
    QCOMPARE(cancelSpy.count(), cancel);
    QCOMPARE(closeSpy.count(), closed);
    // Deletion on close is deferred to the event loop. This macro keeps processing events until
    // the pointer clears, where a plain QVERIFY could fail too early.
    QTRY_VERIFY(notice.isNull());
}

void TestUpdateTipDlg::layouts_data()
{
    QTest::addColumn<bool>("tall");
    QTest::addColumn<bool>("showCancel");
    QTest::addColumn<int>("contentHeight");
    QTest::addColumn<int>("buttonWidth");
    // The tall layout pairs a higher content area with narrower buttons; the two short rows differ
    // only in the cancel button.
    QTest::newRow("english, optional") << true << true << 66 << 97;
    QTest::newRow("other language, optional") << false << true << 52 << 116;
    QTest::newRow("forced: no later button") << false << false << 52 << 116;
}

void TestUpdateTipDlg::layouts()
{
    QFETCH(bool, tall);
    QFETCH(bool, showCancel);
    QFETCH(int, contentHeight);
    QFETCH(int, buttonWidth);
    std::unique_ptr<VyoUpdateTipDlg> notice(makeNotice(tall, showCancel));
    // The unique_ptr owns the notice here, so a close must not delete it as well.
    notice->setAttribute(Qt::WA_DeleteOnClose, false);
    notice->show();
    QVERIFY(QTest::qWaitForWindowExposed(notice.get()));
    QCOMPARE(notice->size(), QSize(420, tall ? 226 : 212));
    // The fixed height belongs to the container around the label, not to the label itself.
    QCOMPARE(notice->findChild<QLabel *>("updateContentLabel")->parentWidget()->height(), contentHeight);
    auto *confirm = notice->findChild<QPushButton *>("updateConfirmButton");
    auto *cancel = notice->findChild<QPushButton *>("updateCancelButton");
    QCOMPARE(confirm->size(), QSize(buttonWidth, 36));
    // isVisible() is true only while the window itself is shown, so this check depends on the
    // show() above.
    QCOMPARE(cancel->isVisible(), showCancel);
    // Right-aligned: the confirm button ends at the row's right margin.
    QCOMPARE(confirm->geometry().right() + 1, confirm->parentWidget()->width() - 24);
    // The buttons are 12 pixels apart: with the confirm button at 280, the cancel button ends at
    // 268.
    if (showCancel)
        QCOMPARE(cancel->geometry().right() + 1 + 12, confirm->geometry().left());
}

void TestUpdateTipDlg::settersFillTheLabels()
{
    std::unique_ptr<VyoUpdateTipDlg> notice(makeNotice(false, true));
    notice->setAttribute(Qt::WA_DeleteOnClose, false);
    const char *labels[] = {"updateTitleLabel", "updateContentLabel", "updateLinkLabel"};
    // Before the setters run, all three labels show the same default text.
    for (const char *name : labels)
        QCOMPARE(notice->findChild<QLabel *>(name)->text(), QStringLiteral("Update Tips"));
    notice->setTitle(QStringLiteral("Update"));
    notice->setContentTips(QStringLiteral("New updates are available 3.4.0.0"));
    notice->setNewVersionLink(QStringLiteral("<a href=\"https://example.invalid/\">notes</a>"));
    QCOMPARE(notice->findChild<QLabel *>("updateTitleLabel")->text(), QStringLiteral("Update"));
    QCOMPARE(notice->findChild<QLabel *>("updateContentLabel")->text(),
             QStringLiteral("New updates are available 3.4.0.0"));
    // The owner opens the page, so a desktop without a browser gets its address.
    auto *link = notice->findChild<QLabel *>("updateLinkLabel");
    // With this off, QLabel emits linkActivated instead of opening the address itself.
    QVERIFY(!link->openExternalLinks());
    QSignalSpy activated(notice.get(), &VyoUpdateTipDlg::sig_linkActivated);
    // Emitting the label's signal directly avoids having to find the link's position for a mouse
    // click. The notice must pass the address on unchanged, exactly once.
    emit link->linkActivated(QStringLiteral("https://example.invalid/"));
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.first().first().toString(), QStringLiteral("https://example.invalid/"));
}

OCUVI_TEST_CLASS(TestUpdateTipDlg)
#include "tst_updatetipdlg.moc"
