// The process's one veil and the guide pop-up that registers with it: the
// veil follows its registrations, stays on its first window at that window's
// first size; the pop-up's runs end with the button's result, its pages turn
// and its layout takes the insets.
#include "widgets/PopupDlgWithMask.h"
#include "widgets/VyoMaskCtrl.h"

#include "TestSuite.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Serves as the background of the pop-ups and also as the picture on each of their pages.
const QString kBackground = QStringLiteral(":/images/images/mask.png");

// Call this before the blocking run: the action waits in a zero timer and starts once the run's
// event loop turns. If the action does not end the run, the second timer hides the pop-up so that
// the test fails and does not hang. That timer may fire long after the run, hence the QPointer.
// What the action captures by reference must outlive the run.
void whileGuideRuns(QWidget *popup, const std::function<void()> &action)
{
    QTimer::singleShot(0, action);
    const QPointer<QWidget> guarded(popup);
    QTimer::singleShot(TestSuite::guardMs(5000), [guarded] {
        if (guarded)
            guarded->hide();
    });
}

// Gives the first button with exactly this text, or null. The close button carries no text, so an
// empty string finds it.
QPushButton *popupButton(QWidget *popup, const QString &text)
{
    for (QPushButton *button : popup->findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// The page's dots, left to right: true for the dark one.
QVector<bool> pageDots(QWidget *page)
{
    // A dot is known by its size of 4 by 4 and the dark one by its colour in the style sheet. The
    // order is that of the child lists, so it matches left to right as long as the dots are
    // created that way.
    QVector<bool> dots;
    for (QLabel *label : page->findChildren<QLabel *>()) {
        if (label->size() == QSize(4, 4))
            dots << label->styleSheet().contains(QLatin1String("#666666"));
    }
    return dots;
}

} // namespace

// The tests share one window and one veil for the whole run, so each has to leave the veil hidden,
// without registrations, and the window at its first size.
class TestMaskPopup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void veilFollowsRegistrations_data();
    void veilFollowsRegistrations();
    void veilStaysOnFirstWindowAtFirstSize();
    void runEndsWithButton_data();
    void runEndsWithButton();
    void selfDeletingPopupReturnsItsResult();
    void insetsAddBaseMargin();
    void pagesTurnAndKeepTheirDots();
    void unequalListsBuildNoPages();
    void textsSetAfterConstruction();

private:
    PopupDlgWithMask *singlePopup(bool deleteOnClose = false);

    // The veil is a child of this window and would be destroyed with it, so it is made once and
    // not per test.
    std::unique_ptr<QWidget> m_window;
    // The registration rows' requesters: one address each for the whole
    // run, so cleanup takes back what a row left registered (a null
    // requester hides the veil but keeps the others' registrations).
    int m_requesters[4] = {};
};

void TestMaskPopup::initTestCase()
{
    m_window = std::make_unique<QWidget>();
    // The size has to be settled before the first getInstance call below, because the veil keeps
    // it from then on.
    m_window->resize(640, 360);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // The call that ties the veil to this window. Later calls pass null, or another window, and
    // get the same object.
    QVERIFY(VyoMaskCtrl::getInstance(m_window.get()));
}

void TestMaskPopup::cleanup()
{
    VyoMaskCtrl *mask = VyoMaskCtrl::getInstance(nullptr);
    // Entry 0 is never registered, as step number 0 stands for null. Unregistering it, or a
    // requester that is already gone, changes nothing.
    for (int &requester : m_requesters)
        mask->hideMasking(&requester);
    mask->hideMasking(nullptr);
}

