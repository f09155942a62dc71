#pragma once

#include <QGesture>
#include <QPoint>

// Two fingers spanning a selection box: their screen positions as opposite
// corners, and whether the pair selects (not a scroll or scale). GUI thread
// only.
class VyoTwoFingerBoxSelectGesture : public QGesture
{
    Q_OBJECT

public:
    explicit VyoTwoFingerBoxSelectGesture(QObject *parent = nullptr);
    ~VyoTwoFingerBoxSelectGesture() override;

    QPoint globalPoint1() const { return m_point1; }
    QPoint globalPoint2() const { return m_point2; }
    void setGlobalPoint1(const QPoint &point) { m_point1 = point; }
    void setGlobalPoint2(const QPoint &point) { m_point2 = point; }
    bool isSelectStatus() const { return m_selecting; }
    void setSelectStatus(bool selecting) { m_selecting = selecting; }

private:
    QPoint m_point1;
    QPoint m_point2;
    bool m_selecting = false;
};
