#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QObject>
#include <QString>

class QWidget;

// A box inset by 10 px with an arrow in the band of the side it names; the
// blue set is the green tip bubble, the other the dark box (which has no arrow
// pieces, so it draws none).
class VYOBASICWIDGETS_EXPORT BackgroundArrowDecoration : public QObject
{
    Q_OBJECT

public:
    BackgroundArrowDecoration(QWidget *widget, Qt::ArrowType arrow, bool blue);

private:
    bool eventFilter(QObject *watched, QEvent *event) override;

    Qt::ArrowType m_arrow;
    QString m_imageFolder;
};