// Each step: s<n> registers requester n, h<n> unregisters it (0 is null),
// then the veil's visibility is checked.
void TestMaskPopup::veilFollowsRegistrations_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QVector<bool>>("visible");
    QTest::newRow("two registrations, both go") << QStringList{"s1", "s2", "h1", "h2"}
                                                << QVector<bool>{true, true, true, false};
    // Registrations are a set and not a count: two s1 steps are undone by a single h1.
    QTest::newRow("one registered twice goes once") << QStringList{"s1", "s1", "h1"}
                                                    << QVector<bool>{true, true, false};
    QTest::newRow("unknown pointer while registered") << QStringList{"s1", "h3"} << QVector<bool>{true, true};
    QTest::newRow("unknown pointer with none left") << QStringList{"s1", "h1", "h3"}
                                                    << QVector<bool>{true, false, false};
    // After h0 the veil is hidden but 1 and 2 stay registered. The second s1 shows it again, h2
    // leaves 1 and the veil stays, and h1 takes the last one.
    QTest::newRow("null hides, a new show shows") << QStringList{"s1", "s2", "h0", "s1", "h2", "h1"}
                                                  << QVector<bool>{true, true, false, true, true, false};
}

void TestMaskPopup::veilFollowsRegistrations()
{
    QFETCH(QStringList, steps);
    QFETCH(QVector<bool>, visible);
    VyoMaskCtrl *mask = VyoMaskCtrl::getInstance(nullptr);
    for (int i = 0; i < steps.size(); ++i) {
        const int n = steps.at(i).mid(1).toInt();
        // The number picks an address, and the address alone is the identity; the int behind it is
        // not used.
        void *requester = n == 0 ? nullptr : &m_requesters[n];
        if (steps.at(i).startsWith(QLatin1Char('s')))
            mask->showMasking(requester);
        else
            mask->hideMasking(requester);
        // The message lists the steps up to the failing one, such as "s1 s2 h1".
        QVERIFY2(mask->getMaskWidget()->isVisible() == visible.at(i), qPrintable(steps.mid(0, i + 1).join(' ')));
    }
}

void TestMaskPopup::veilStaysOnFirstWindowAtFirstSize()
{
    QWidget second;
    second.resize(300, 200);
    // A different window is offered, but the veil must keep its first parent.
    VyoMaskCtrl *mask = VyoMaskCtrl::getInstance(&second);
    QCOMPARE(mask, VyoMaskCtrl::getInstance(nullptr));
    QWidget *veil = mask->getMaskWidget();
    QCOMPARE(veil->parentWidget(), m_window.get());
    // Resized before the veil is shown, so a veil that took its size on showing would be 900 by
    // 500 here.
    m_window->resize(900, 500);
    mask->showMasking(this);
    QCOMPARE(veil->geometry(), QRect(0, 0, 640, 360));
    const QImage picture = static_cast<QLabel *>(veil)->pixmap()->toImage();
    QCOMPARE(picture.size(), QSize(640, 360));
    // Black at alpha 128 of 255, about half transparent.
    QCOMPARE(picture.pixelColor(320, 180), QColor(0, 0, 0, 128));
    mask->hideMasking(this);
    // The window is shared, so the size is put back for the tests after this one.
    m_window->resize(640, 360);
}

// The caller owns the result, although the window is its parent. With deleteOnClose it deletes
// itself, so it must be held in a QPointer and not in a unique_ptr.
PopupDlgWithMask *TestMaskPopup::singlePopup(bool deleteOnClose)
{
    return new PopupDlgWithMask(kBackground, QSize(240, 214), 0, 0, 0, 64, QStringLiteral("Video quality"),
                                QStringLiteral("Click here"), QStringLiteral("3/4"), QStringLiteral("Next"), true,
                                deleteOnClose, true, true, m_window.get());
}

// The column "how" is a button's text, except for "hide" and "force", which end the run from
// outside. These two give ExecNone and no closed signal.
void TestMaskPopup::runEndsWithButton_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("closedSignals");
    QTest::newRow("confirm") << "Next" << int(PopupDlgWithMask::ExecConfirm) << 1;
    QTest::newRow("close") << "" << int(PopupDlgWithMask::ExecClose) << 1;
    QTest::newRow("hidden from outside") << "hide" << int(PopupDlgWithMask::ExecNone) << 0;
    QTest::newRow("forced to exit") << "force" << int(PopupDlgWithMask::ExecNone) << 0;
}

