#pragma once

#include "VyoBasicWidgets/CircleBarWidget/RingWidget.h"
#include "VyoBasicWidgets/CircleBarWidget/VyoSectorToolButton.h"
#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

// A ring of the circle menu showing the sector buttons its owner hands it
// over background pictures: presses and releases become button clicks, and
// the button a release clicked is reported by name. The buttons are the
// owner's; the ring holds guarded pointers.
class VYOBASICWIDGETS_EXPORT ToolCircleWidget : public RingWidget
{
    Q_OBJECT

public:
    ToolCircleWidget(double outerRadius, double innerRadius, double widgetRadius, double scale, QWidget *parent);

    void updateSize(double outerRadius, double innerRadius, double widgetRadius, double scale);
    void setButtons(const ButtonMap &buttons);
    void setBackgroundImages(const QStringList &images);
    // The highlight painted under an active button, by tool name.
    void setActiveImages(const QMap<QString, QString> &images);
    void setMaskRegion(const QRegion &region) { setMask(region); }
    void switchButton(const QPointer<VyoSectorToolButton> &old, const QPointer<VyoSectorToolButton> &replacement);
    void updateActiveSelectButton(const QString &name);
    QString activeSelectButton() const { return m_activeSelectButton; }

public slots:
    void setWidgetShow(bool show);

signals:
    void mouseInToolCircle(const QString &name);

protected:
    bool event(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    double m_outerRadius;
    double m_innerRadius;
    double m_widgetRadius;
    double m_scale;
    QStringList m_backgroundImages;
    QMap<QString, QString> m_activeImages;
    QString m_activeSelectButton;
};
