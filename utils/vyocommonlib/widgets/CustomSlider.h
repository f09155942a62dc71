#pragma once

#include "vyocommonlib/vyocommonlib_global.h"

#include <QPoint>
#include <QSlider>

// A QSlider that also reports a plain left click (press and release less
// than 5 px apart) as the value under the pointer; the receiver decides
// whether to take it. Measured along the width in both orientations.
class VYOCOMMONLIB_EXPORT CustomSlider : public QSlider
{
    Q_OBJECT

public:
    explicit CustomSlider(QWidget *parent = nullptr);
    CustomSlider(Qt::Orientation orientation, QWidget *parent = nullptr);

signals:
    void signalClickValue(int value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_bPressed = false;
    QPoint m_pressPos;
    QPoint m_releasePos;
};