void TestMaskPopup::runEndsWithButton()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    QFETCH(int, closedSignals);
    std::unique_ptr<PopupDlgWithMask> popup(singlePopup());
    QCOMPARE(popup->windowModality(), Qt::ApplicationModal);
    QVERIFY(popup->windowFlags() & Qt::Tool);
    QSignalSpy closed(popup.get(), &PopupDlgWithMask::closeMsgBox);
    // execWithPos blocks, so the veil's state during the run can only be read inside the action
    // and checked afterwards.
    bool veiledWhileShown = false;
    whileGuideRuns(popup.get(), [&] {
        veiledWhileShown = VyoMaskCtrl::getInstance(nullptr)->getMaskWidget()->isVisible();
        if (how == QLatin1String("hide"))
            popup->hide();
        else if (how == QLatin1String("force"))
            popup->forceToExit();
        else
            popupButton(popup.get(), how)->click();
    });
    QCOMPARE(int(popup->execWithPos(QPoint(40, 30))), result);
    QVERIFY(veiledWhileShown);
    // The pop-up must take its registration back however the run ended, or the veil would stay
    // over the window.
    QVERIFY(!VyoMaskCtrl::getInstance(nullptr)->getMaskWidget()->isVisible());
    QCOMPARE(closed.count(), closedSignals);
    QVERIFY(!popup->isVisible());
}

void TestMaskPopup::selfDeletingPopupReturnsItsResult()
{
    QPointer<PopupDlgWithMask> popup(singlePopup(true));
    whileGuideRuns(popup, [&] { popupButton(popup, QString())->click(); });
    // The result has to survive the pop-up's own deletion, which the click sets off during the
    // run.
    QCOMPARE(int(popup->execWithPos(QPoint(0, 0))), int(PopupDlgWithMask::ExecClose));
    // The deletion may still be pending when the run returns; the macro keeps handling events
    // until the pointer is null.
    QTRY_VERIFY(!popup);
}

void TestMaskPopup::insetsAddBaseMargin()
{
    PopupDlgWithMask popup(kBackground, QSize(240, 245), 4, 0, 4, 114, QStringLiteral("Record"),
                           QStringLiteral("Click here to start recording."), QStringLiteral("4/4"),
                           QStringLiteral("Got it "), false, false, true, false, m_window.get());
    // Each inset gets a base of 16 on top: 4 + 16 = 20 at the sides, 0 + 16 = 16 above and 114 +
    // 16 = 130 below.
    QCOMPARE(popup.layout()->contentsMargins(), QMargins(20, 16, 20, 130));
    QCOMPARE(popup.size(), QSize(240, 245));
    // The first label is the background. It fills the whole pop-up and is not pushed in by the
    // margins.
    QCOMPARE(popup.findChildren<QLabel *>().first()->geometry(), QRect(0, 0, 240, 245));
}

void TestMaskPopup::pagesTurnAndKeepTheirDots()
{
    QVector<QString> pictures{kBackground, kBackground, kBackground};
    QVector<QString> headings{"one", "two", "three"};
    QVector<QString> lines{"a", "b", "c"};
    PopupDlgWithMask popup(kBackground, QSize(514, 385), 214, 0, 0, 0, QStringLiteral("New scene"), pictures,
                           headings, lines, QStringLiteral("1/4"), QStringLiteral("Next"), false, false, true, false,
                           m_window.get());
    QCOMPARE(popup.pageCount(), 3);
    // Found by object name, so renaming the timer in the pop-up breaks the paging tests.
    QTimer *timer = popup.findChild<QTimer *>(QStringLiteral("rotationTimer"));
    QCOMPARE(timer->interval(), 3000);
    QCOMPARE(timer->timerType(), Qt::PreciseTimer);
    // The pages turn only while the pop-up is shown: the timer starts with show and stops with
    // hide.
    QVERIFY(!timer->isActive());
    popup.show();
    QVERIFY(timer->isActive());
    auto *stack = popup.findChild<QStackedWidget *>();
    QVector<int> seen{popup.currentPage()};
    for (int i = 0; i < 3; ++i) {
        // Emits the timer's signal directly, which turns the page without waiting three seconds.
        QMetaObject::invokeMethod(timer, "timeout");
        seen << popup.currentPage();
    }
    // The third turn wraps from page 2 back to page 0.
    QCOMPARE(seen, (QVector<int>{0, 1, 2, 0}));
    // Each page has its own three dots with its own one dark, so page 1 gives false, true, false
    // whichever page is current.
    for (int i = 0; i < 3; ++i) {
        QVector<bool> dots(3, false);
        dots[i] = true;
        QCOMPARE(pageDots(stack->widget(i)), dots);
    }
    bool labelKept = false;
    // The text "1/4" is taken as given and is not derived from the three pages.
    for (QLabel *label : popup.findChildren<QLabel *>())
        labelKept = labelKept || label->text() == QLatin1String("1/4");
    QVERIFY(labelKept);
    popup.hide();
    QVERIFY(!timer->isActive());
}

