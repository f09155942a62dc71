// The stream service list: its rows' rename and pick rules, the popup's
// height and numbering, and where and when the popup shows and hides.
#include "TestSuite.h"

#include "studiodesk/livestream/CustomComboxItemForLive.h"
#include "studiodesk/livestream/CustomLiveSetCombox.h"
#include "studiodesk/livestream/LiveSetComboxPopupWidget.h"
#include "vyocommonlib/widgets/CustomComboxHeader.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Each test slot first calls build(), which makes a fresh window and combo, then drives the
// widgets with synthetic mouse and key events or direct calls. Results are read back from signal
// spies, from the popup and its rows, and from the text in the closed combo's face. Popup, face
// and editors are found by object name, so those names are part of what the tests rely on.
// cleanup() destroys the window after every case, so no popup is carried over into the next one.
class TestLiveSetCombox : public QObject
{
    Q_OBJECT

private:
    // A window holding a combo of the given rows, the last one the add row.
    void build(int services, QPoint at = QPoint(100, 100))
    {
        // Assigning here destroys the window of an earlier build() together with its combo, which
        // lets placement() build twice in one test.
        m_window = std::make_unique<QWidget>();
        m_window->setGeometry(QRect(at, QSize(700, 100)));
        m_combo = new CustomLiveSetCombox(m_window.get());
        m_combo->setGeometry(10, 10, 642, 48);
        // The count leaves out the add row: build(3) gives services at 0 to 2 and the add row at
        // index 3.
        for (int i = 0; i < services; ++i)
            m_combo->addItem(QStringLiteral("service %1").arg(i), false);
        m_combo->addItem(QStringLiteral("New service"), true);
        // Row 0 is chosen before the tests attach their spies, so this first choice is not counted
        // by them.
        m_combo->setCurrentIndex(0);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    LiveSetComboxPopupWidget *popup() const
    {
        // Looked up again on each call, because a pointer kept from one build() would dangle after
        // the next.
        return m_combo->findChild<LiveSetComboxPopupWidget *>(QStringLiteral("livePopup"));
    }
    CustomComboxItemForLive *row(int index) const { return popup()->row(index); }

private slots:
    void cleanup()
    {
        m_window.reset();
        // Objects handed to deleteLater() wait for an event loop. Sending their delete events now,
        // for every receiver, finishes them before the next case starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void rename_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");   // empty: nothing emitted, the old name stays
        QTest::newRow("trimmed") << "  studio  " << "studio";
        QTest::newRow("blanks") << "    " << "";
        // Committing the same name still counts as a rename: the expected name is not empty, so
        // one signal is required.
        QTest::newRow("unchanged") << "service 1" << "service 1";
        QTest::newRow("cut to 48") << QString(60, QLatin1Char('n')) << QString(48, QLatin1Char('n'));
    }
    void rename()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        build(2);
        QSignalSpy renamed(m_combo, &CustomLiveSetCombox::signalCurrentItemTextChanged);
        // Row 1 is edited while row 0 is the current one, which is what makes the check of the
        // face at the end meaningful.
        m_combo->setItemEditMode(1, true);
        QVERIFY(row(1)->isEditing());
        auto *edit = row(1)->findChild<QLineEdit *>(QStringLiteral("pushoptionsedit"));
        edit->setText(typed);
        // Commits without a key press, so this test covers only the name rules; commitKeys()
        // covers the keys.
        row(1)->commitEdit();
        QVERIFY(!row(1)->isEditing());
        // An empty expected name stands for a refused one: four blanks give no signal and the row
        // still reads "service 1", while "  studio  " gives one signal and "studio".
        QCOMPARE(renamed.count(), name.isEmpty() ? 0 : 1);
        QCOMPARE(row(1)->text(), name.isEmpty() ? QStringLiteral("service 1") : name);
        // Renaming another row leaves the face alone.
        QCOMPARE(m_combo->findChild<CustomComboxHeader *>(QStringLiteral("comboHeader"))->text(), QStringLiteral("service 0"));
    }

