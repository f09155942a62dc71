/*
 * Cuts a widget's corners with a bitmap mask and keeps a sibling border widget aligned with it. A
 * new radius, border size or widget size leads to updateMask, which rebuilds the shared shape and
 * ends in updateBorder. A move needs only updateBorder, as the mask is in the widget's own
 * coordinates.
 */
#include "VyoRoundedWidget.h"

#include "RoundedShape.h"
#include "VyoBorderFixedWidget.h"

#include <QBitmap>
#include <QEvent>
#include <QPainter>

VyoRoundedWidget::VyoRoundedWidget(QWidget *parent)
    : QWidget(parent)
    , m_shape(std::make_unique<RoundedShape>())
{
    registerBorder(&VyoBorderFixedWidget::staticMetaObject);
}

VyoRoundedWidget::~VyoRoundedWidget()
{
    // The sibling belongs to the shared parent and may already be gone, in which case the QPointer
    // is null; otherwise it goes before the shape whose path it holds.
    delete m_border.data();
}

void VyoRoundedWidget::setRoundRadius(unsigned int radius)
{
    if (int(radius) == m_radius)
        return;
    m_radius = int(radius);
    updateMask();
    emit roundRadiusChanged(radius);
}

void VyoRoundedWidget::setBorderSize(unsigned int size)
{
    if (size == m_borderSize)
        return;
    m_borderSize = size;
    if (m_border)
        m_border->setBorderSize(size);
    updateMask();
    emit borderSizeChanged(size);
}

void VyoRoundedWidget::setBorderColor(const QColor &color)
{
    if (color == m_borderColor)
        return;
    m_borderColor = color;
    if (m_border)
        m_border->setBorderColor(color);
    emit borderColorChanged(color);
}

bool VyoRoundedWidget::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize: updateMask(); break;
    case QEvent::Move: updateBorder(); break;
    case QEvent::ParentChange:
        if (m_border)
            m_border->setParent(parentWidget());
        break;
    default: break;
    }
    return QWidget::event(event);
}

void VyoRoundedWidget::registerBorder(const QMetaObject *borderClass)
{
    if (!borderClass || (m_border && m_border->metaObject() == borderClass))
        return;
    delete m_border.data();
    // newInstance needs an invokable constructor taking a QWidget pointer and returns null without
    // one; m_border is then already null, as the old border was deleted.
    QObject *made = borderClass->newInstance(Q_ARG(QWidget *, parentWidget()));
    if (!made)
        return;
    auto *border = qobject_cast<VyoBorderFixedWidget *>(made);
    if (!border) {
        delete made;
        return;
    }
    m_border = border;
    border->setBorderColor(m_borderColor);
    border->setBorderSize(m_borderSize);
    border->setFixedPainterPath(m_shape->borderPath());
}

void VyoRoundedWidget::updateMask()
{
    const unsigned int b = m_borderSize;
    if (unsigned(m_radius) <= b) {
        clearMask();
        m_shape->reset();
        updateBorder();
        return;
    }
    // The shape covers the widget plus its border: 100 by 40 with border 1 gives 102 by 42, and
    // the copy from (1, 1) cuts the widget's own 100 by 40 out of it.
    const QRect shapeRect(0, 0, width() + int(2 * b), height() + int(2 * b));
    m_shape->update(shapeRect, m_radius);
    QBitmap bitmap(shapeRect.size());
    bitmap.clear();
    QPainter painter(&bitmap);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::color1);
    painter.drawPath(m_shape->maskPath());
    painter.end();
    setMask(bitmap.copy(int(b), int(b), width(), height()));
    updateBorder();
}

void VyoRoundedWidget::updateBorder()
{
    if (!m_border)
        return;
    const int b = int(m_borderSize);
    m_border->setFixedPainterPath(m_shape->borderPath());
    // The enlarged geometry puts the border's origin at the shape's, so the path needs no offset.
    m_border->setGeometry(geometry().adjusted(-b, -b, b, b));
    m_border->raise();
}
