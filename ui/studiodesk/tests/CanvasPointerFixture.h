#pragma once

#include "studiodesk/sceneshow/graphicspart/VyoGraphicsScene.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsBenchmarkLineItem.h"
#include "studiodesk/sceneshow/graphicspart/vyoGraphicsRectItem.h"
#include "VyoGraphicsSceneTestAccess.h"

#include "studiodesk/ChannelType.h"

#include <QApplication>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QtTest>

// The canvas of the pointer tests: its scene units are the 1280 x 720
// reference frame that stored rectangles use.
inline const QSize kPointerArea(1280, 720);

// A canvas of 1280 x 720 scene units in a frameless view of that size, with
// its engine scene and its guides. Mouse events go to the view's viewport as
// the window system delivers them.
class PointerCanvas
{
public:
    explicit PointerCanvas(QGraphicsView &shownIn, const QString &sceneId = QStringLiteral("scene-pointer"))
        : m_view(shownIn)
    {
        m_view.setFrameShape(QFrame::NoFrame);
        m_view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        canvas.setSceneRect(QRectF(QPointF(0, 0), QSizeF(kPointerArea)));
        m_view.setScene(&canvas);
        m_view.resize(kPointerArea);
        m_view.show();
        exposed = QTest::qWaitForWindowExposed(&m_view) && m_view.viewport()->size() == kPointerArea;
        canvas.initScene(sceneId);
        canvas.createBenchmarkLines();
    }
    ~PointerCanvas() { m_view.setScene(nullptr); }

    // An area at the order with the id "ch-<order>" showing a loaded source of the kind.
    vyoGraphicsRectItem *add(int order, const QRectF &rect, int sourceKind, int channelType = ChannelType::Content)
    {
        const QString id = QStringLiteral("ch-%1").arg(order);
        canvas.restoreOneChannelItem_new(order, rect, 0, 0, channelType, id);
        vyoGraphicsRectItem *item = canvas.findChannelItemById(id);
        if (!item)
            return nullptr;
        item->sourceSwitch().setCurrentSource(QSharedPointer<CFileBase>(), sourceKind,
                                              QStringLiteral("src-%1").arg(order));
        item->setSourceLoaded(true);
        return item;
    }

    void send(QEvent::Type type, const QPointF &scenePoint, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        const QPoint local = m_view.mapFromScene(scenePoint);
        QMouseEvent event(type, local, m_view.viewport()->mapToGlobal(local), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(m_view.viewport(), &event);
    }
    void hover(const QPointF &p) { send(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
    void press(const QPointF &p, Qt::MouseButton button = Qt::LeftButton)
    {
        hover(p);
        send(QEvent::MouseButtonPress, p, button, button);
        m_held = button;
    }
    void moveHeld(const QPointF &p) { send(QEvent::MouseMove, p, Qt::NoButton, m_held); }
    void release(const QPointF &p)
    {
        send(QEvent::MouseButtonRelease, p, m_held, Qt::NoButton);
        m_held = Qt::NoButton;
    }
    // A drag in steps of at most ten pixels, as a hand gives it.
    void drag(const QPointF &from, const QPointF &to, Qt::MouseButton button = Qt::LeftButton)
    {
        press(from, button);
        const QPointF way = to - from;
        const int steps = qMax(1, int(qMax(qAbs(way.x()), qAbs(way.y())) / 10));
        for (int i = 1; i <= steps; ++i)
            moveHeld(from + way * i / steps);
        release(to);
    }
    void click(const QPointF &p)
    {
        press(p);
        release(p);
    }
    void doubleClick(const QPointF &p)
    {
        click(p);
        send(QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    }

    int cursor() const { return m_view.cursor().shape(); }
    vyoGraphicsBenchmarkLineItem *guide() const { return canvas.benchmarkLines(); }
    QString currentId() const
    {
        vyoGraphicsRectItem *current = VyoGraphicsSceneTestAccess::getCurRectItem(canvas);
        return current ? current->getChannelID() : QString();
    }

    OcuviGraphics::VyoGraphicsScene canvas;
    bool exposed = false;

private:
    QGraphicsView &m_view;
    Qt::MouseButton m_held = Qt::NoButton;
};


