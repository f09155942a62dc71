#pragma once

#include <QGesture>

class QWidget;

// The gesture of a quick one-finger flick; never delivered, only its widget
// matters.
class VyoSingleFingerQuickSwipeGesture : public QGesture
{
    Q_OBJECT

public:
    explicit VyoSingleFingerQuickSwipeGesture(QObject *parent = nullptr);

    QWidget *widget() const { return m_widget; }

private:
    QWidget *m_widget;
};
