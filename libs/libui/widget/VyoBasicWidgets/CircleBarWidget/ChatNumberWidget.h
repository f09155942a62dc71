#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QStringList>
#include <QWidget>

class QLabel;

// The red badge with the unread chat count of the circle menu's chat tool:
// the number below 100, "99+" from 100, on a pill that widens with the text.
// The owner decides when it shows; it never takes the mouse.
class VYOBASICWIDGETS_EXPORT ChatNumberWidget : public QWidget
{
    Q_OBJECT

public:
    ChatNumberWidget(const QStringList &images, double scale, QWidget *parent);

    void setCount(int count);
    int getCount() const { return m_count; }
    void setNumberShow(bool show);
    QString text() const;

private:
    void updateStyle();

    QStringList m_images;
    double m_scale;
    int m_count = 0;
    bool m_shown = true;
    QLabel *m_numberLabel;
    QWidget *m_background;
};
