#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QWidget>

class QLabel;
class QPushButton;
class BackgroundArrowDecoration;

// A green tip bubble with a wrapped text and one confirm button; the button
// hides the tip, then reports. The owner places and shows it.
class VYOBASICWIDGETS_EXPORT ArrowTipWidget : public QWidget
{
    Q_OBJECT

public:
    ArrowTipWidget(Qt::ArrowType arrow, QWidget *parent, int width);

    // The tip grows or shrinks in height to the wrapped text.
    void setContentText(const QString &text);
    void setButtonText(const QString &text);

signals:
    void signalSureBtnClicked();

private:
    void initUI();

    Qt::ArrowType m_arrow;
    int m_width;
    QLabel *m_contentLabel = nullptr;
    QPushButton *m_sureButton = nullptr;
    BackgroundArrowDecoration *m_decoration;
};
