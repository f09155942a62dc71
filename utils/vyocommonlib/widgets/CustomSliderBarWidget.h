#pragma once

#include "vyocommonlib/vyocommonlib_global.h"

#include <QPoint>
#include <QString>
#include <QWidget>

// A 117 x 12 bar of evenly spaced steps (dots) with a round handle: a press
// or drag picks the step whose half-step interval holds the pointer, and every
// release reports the current step through selectFinish.
class VYOCOMMONLIB_EXPORT CustomSliderBarWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CustomSliderBarWidget(QWidget *parent = nullptr);

    // Refuses fewer than two steps (logged); no repaint.
    void setCount(int count);
    int getCount() const { return m_iCount; }
    int getCurrentIndex() const { return m_iCurrentIndex; }
    // No range check: an index past the end paints every dot active.
    void setCurrenIndex(int index);

signals:
    void selectFinish(int index);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void updateState(const QPoint &pos);

private:
    int m_iCount = 2;
    int m_iCurrentIndex = 0;
    bool m_bDragging = false;
    QPoint m_pointerPos;
    QString m_strImageFolder;
    bool m_bPressed = false;
};
