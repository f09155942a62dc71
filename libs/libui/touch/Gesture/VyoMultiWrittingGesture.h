#pragma once

#include "touch/VyoXGesturePoint.h"

#include <QGesture>
#include <QVector>

// The points of the latest touch event of a multi-finger writing: drawing
// points under their touch ids, eraser points of large contacts. GUI thread
// only.
class VyoMultiWrittingGesture : public QGesture
{
    Q_OBJECT

public:
    explicit VyoMultiWrittingGesture(QObject *parent = nullptr);
    ~VyoMultiWrittingGesture() override;

    void appendData(const VyoXGesturePoint &point) { m_data.append(point); }
    void clear() { m_data.clear(); }
    const QVector<VyoXGesturePoint> &getData() const { return m_data; }

private:
    QVector<VyoXGesturePoint> m_data;
};
