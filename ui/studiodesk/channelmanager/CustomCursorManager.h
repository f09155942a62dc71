#pragma once

#include <QCursor>
#include <QImage>
#include <QObject>
#include <QString>

// The resize cursors of a turned item: the ordinary resize arrows rotated by
// the item's angle. Handle kinds run clockwise from the top-left corner: 0
// top-left, 1 top, 2 top-right, 3 right, 4 bottom-right, 5 bottom, 6
// bottom-left, 7 left. Main thread only (the creation is safe from any).
class CustomCursorManager : public QObject
{
    Q_OBJECT

public:
    static CustomCursorManager *instance();

    // Reads win_sizehor, win_sizever, win_fdiag and win_bdiag (.png) from
    // the folder once.
    explicit CustomCursorManager(const QString &pictureFolder, QObject *parent = nullptr);

    // The arrow for a kind outside 0..7 or a picture that did not load; the
    // hot spot is the picture's centre.
    QCursor resizeCursor(int handleKind, double angle) const;

private:
    const QImage *pictureOf(int handleKind) const;

    QImage m_horizontal;
    QImage m_vertical;
    QImage m_fallingDiagonal;
    QImage m_risingDiagonal;
};
