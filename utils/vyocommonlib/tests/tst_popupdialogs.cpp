// The modal popups that run their own loop: the common popup dialog's exec
// results and resizing, and the tips dialog's sizes, signal order, forms and
// self-deletion after exec.
#include "widgets/CommonPopupDialog.h"
#include "widgets/TipsDlgWithCheckbox.h"

#include "TestSuite.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Runs action once the dialog's loop is spinning; should the action fail
// before ending the loop, the dialog is hidden later so the test goes on.
void whileRunning(QWidget *dialog, const std::function<void()> &action)
{
    QTimer::singleShot(0, action);
    const QPointer<QWidget> guarded(dialog);
    QTimer::singleShot(TestSuite::guardMs(5000), [guarded] {
        if (guarded)
            guarded->hide();
    });
}

QPushButton *buttonWithText(QWidget *dialog, const QString &text)
{
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

QPushButton *tipsCloseButton(QWidget *dialog)
{
    return buttonWithText(dialog, QString());
}

void clickCentre(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// The box's indicator sits at its left end.
void clickCheckBox(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(9, box->height() / 2));
}

QStringList visibleTexts(QWidget *dialog)
{
    QStringList texts;
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        if (label->isVisibleTo(dialog) && !label->text().isEmpty())
            texts << label->text();
    }
    return texts;
}

const QString kConfirm = QStringLiteral("Got it");

// Records the tips dialog's signals in order.
struct TipsSignals
{
    explicit TipsSignals(TipsDlgWithCheckbox *dialog)
    {
        QObject::connect(dialog, &TipsDlgWithCheckbox::sig_checkboxStateChanged,
                         [this](bool checked) { seen << (checked ? "ticked:true" : "ticked:false"); });
        QObject::connect(dialog, &TipsDlgWithCheckbox::sig_BtnClicked, [this] { seen << QStringLiteral("confirmed"); });
        QObject::connect(dialog, &TipsDlgWithCheckbox::closeMsgBox, [this] { seen << QStringLiteral("closed"); });
    }
    QStringList seen;
};

} // namespace

class TestPopupDialogs : public QObject
{
    Q_OBJECT

private slots:
    void popupExecEnds_data();
    void popupExecEnds();
    void popupOutsideExec();
    void popupFollowsResize();
    void tipsSizes_data();
    void tipsSizes();
    void tipsSignalOrder_data();
    void tipsSignalOrder();
    void tipsListForm_data();
    void tipsListForm();
    void tipsForceToExit();
};

void TestPopupDialogs::popupExecEnds_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("closedSignals");
    QTest::newRow("hidden by the owner") << "hide" << int(CommonPopupDialog::ExecNone) << 0;
    QTest::newRow("closed by the owner") << "close" << int(CommonPopupDialog::ExecNone) << 0;
    QTest::newRow("close button") << "button" << int(CommonPopupDialog::ExecClose) << 1;
}

void TestPopupDialogs::popupExecEnds()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    QFETCH(int, closedSignals);
    CommonPopupDialog dialog(nullptr, QStringLiteral("Title"), QSize(300, 200), true, true, false, true, true);
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QSignalSpy closed(&dialog, &CommonPopupDialog::sigClosed);
    auto *closeButton = dialog.findChild<QPushButton *>(QStringLiteral("PopupDialogCloseButton"));
    QVERIFY(closeButton);
    whileRunning(&dialog, [&] {
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        if (how == QLatin1String("hide"))
            dialog.hide();
        else if (how == QLatin1String("close"))
            dialog.close();
        else
            clickCentre(closeButton);
    });
    QCOMPARE(int(dialog.exec()), result);
    QCOMPARE(closed.count(), closedSignals);
    QVERIFY(!dialog.isVisible());
}

