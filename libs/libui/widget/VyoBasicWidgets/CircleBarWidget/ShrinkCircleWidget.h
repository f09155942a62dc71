#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QPropertyAnimation>
#include <QStringList>
#include <QWidget>

class ShrinkCircleTestAccess;

// The folded circle menu: a round button, a capsule whose end shows the
// current tool or a chat mark, or a tab docked at a screen edge. A release
// asks to unfold, saying whether the chat should open; the release that
// follows docking is swallowed once.
class VYOBASICWIDGETS_EXPORT ShrinkCircleWidget : public QWidget
{
    Q_OBJECT

public:
    enum Side : int {
        DockLeft = 1,
    };

    ShrinkCircleWidget(double radius, double scale, QWidget *parent);

    void updateSize(double radius, double scale);
    void setShow(bool show) { setVisible(show); }
    void setDetailShow(bool show);
    // Docked at the left (side 1) or right edge of the parent.
    void setBorder(bool docked, int side);
    void setDetailImages(const QStringList &images) { m_detailImages = images; }
    QStringList detailImages() const { return m_detailImages; }
    void moveCentreTo(const QPoint &p);
    void setMoved(bool moved) { m_moved = moved; }
    // A non-zero count also shows the capsule.
    void setChatCount(int count);
    int chatCount() const { return m_chatCount; }
    int shrinkWidth() const;
    QRect chatIconRect() const;
    QPropertyAnimation *positionAnimation() { return &m_animation; }

signals:
    void showToolbar(bool hasChat);
    void animationFinish();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::ShrinkCircleTestAccess;

    void updateMask();
    QRect buttonSquare() const;

    bool m_detailShown = false;
    double m_radius;
    double m_scale;
    QStringList m_detailImages;
    bool m_moved = false;
    bool m_docked = false;
    int m_chatCount = 0;
    int m_side = 0;
    QPropertyAnimation m_animation;
    bool m_ignoreNextRelease = false;
};
