// The collapsible drawing tool bar on a studio-sized board: its spread and
// close animations, the one view it binds, its tools, the hub's drawing keys
// and its place in the earlier main tool bar. The test answers the bar's
// binding request as a host does, with its 1280 x 720 board view.
#include "BoardStrokes.h"
#include "TestSuite.h"
#include "ToolTipProbe.h"
#include "studiodesk/graffiti/DrawingStyleBox.h"
#include "studiodesk/graffiti/SketchToolBarWidget.h"
#include "studiodesk/graffiti/TextStyleBox.h"
#include "studiodesk/graffiti/drawingRubberBox.h"
#include "studiodesk/toolbar/CToolBar.h"

#include "studiodesk/BridgeConnector.h"
#include "SettingsDataManager.h"
#include "capture/CSaTrack.h"

#include "VyoPainterBase/VyoGraphicsViewBase.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The view the sketch bar is bound to, its tool pop-ups and whether it is
// spread open.
class SketchToolBarTestAccess
{
public:
    static bool isSpread(const SketchToolBarWidget &bar) { return bar.m_bIsSpread; }
    static VyoPainterBase::VyoGraphicsViewBase *currentView(const SketchToolBarWidget &bar) { return bar.m_pCurrentView; }
    static const DrawingToolKit &kit(const SketchToolBarWidget &bar) { return bar.m_kit; }
};

namespace {

using VyoPainterBase::VyoGraphicsViewBase;

const int kAnimationWaitMs = 10000;

struct SketchStudio
{
    SketchStudio()
    {
        host.resize(400, 60);
        bar = new SketchToolBarWidget(&host);
        bar->move(10, 10);
        host.move(200, 800);
        host.show();
        view = std::make_unique<VyoGraphicsViewBase>(nullptr, 1280.0, 720.0, 1, 0, true, 0);
        view->resize(1280, 720);
        view->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        view->show();
        QObject::connect(bar, &SketchToolBarWidget::signalBindToolBarToPainter, bar, [this] {
            ++binds;
            if (answer)
                bar->attachView(view.get());
        });
    }
    QStringList tools() const { return BoardStrokes::drawingTools(events); }
    // The buttons by their place: paintbrush, brush, text, eraser, clear, undo, close.
    QAbstractButton *button(int index) const
    {
        QList<QAbstractButton *> buttons = bar->findChildren<QAbstractButton *>();
        return buttons.value(index);
    }
    bool spread()
    {
        QTest::mouseClick(button(0), Qt::LeftButton);
        return QTest::qWaitFor([this] { return !bar->isAnimating(); }, kAnimationWaitMs);
    }
    void stroke() const { BoardStrokes::stroke(*view); }
    int shownItems() const { return BoardStrokes::shownItems(*view); }

    QWidget host;
    SketchToolBarWidget *bar = nullptr;
    std::unique_ptr<VyoGraphicsViewBase> view;
    bool answer = true;
    int binds = 0;
    QSignalSpy events{CSaTrack::CreateInstance(), &CSaTrack::trackSignal};
    QSignalSpy enabled{BridgeConnector::getInstance(), &BridgeConnector::signalEnableGraffitiPainter};
    QSignalSpy cursor{BridgeConnector::getInstance(), &BridgeConnector::signalNotifyCursor};
};

} // namespace

