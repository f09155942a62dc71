#pragma once

#include "VyoBasicWidgets/CircleBarWidget/ToolCircleWidget.h"

// The circle menu's file pop-out: a ring sector on the left with "Drive"
// and, as the circle type allows, "Local file" and "Local Image". A click
// closes it and reports the source: 0 drive, 1 local file, 2 local image.
class VYOBASICWIDGETS_EXPORT FileCircleWidget : public ToolCircleWidget
{
    Q_OBJECT

public:
    FileCircleWidget(double outerRadius, double innerRadius, double widgetRadius, double scale, bool showText,
                     QWidget *parent);

    void setLocalFileShow(bool show, bool enable);
    void setLocalImageShow(bool show, bool enable);
    void createButtons();
    void setActionChecked(const QString &name, bool checked);
    void setActionEnable(const QString &name, const bool &enable);
    double perAngle() const { return m_perAngle; }

signals:
    void openFile(int type, bool open = true);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void initMask();
    VyoSectorToolButton *createButton(const QString &text, const QStringList &images, double a, bool momentary,
                                      bool enabled, int offsetX);

    bool m_showText;
    bool m_localFileShown = false;
    bool m_localFileEnabled = false;
    bool m_localImageShown = false;
    bool m_localImageEnabled = false;
    double m_startAngle = 120;
    double m_endAngle = 210;
    double m_perAngle = 0;
    int m_buttonCount = 0;
};
