#pragma once

#include "VyoBasicWidgets/CircleBarWidget/RingWidget.h"
#include "VyoBasicWidgets/CircleBarWidget/VyoSectorToolButton.h"
#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class InCircleTestAccess;

// The circle menu's centre: the inner ring of sector buttons round a centre
// disc. Presses and releases (mouse and touch) press and click the button
// under the pointer; a release on the disc asks the menu to minimise or
// restore. It keeps the stack of checked tools for its active mark.
class VYOBASICWIDGETS_EXPORT InCircleWidget : public RingWidget
{
    Q_OBJECT

public:
    InCircleWidget(double innerRadius, double centreRadius, double outerRadius, double scale, QWidget *parent);

    void updateSize(double innerRadius, double centreRadius, double outerRadius, double scale);
    void updateMask();
    // The buttons and their sector order (entry i is sector i).
    void setButtons(const ButtonMap &buttons, const QStringList &order);
    QStringList buttonOrder() const { return m_buttonOrder; }
    void setWidgetShow(bool show);
    // The advance background of that radius from now on.
    void setRadio(int radius);
    // 1 rings up with the tool ring closed, 2 tool ring open.
    void setCircleShow(int state) { m_centreState = state; }
    void switchButton(const QPointer<VyoSectorToolButton> &old, const QPointer<VyoSectorToolButton> &replacement);
    void updateActiveSelectButton(const QString &name);
    QString activeSelectButton() const { return m_activeSelectButton; }
    // The highlight picture a sector gets: the ring's own for its count and
    // sector, else the common one turned to the sector; empty for none.
    struct Highlight
    {
        QString image;
        double rotation;
    };
    static Highlight highlightFor(int buttonCount, int sector, int rotationCount);

signals:
    void changeCircleShow();
    void mouseInInCircle(const QString &pressBtnName);

protected:
    bool event(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    void updateActiveButton(const QString &btnName, bool checked);

private:
    friend class ::InCircleTestAccess;

    bool isHighlighted(const QString &name) const;
    // The live button that took the current press; the hand-up button never.
    VyoSectorToolButton *pressedLiveButton() const;
    void dropUncheckedFromStack();

    double m_centreRadius;
    double m_innerRadius;
    double m_outerRadius;
    double m_scale;
    QStringList m_buttonOrder;
    int m_advanceRadius = 0;
    QString m_activeButton;
    QStringList m_activeButtons;
    int m_centreState = 1;
    bool m_advanceMode = false;
    QString m_activeSelectButton;
    QList<QMetaObject::Connection> m_activeConnections;
};