class TestSketchToolBar : public QObject
{
    Q_OBJECT

private slots:
    // Spreading binds the view at once, grows the grey bar and ends on the
    // brush with its box open; closing frees the view at once and shrinks.
    void spreadsAndCloses()
    {
        SketchStudio studio;
        QCOMPARE(studio.bar->size(), QSize(40, 40));
        QVERIFY(studio.button(0)->isVisible());
        QTest::mouseClick(studio.button(0), Qt::LeftButton);
        QCOMPARE(studio.binds, 1);
        QCOMPARE(studio.bar->size(), QSize(212, 40));
        QVERIFY(studio.bar->isAnimating());
        QVERIFY(!studio.button(0)->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!studio.bar->isAnimating(), kAnimationWaitMs);
        QCOMPARE(studio.bar->size(), QSize(212, 40));
        QCOMPARE(studio.view->getCurrentPaintMode(), VyoPainterBase::PaintModeDraw);
        QVERIFY(!studio.view->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(studio.view->getLineParam().lineWidth(), 4);
        QVERIFY(studio.button(1)->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(SketchToolBarTestAccess::kit(*studio.bar).brushBox()->isVisible(), kAnimationWaitMs);
        // The first attachment's colour choice and the animation's end.
        QCOMPARE(studio.tools(), (QStringList{"Brush", "Brush"}));
        QCOMPARE(studio.enabled.size(), 1);
        QCOMPARE(studio.cursor.size(), 1);
        // The spread bar paints its grey.
        const QImage spread = studio.bar->grab().toImage();
        QCOMPARE(QColor(spread.pixel(106, 2)), QColor(0xEB, 0xEC, 0xED));

        QTest::mouseClick(studio.button(6), Qt::LeftButton);
        QCOMPARE(studio.view->getCurrentPaintMode(), VyoPainterBase::PaintModeView);
        QVERIFY(studio.view->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(!SketchToolBarTestAccess::currentView(*studio.bar));
        QCOMPARE(studio.enabled.last().at(0).toBool(), false);
        QVERIFY(!SketchToolBarTestAccess::kit(*studio.bar).brushBox()->isVisible());
        QCOMPARE(studio.bar->size(), QSize(212, 40));
        QTRY_VERIFY_WITH_TIMEOUT(!studio.bar->isAnimating(), kAnimationWaitMs);
        QCOMPARE(studio.bar->size(), QSize(40, 40));
        QVERIFY(studio.button(0)->isVisible());
        QCOMPARE(studio.cursor.size(), 2);

        // A later spread sends one "Brush".
        QVERIFY(studio.spread());
        QCOMPARE(studio.tools().size(), 3);
        QCOMPARE(SketchToolBarTestAccess::currentView(*studio.bar), studio.view.get());
    }

    // The text button always opens its box; the hub's keys reach only what
    // the bar listens to.
    void toolsAndHubKeys()
    {
        SketchStudio studio;
        QVERIFY(studio.spread());
        QTest::mouseClick(studio.button(2), Qt::LeftButton);
        QCOMPARE(studio.view->getCurrentPaintMode(), VyoPainterBase::PaintModeText);
        QVERIFY(studio.button(2)->isChecked());
        QVERIFY(!studio.button(1)->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(SketchToolBarTestAccess::kit(*studio.bar).textBox()->isVisible(), kAnimationWaitMs);

        BridgeConnector *hub = BridgeConnector::getInstance();
        emit hub->signalWillPainterHotKeyActivated(Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(studio.view->getCurrentPaintMode(), VyoPainterBase::PaintModeErase);
        QCOMPARE(studio.view->getEraserParam(), QSizeF(42, 63));
        QVERIFY(studio.button(3)->isChecked());
        emit hub->signalSwitchPainterClose();
        emit hub->signalSwitchPainterPen();
        QCOMPARE(studio.view->getCurrentPaintMode(), VyoPainterBase::PaintModeErase);

        emit hub->signalWillPainterHotKeyActivated(Qt::Key_P, Qt::ControlModifier);
        studio.stroke();
        QTRY_COMPARE_WITH_TIMEOUT(studio.shownItems(), 1, kAnimationWaitMs);
        const int before = studio.tools().size();
        emit hub->signalClearPainter();
        QTRY_COMPARE_WITH_TIMEOUT(studio.shownItems(), 0, kAnimationWaitMs);
        QCOMPARE(studio.tools().mid(before), QStringList{"Brush"});
        QVERIFY(studio.button(1)->isChecked());
        emit hub->signalWillPainterHotKeyActivated(Qt::Key_T, Qt::ControlModifier);
        emit hub->signalExecutePainterUndo();
        QCOMPARE(studio.tools().last(), QStringLiteral("undo"));
        QCOMPARE(studio.view->getCurrentPaintMode(), VyoPainterBase::PaintModeText);

        // The brush key closes a spread bar and spreads a collapsed one.
        emit hub->signalBrushSetByHotKey();
        QVERIFY(!SketchToolBarTestAccess::isSpread(*studio.bar));
        QTRY_VERIFY_WITH_TIMEOUT(!studio.bar->isAnimating(), kAnimationWaitMs);
        const int closed = studio.tools().size();
        emit hub->signalClearPainter();
        emit hub->signalExecutePainterUndo();
        emit hub->signalWillPainterHotKeyActivated(Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(studio.tools().size(), closed);
        emit hub->signalBrushSetByHotKey();
        QVERIFY(SketchToolBarTestAccess::isSpread(*studio.bar));
        QCOMPARE(SketchToolBarTestAccess::currentView(*studio.bar), studio.view.get());
    }

    void toolTipsNameTheKeys()
    {
        SettingsDataManager *settings = SettingsDataManager::Instance();
        const QString previous = settings->getBrushSetHotKey();
        settings->setBrushSetHotkey(QStringLiteral("Ctrl+Shift+F9"));
        SketchStudio studio;
        QCOMPARE(toolTipAfterEnter(studio.button(0)), QStringLiteral("Paintbrush Ctrl+Shift+F9"));
        leave(studio.button(0));
        QVERIFY(studio.spread());
        QCOMPARE(toolTipAfterEnter(studio.button(5)), QStringLiteral("Undo Ctrl+Z"));
        QCOMPARE(toolTipAfterEnter(studio.button(6)), QStringLiteral("Disable Paintbrush Ctrl+Shift+F9"));
        leave(studio.button(6));
        QVERIFY(!QCustomToolTip::instance()->isVisible());
        settings->setBrushSetHotkey(previous);
    }

    // The earlier main tool bar holds the sketch bar and passes its binding on.
    void standsInTheClassicToolBar()
    {
        QWidget window;
        auto *classic = new CToolBar(&window);
        window.resize(1200, 80);
        window.show();
        SketchToolBarWidget *sketch = classic->findChild<SketchToolBarWidget *>(QStringLiteral("sketchtoolbar"));
        QVERIFY(sketch);
        QCOMPARE(sketch->height(), 40);
        QSignalSpy bind(classic, &CToolBar::signal_bindToolbarToPainter);
        sketch->slotSpreadToolBar();
        QCOMPARE(bind.size(), 1);
        classic->hideSketchToolPopups();
        QVERIFY(!SketchToolBarTestAccess::kit(*sketch).brushBox()->isVisible());
    }
};

OCUVI_TEST_CLASS(TestSketchToolBar)
#include "tst_sketchtoolbar.moc"
