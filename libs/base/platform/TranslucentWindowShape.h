#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QVector>

class QWidget;

// Without a compositing manager the X server shows the clear pixels of a
// translucent window black, so a rounded pop-up sits in a black box and a
// dialog's drawn shadow is a black frame. There a translucent pop-up, tool tip,
// tool window or dialog takes the shape of what it paints (its wholly opaque
// pixels; a drop shadow effect of its own is switched off), made again
// after it shows or changes size. Plain windows (the main window, overlays)
// are left whole: a shape would let presses through their clear parts, and
// parts drawn by OpenGL need not show in a rendered picture.
// Interface thread.
class TranslucentWindowShape : public QObject
{
    Q_OBJECT

public:
    // Watches every window of application (the object is its child).
    static void install(QObject *application);

    static bool compositing();
    static bool wantsShape(const QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TranslucentWindowShape(QObject *application);
    void shapeSoon(QWidget *window);
    void shapePending();
    void shape(QWidget *window);

    QTimer m_soon;
    QVector<QPointer<QWidget>> m_pending;
    // Windows shaped here: a mask they had of their own is theirs to keep.
    QSet<const QWidget *> m_shaped;
};
