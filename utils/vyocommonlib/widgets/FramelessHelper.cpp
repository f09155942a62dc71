/*
 * Keeps one FramelessWidgetState per managed widget and feeds it the mouse and hover events seen
 * through an event filter. The states hold a plain pointer to this helper's settings, so a changed
 * setting takes effect at the next event without being passed on. Rubber bands are the exception:
 * they are objects to be created or deleted, so their setters also visit every state. The size
 * setters write to the shared values instead and reach the widgets of other helpers too.
 */
#include "widgets/FramelessHelper.h"

#include "widgets/FramelessHelperSettings.h"
#include "widgets/FramelessWidgetState.h"

#include <QEvent>
#include <QWidget>

FramelessHelper::FramelessHelper(QObject *parent)
    : QObject(parent)
    , m_settings(std::make_unique<FramelessHelperSettings>())
{
}

FramelessHelper::~FramelessHelper()
{
    // The states point into m_settings, so they go first.
    m_widgetStates.clear();
    m_settings.reset();
}

void FramelessHelper::activateOn(QWidget *widget)
{
    // A second activation must stop here: emplace() would discard the new state, and its
    // destructor would turn off the mouse tracking the first one relies on.
    if (!widget || m_widgetStates.count(widget))
        return;
    m_widgetStates.emplace(widget, std::make_unique<FramelessWidgetState>(widget, m_settings.get()));
    widget->installEventFilter(this);
    connect(widget, &QObject::destroyed, this, &FramelessHelper::dropDestroyedWidget);
}

void FramelessHelper::removeFrom(QWidget *widget)
{
    const auto it = m_widgetStates.find(widget);
    if (it == m_widgetStates.end())
        return;
    // The filter goes before the state, so no event is looked up for a widget being given back.
    // Erasing the state then runs its destructor, which restores the widget.
    widget->removeEventFilter(this);
    // Without this, activating the same widget again would leave two connections to the slot.
    disconnect(widget, &QObject::destroyed, this, &FramelessHelper::dropDestroyedWidget);
    m_widgetStates.erase(it);
}

// A managed widget that goes away first leaves nothing to give back.
void FramelessHelper::dropDestroyedWidget(QObject *widget)
{
    const auto it = m_widgetStates.find(widget);
    if (it == m_widgetStates.end())
        return;
    // This must come before the erase: the state's destructor would otherwise call into a widget
    // that is already being destroyed.
    it->second->forgetWidget();
    m_widgetStates.erase(it);
}

void FramelessHelper::setWidgetMovable(bool movable)
{
    m_settings->widgetMovable = movable;
}

void FramelessHelper::setWidgetResizable(bool resizable)
{
    m_settings->widgetResizable = resizable;
}

void FramelessHelper::setRubberBandOnMove(bool enable)
{
    m_settings->rubberBandOnMove = enable;
    updateRubberBands();
}

void FramelessHelper::setRubberBandOnResize(bool enable)
{
    m_settings->rubberBandOnResize = enable;
    updateRubberBands();
}

void FramelessHelper::setDragDirection(bool left, bool top, bool right, bool bottom)
{
    m_settings->dragLeft = left;
    m_settings->dragTop = top;
    m_settings->dragRight = right;
    m_settings->dragBottom = bottom;
}

void FramelessHelper::setBorderWidth(unsigned int width)
{
    if (width > 0)
        FramelessSharedValues::instance().borderWidth = width;
}

void FramelessHelper::setTitleHeight(unsigned int height)
{
    if (height > 0)
        FramelessSharedValues::instance().titleHeight = height;
}

void FramelessHelper::setRightBottomAreaExtraPix(unsigned int pixels)
{
    if (pixels > 0)
        FramelessSharedValues::instance().rightBottomAreaExtraPix = pixels;
}

void FramelessHelper::setEnabelRightBottomAreaResize(bool enable)
{
    FramelessSharedValues::instance().rightBottomAreaResize = enable;
}

bool FramelessHelper::widgetMovable() const
{
    return m_settings->widgetMovable;
}

bool FramelessHelper::widgetResizable() const
{
    return m_settings->widgetResizable;
}

bool FramelessHelper::rubberBandOnMove() const
{
    return m_settings->rubberBandOnMove;
}

bool FramelessHelper::rubberBandOnResisze() const
{
    return m_settings->rubberBandOnResize;
}

unsigned int FramelessHelper::borderWidth() const
{
    return FramelessSharedValues::instance().borderWidth;
}

unsigned int FramelessHelper::titleHeight() const
{
    return FramelessSharedValues::instance().titleHeight;
}

bool FramelessHelper::enableRightBottomAreaResizeState() const
{
    return FramelessSharedValues::instance().rightBottomAreaResize;
}

unsigned int FramelessHelper::rightBottomAreaExtraPix() const
{
    return FramelessSharedValues::instance().rightBottomAreaExtraPix;
}

bool FramelessHelper::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::Leave:
    case QEvent::HoverMove: {
        const auto it = m_widgetStates.find(watched);
        if (it == m_widgetStates.end())
            break;
        // The state acts before the widget sees the event, and returning false lets the widget
        // handle it as usual.
        it->second->handleWidgetEvent(event);
        return false;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void FramelessHelper::updateRubberBands()
{
    for (auto &entry : m_widgetStates)
        entry.second->updateRubberBandStatus();
}
