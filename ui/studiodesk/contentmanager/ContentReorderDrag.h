#pragma once

#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRect>

class DragWindow;
class QFrame;
class QWidget;

// The picture and the drop line of one row dragged to a new place in a
// vertical list, without the platform's drag and drop: the content-area panel
// drags whole areas with it, an area its source tiles. The picture (80 %
// opaque, rounded) and the one-pixel line are children of the host, in whose
// coordinates the picture is held; the rows are the list's widgets in list
// order, and only the first targetCount of them are drop targets. The owner
// keeps its own gesture state and does the reorder. GUI thread.
class ContentReorderDrag
{
public:
    explicit ContentReorderDrag(QWidget *host);

    // The side at which the picture was last held back: 0 none, 1 left,
    // 2 right, 3 top, 4 bottom.
    enum Side { NoSide = 0, Left = 1, Right = 2, Top = 3, Bottom = 4 };

    static QPixmap grabPixmap(QWidget *row, int radius);

    // Shows the picture of row over its place, moved by movePos.
    void begin(QWidget *row, const QPoint &movePos);
    // The pointer moved by delta to globalPos: the picture follows, held
    // inside the host, and the line goes where the row would land.
    void followPointer(const QPoint &delta, const QPoint &globalPos, const QList<QWidget *> &rows, int targetCount);
    // Where the picture would be after moving by movePos; null without one.
    QRect rectAfterMove(const QPoint &movePos) const;
    // Closes the picture and takes the line away later: the index of the
    // place the line names (counted before the row is taken out), -1
    // without a line.
    int finish(const QList<QWidget *> &rows, int targetCount);

    DragWindow *window() const;
    QFrame *line() const;
    Side clampSide() const { return m_clampSide; }
    // The picture's top and bottom on the screen; false without a picture.
    bool verticalRange(int &top, int &bottom) const;

private:
    QPoint clamped(const QPoint &movePos, Side *side) const;
    void moveWindowBy(const QPoint &delta, const QList<QWidget *> &rows, int targetCount);
    void updateLine(bool upward, const QList<QWidget *> &rows, int targetCount);
    QWidget *lineTarget(bool upward, const QList<QWidget *> &rows, int targetCount) const;

    QWidget *m_host;
    QPointer<DragWindow> m_window;
    QPointer<QFrame> m_line;
    Side m_clampSide = NoSide;
};