void TestPopupDialogs::popupOutsideExec()
{
    CommonPopupDialog dialog(nullptr, QStringLiteral("Title"), QSize(300, 200), false, true, true, false, true);
    QCOMPARE(dialog.windowModality(), Qt::NonModal);
    dialog.exitEventLoop();
    dialog.show();
    QVERIFY(dialog.isVisible());
    dialog.hide();
    QVERIFY(!dialog.isVisible());
    // A hidden close button still holds its place in the title row.
    auto *closeButton = dialog.findChild<QPushButton *>(QStringLiteral("PopupDialogCloseButton"));
    QVERIFY(closeButton && !closeButton->isVisibleTo(&dialog));
}

void TestPopupDialogs::popupFollowsResize()
{
    CommonPopupDialog dialog(nullptr, QStringLiteral("Title"), QSize(300, 200), true, true, false, false, true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.setFixedSize(420, 260);
    auto *panel = dialog.findChild<QWidget *>(QStringLiteral("CommonPopupDialog"));
    auto *line = dialog.findChild<QWidget *>(QStringLiteral("TitleBottomHLine"));
    auto *title = dialog.findChild<QLabel *>(QStringLiteral("Font16LightLbl"));
    QVERIFY(panel && line && title);
    QCOMPARE(panel->size(), QSize(420, 260));
    QCOMPARE(line->size(), QSize(420, 1));
    QCOMPARE(title->size(), QSize(402, 22));
    dialog.setTitle(QStringLiteral("Renamed"));
    QCOMPARE(title->text(), QStringLiteral("Renamed"));
}

void TestPopupDialogs::tipsSizes_data()
{
    QTest::addColumn<QSize>("content");
    QTest::addColumn<QSize>("dialog");
    QTest::newRow("inside the band") << QSize(400, 200) << QSize(420, 223);
    QTest::newRow("too low") << QSize(400, 100) << QSize(420, 210);
    QTest::newRow("too high") << QSize(400, 700) << QSize(420, 648);
}

void TestPopupDialogs::tipsSizes()
{
    QFETCH(QSize, content);
    QFETCH(QSize, dialog);
    TipsDlgWithCheckbox tips(nullptr, content, QStringLiteral("Tip"), QStringLiteral("Text"),
                             QStringLiteral("Do not show again"), kConfirm);
    QCOMPARE(tips.size(), dialog);
    QCOMPARE(tips.minimumHeight(), 210);
    QCOMPARE(tips.maximumHeight(), 648);
    QCOMPARE(tips.minimumWidth(), dialog.width());
    QCOMPARE(tips.maximumWidth(), dialog.width());
    QCOMPARE(tips.windowModality(), Qt::ApplicationModal);
    QVERIFY(tips.windowFlags() & Qt::WindowStaysOnTopHint);
}

void TestPopupDialogs::tipsSignalOrder_data()
{
    QTest::addColumn<bool>("preset");
    QTest::addColumn<int>("boxClicks");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QStringList>("expected");
    const QStringList confirmedTicked{QStringLiteral("ticked:true"), QStringLiteral("confirmed")};
    QTest::newRow("ticked, confirmed") << false << 1 << true << confirmedTicked;
    QTest::newRow("unticked, confirmed") << false << 0 << true << QStringList{QStringLiteral("confirmed")};
    QTest::newRow("ticked and unticked") << false << 2 << true << QStringList{QStringLiteral("confirmed")};
    QTest::newRow("preset ticked, confirmed") << true << 0 << true << confirmedTicked;
    QTest::newRow("ticked, closed") << false << 1 << false << QStringList{QStringLiteral("closed")};
}

// The dialog deletes itself only once exec has returned to its caller.
void TestPopupDialogs::tipsSignalOrder()
{
    QFETCH(bool, preset);
    QFETCH(int, boxClicks);
    QFETCH(bool, confirm);
    QFETCH(QStringList, expected);
    QPointer<TipsDlgWithCheckbox> tips = new TipsDlgWithCheckbox(
        nullptr, QSize(400, 200), QStringLiteral("Tip"), QStringLiteral("Text"), QStringLiteral("Do not show again"),
        kConfirm);
    TipsSignals seen(tips);
    if (preset)
        tips->setCheckboxState(true);
    whileRunning(tips, [&] {
        QVERIFY(QTest::qWaitForWindowExposed(tips));
        auto *box = tips->findChild<QCheckBox *>();
        for (int i = 0; i < boxClicks; ++i)
            clickCheckBox(box);
        QCOMPARE(box->isChecked(), preset || boxClicks % 2 == 1);
        clickCentre(confirm ? buttonWithText(tips, kConfirm) : tipsCloseButton(tips));
    });
    tips->exec();
    QVERIFY(tips);
    QVERIFY(!tips->isVisible());
    QCOMPARE(seen.seen, expected);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!tips);
}

