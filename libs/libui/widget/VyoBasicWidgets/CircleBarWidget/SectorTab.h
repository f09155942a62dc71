#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QString>
#include <QWidget>

// A small tab of a folded pop-out: one picture over the whole square and a
// release (not ending a drag of the menu) that asks to unfold. The derived
// tab masks it to its ring sector.
class VYOBASICWIDGETS_EXPORT SectorTab : public QWidget
{
    Q_OBJECT

public:
    void setMoved(bool moved) { m_moved = moved; }

signals:
    void extend();

protected:
    SectorTab(double radius, const QString &image, QWidget *parent);
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double m_radius;
    QString m_image;
    bool m_moved = false;
};