void TestMaskPopup::unequalListsBuildNoPages()
{
    QVector<QString> pictures{kBackground, kBackground};
    // One heading against two pictures and two lines. The lists are not cut to the shortest: no
    // page is built.
    QVector<QString> headings{"one"};
    QVector<QString> lines{"a", "b"};
    PopupDlgWithMask popup(kBackground, QSize(514, 385), 214, 0, 0, 0, QStringLiteral("Arrange"), pictures, headings,
                           lines, QStringLiteral("2/4"), QStringLiteral("Next"), false, false, true, false,
                           m_window.get());
    QCOMPARE(popup.pageCount(), 0);
    QMetaObject::invokeMethod(popup.findChild<QTimer *>(QStringLiteral("rotationTimer")), "timeout");
    // An empty stack has the index -1, and a turn of the timer must leave it so.
    QCOMPARE(popup.currentPage(), -1);
    // Even without pages the pop-up can be run and confirmed.
    whileGuideRuns(&popup, [&] { popupButton(&popup, QStringLiteral("Next"))->click(); });
    QCOMPARE(int(popup.exec()), int(PopupDlgWithMask::ExecConfirm));
}

void TestMaskPopup::textsSetAfterConstruction()
{
    std::unique_ptr<PopupDlgWithMask> single(singlePopup());
    single->setTitle(QStringLiteral("Renamed"));
    single->setContent(QStringLiteral("New text"));
    single->setConfirmBtnText(QStringLiteral("Done"));
    QStringList texts;
    for (QLabel *label : single->findChildren<QLabel *>())
        texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("Renamed")));
    QVERIFY(texts.contains(QStringLiteral("New text")));
    QVERIFY(popupButton(single.get(), QStringLiteral("Done")));

    // Passed for the pictures, the headings and the lines alike, which gives a single page.
    QVector<QString> one{kBackground};
    PopupDlgWithMask pages(kBackground, QSize(514, 385), 0, 0, 0, 0, QStringLiteral("Old"), one, one, one,
                           QStringLiteral("1/1"), QStringLiteral("Next"), false, false, true, false, m_window.get());
    QMetaObject::invokeMethod(pages.findChild<QTimer *>(QStringLiteral("rotationTimer")), "timeout");
    // With one page, a turn comes back to the same page.
    QCOMPARE(pages.currentPage(), 0);
    // Taken before the setters, to show that a new title goes into an existing label and adds
    // none.
    const int labelsBefore = pages.findChildren<QLabel *>().size();
    pages.setTitle(QStringLiteral("New"));
    // A paged pop-up has its lines on the pages, so setContent has no effect on it, unlike on the
    // single one above.
    pages.setContent(QStringLiteral("ignored"));
    QStringList pageTexts;
    for (QLabel *label : pages.findChildren<QLabel *>())
        pageTexts << label->text();
    QVERIFY(pageTexts.contains(QStringLiteral("New")));
    QVERIFY(!pageTexts.contains(QStringLiteral("ignored")));
    QCOMPARE(pages.findChildren<QLabel *>().size(), labelsBefore);
}

OCUVI_TEST_CLASS(TestMaskPopup)
#include "tst_maskpopup.moc"
