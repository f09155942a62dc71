#pragma once

#include "VyoBasicWidgets/CircleBarWidget/CircleBarLayout.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

class QPropertyAnimation;
class QWidget;

// The circle menu's window gliding over the screen: to a screen edge, where
// the menu docks, or to a dropped point kept off both edges. Owns both
// animations, made as children of the menu; it moves the window it is given
// and nothing else.
class CircleBarGlide : public QObject
{
    Q_OBJECT

public:
    explicit CircleBarGlide(QObject *menu);

    // To the left or right edge of screen in 200 ms; edgeReached at the end.
    void toEdge(QWidget *window, const QRect &screen, bool toRight, const CircleBarRadii &radii);
    // Towards pos (the ring centre, global) in 500 ms, kept inside the
    // screen's width; a glide under way goes on from where it is, in the
    // time it had left.
    void toPoint(QWidget *window, const QPoint &pos, const QRect &screen, const CircleBarRadii &radii);

signals:
    void edgeReached(bool toRight);

private:
    QPointer<QPropertyAnimation> m_borderAnimation;
    QPointer<QPropertyAnimation> m_moveAnimation;
    bool m_toRightBorder = false;
};
