#pragma once

#include <QPoint>
#include <QRect>
#include <QWidget>

// A 94 x 40 pill of two halves, a previous arrow on the left and a next
// arrow on the right, each with its own hover shading, enabled state and
// click signal.
class CustomSwitchButtonGroup : public QWidget
{
    Q_OBJECT

public:
    explicit CustomSwitchButtonGroup(QWidget *parent = nullptr);

    void setLeftButtonEnabled(bool enabled);
    void setRightButtonEnabled(bool enabled);

signals:
    void signalClickedLeftButton();
    void signalClickedRightButton();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    const QRect m_leftRect{0, 0, 46, 40};
    const QRect m_rightRect{48, 0, 46, 40};
    QPoint m_pressPos;
    QPoint m_releasePos;
    bool m_bLeftHovered = false;
    bool m_bRightHovered = false;
    bool m_bLeftEnabled = true;
    bool m_bRightEnabled = true;
};