    void commitKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("commits");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
        // The keypad key has its own key code and arrives with KeypadModifier set, so accepting
        // only events without modifiers would miss it.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
        QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
    }
    void commitKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, commits);
        build(1);
        QSignalSpy renamed(m_combo, &CustomLiveSetCombox::signalCurrentItemTextChanged);
        m_combo->setItemEditMode(0, true);
        auto *edit = row(0)->findChild<QLineEdit *>(QStringLiteral("pushoptionsedit"));
        edit->setText(QStringLiteral("main"));
        QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Exactly one, because a line edit reports both returnPressed and editingFinished for the
        // same key, and a commit from each would rename twice.
        QCOMPARE(renamed.count(), commits ? 1 : 0);
        // The current row's new name is in the face, once.
        if (commits)
            QCOMPARE(m_combo->findChild<CustomComboxHeader *>(QStringLiteral("comboHeader"))->text(), QStringLiteral("main"));
    }

    // Picks: a click picks, a drag does not, the add row never does, the
    // current row only hides the popup.
    void picks()
    {
        build(3);
        QSignalSpy changed(m_combo, &CustomLiveSetCombox::currentIndexChanged);
        // Listens to the add row itself, index 3 after three services.
        QSignalSpy clicks(row(3), &CustomComboxItemForLive::signalClickItem);
        m_combo->showPopup();
        QTRY_VERIFY(popup()->isVisible());
        QTest::mouseClick(row(0), Qt::LeftButton);
        QCOMPARE(changed.count(), 0);
        // Checked without waiting: the popup must already be hidden when the click returns.
        QVERIFY(!popup()->isVisible());

        m_combo->showPopup();
        // Just beyond the distance at which Qt treats a press as a drag. With a distance of 10,
        // far is 12 and the release comes at x = 22.
        const int far = QApplication::startDragDistance() + 2;
        QTest::mousePress(row(2), Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        // Released over the same row, so only the distance moved can tell this from a click.
        QTest::mouseRelease(row(2), Qt::LeftButton, Qt::NoModifier, QPoint(10 + far, 10));
        QCOMPARE(changed.count(), 0);
        QTest::mouseClick(row(3), Qt::LeftButton);
        QCOMPARE(clicks.count(), 0);
        QTest::mouseClick(row(2), Qt::LeftButton);
        // Still the first change, so neither the click on the current row, the drag nor the add
        // row has added one.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toInt(), 2);
        QCOMPARE(m_combo->findChild<CustomComboxHeader *>(QStringLiteral("comboHeader"))->text(), QStringLiteral("service 2"));
        QVERIFY(row(2)->isSelected() && !row(0)->isSelected());
    }

    // One row 80 high, two 128, eleven keep ten rows' height with a scroll bar.
    void popupHeight_data()
    {
        QTest::addColumn<int>("services");
        QTest::addColumn<int>("height");
        QTest::newRow("one row") << 0 << 80;
        QTest::newRow("two rows") << 1 << 128;
        // The heights follow 48 per row plus 32: one row gives 80, two give 128 and ten give 512.
        // The eleventh row adds nothing and has to be scrolled to.
        QTest::newRow("eleven rows") << 10 << 512;
    }
    void popupHeight()
    {
        QFETCH(int, services);
        QFETCH(int, height);
        build(services);
        m_combo->showPopup();
        QTRY_VERIFY(popup()->isVisible());
        QCOMPARE(popup()->height(), height);
        // Eight pixels wider than the combo on each side, 642 + 16 = 658, which matches the shift
        // of 8 to the left in placement().
        QCOMPARE(popup()->width(), m_combo->width() + 16);
        if (services == 10)
            QTRY_VERIFY(popup()->findChild<QScrollArea *>(QStringLiteral("ScrollArea"))->verticalScrollBar()->isVisible());
        // The first service's delete button is off only beside the add row alone.
        if (services > 0)
            QCOMPARE(row(0)->findChildren<QPushButton *>().last()->isEnabled(), services > 1);
    }

    // Too little room below the face: the popup opens above, arrow up.
    void placement()
    {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // Five rows need 5 * 48 + 32 = 272 pixels. The combo ends 58 below the window's top, so
        // only about 62 of the 120 remain under it.
        build(4, QPoint(100, available.bottom() - 120));
        m_combo->showPopup();
        QTRY_VERIFY(popup()->isVisible());
        const QPoint faceTop = m_combo->findChild<CustomComboxHeader *>(QStringLiteral("comboHeader"))->mapToGlobal(QPoint(0, 0));
        // Opened upwards, the popup's bottom edge meets the top of the face, so its own height has
        // to be subtracted.
        QCOMPARE(popup()->pos(), QPoint(faceTop.x() - 8, faceTop.y() - popup()->height()));
        m_combo->hidePopup();
        build(4);
        m_combo->showPopup();
        const QPoint faceBottom = m_combo->findChild<CustomComboxHeader *>(QStringLiteral("comboHeader"))->mapToGlobal(QPoint(0, m_combo->findChild<CustomComboxHeader *>(QStringLiteral("comboHeader"))->height()));
        // The same four services at the default position, where there is room below: the popup's
        // top now meets the face's bottom edge.
        QTRY_COMPARE(popup()->pos(), QPoint(faceBottom.x() - 8, faceBottom.y()));
    }

    // A press on the face closes the popup quietly, a press elsewhere with a
    // signal; an empty popup never opens.
    void pressesHide()
    {
        build(2);
        QSignalSpy hidden(m_combo, &CustomLiveSetCombox::signalPopWidHideWhenClickOtherPos);
        m_combo->showPopup();
        QTRY_VERIFY(popup()->isVisible());
        // Synthetic clicks do not move the real cursor, so it is placed at the same point for code
        // that asks QCursor::pos().
        QCursor::setPos(m_combo->findChild<CustomComboxHeader *>(QStringLiteral("comboHeader"))->mapToGlobal(QPoint(20, 20)));
        QTest::mouseClick(m_combo->findChild<CustomComboxHeader *>(QStringLiteral("comboHeader")), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QTRY_VERIFY(!popup()->isVisible());
        QCOMPARE(hidden.count(), 0);

        m_combo->showPopup();
        QTRY_VERIFY(popup()->isVisible());
        // Inside the 700 by 100 window but outside the combo, which ends at x = 652 and y = 58.
        QCursor::setPos(m_window->mapToGlobal(QPoint(690, 90)));
        QTest::mousePress(m_window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(690, 90));
        QTRY_VERIFY(!popup()->isVisible());
        // The spy has run since before the press on the face, so this one signal comes from the
        // press elsewhere.
        QCOMPARE(hidden.count(), 1);
        // Hidden, no row keeps its hover look.
        for (int i = 0; i < m_combo->count(); ++i)
            QVERIFY(!row(i)->isHovered());

        m_combo->clear();
        // Calls the slot directly on a combo without rows, where it must return with the popup
        // still hidden.
        m_combo->slotHeaderClicked();
        QVERIFY(!popup()->isVisible());
    }

    // Rename and delete buttons show only under the mouse.
    void hoverButtons()
    {
        build(2);
        m_combo->showPopup();
        QTRY_VERIFY(popup()->isVisible());
        const QList<QPushButton *> buttons = row(1)->findChildren<QPushButton *>();
        QCOMPARE(buttons.size(), 2);
        QVERIFY(!buttons.first()->isVisible() && !buttons.last()->isVisible());
        // Sets the hover state directly, so the result does not depend on where the real cursor
        // is.
        row(1)->setHovered(true);
        QVERIFY(buttons.first()->isVisible() && buttons.last()->isVisible());
        row(1)->setHovered(false);
        QVERIFY(!buttons.first()->isVisible());
    }

private:
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window as its child; valid only from build() until cleanup() or the next build().
    CustomLiveSetCombox *m_combo = nullptr;
};

OCUVI_TEST_CLASS(TestLiveSetCombox)
#include "tst_livesetcombox.moc"
