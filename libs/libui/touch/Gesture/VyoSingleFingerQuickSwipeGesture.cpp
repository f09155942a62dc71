/*
 * Keeps the target as a QWidget, null for any other QObject.
 */
#include "VyoSingleFingerQuickSwipeGesture.h"

#include <QWidget>

VyoSingleFingerQuickSwipeGesture::VyoSingleFingerQuickSwipeGesture(QObject *parent)
    : QGesture(parent), m_widget(qobject_cast<QWidget *>(parent))
{
}