void TestPopupDialogs::tipsListForm_data()
{
    QTest::addColumn<QVector<QString>>("lines");
    QTest::addColumn<bool>("shown");
    const QVector<QString> four{QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three"),
                                QStringLiteral("Careful")};
    QTest::newRow("four lines") << four << true;
    QTest::newRow("three lines") << QVector<QString>(four.begin(), four.end() - 1) << false;
    QTest::newRow("five lines") << (QVector<QString>(four) << QStringLiteral("Five")) << false;
}

void TestPopupDialogs::tipsListForm()
{
    QFETCH(QVector<QString>, lines);
    QFETCH(bool, shown);
    QPointer<TipsDlgWithCheckbox> tips = new TipsDlgWithCheckbox(
        nullptr, QSize(400, 300), QStringLiteral("Tips"), lines, QStringLiteral("Do not show again"), kConfirm);
    tips->setContent(QStringLiteral("ignored"));
    TipsSignals seen(tips);
    whileRunning(tips, [&] {
        QVERIFY(QTest::qWaitForWindowExposed(tips));
        const QStringList texts = visibleTexts(tips);
        for (const QString &line : lines)
            QCOMPARE(texts.contains(line), shown);
        QVERIFY(!texts.contains(QStringLiteral("ignored")));
        QLabel *sign = nullptr;
        for (QLabel *label : tips->findChildren<QLabel *>()) {
            if (label->size() == QSize(13, 14))
                sign = label;
        }
        QCOMPARE(sign != nullptr, shown);
        if (sign) {
            QVERIFY(!sign->pixmap(Qt::ReturnByValue).isNull());
            QLabel *warning = nullptr;
            for (QLabel *label : tips->findChildren<QLabel *>()) {
                if (label->text() == lines.last())
                    warning = label;
            }
            QVERIFY(warning);
            QCOMPARE(sign->mapTo(tips, QPoint()).y(), warning->mapTo(tips, QPoint()).y() + 3);
            QVERIFY(sign->mapTo(tips, QPoint()).x() < warning->mapTo(tips, QPoint()).x());
        }
        clickCheckBox(tips->findChild<QCheckBox *>());
        clickCentre(buttonWithText(tips, kConfirm));
    });
    tips->exec();
    QCOMPARE(seen.seen, (QStringList{QStringLiteral("ticked:true"), QStringLiteral("confirmed")}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!tips);
}

void TestPopupDialogs::tipsForceToExit()
{
    QPointer<TipsDlgWithCheckbox> tips = new TipsDlgWithCheckbox(
        nullptr, QSize(400, 200), QStringLiteral("Tip"), QStringLiteral("Text"), QStringLiteral("Box"), kConfirm);
    TipsSignals seen(tips);
    whileRunning(tips, [&] { tips->forceToExit(); });
    tips->exec();
    QVERIFY(seen.seen.isEmpty());
    QVERIFY(tips && !tips->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!tips);
}

OCUVI_TEST_CLASS(TestPopupDialogs)
#include "tst_popupdialogs.moc"
