#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QMargins>
#include <QObject>
#include <QString>

class QWidget;

// Paints a rounded box over its widget's whole rectangle before the widget
// paints its own content: one image stretched as a nine-patch, or one of the
// two nine-piece sets named by the keys below.
class VYOBASICWIDGETS_EXPORT BackgroundDecoration : public QObject
{
    Q_OBJECT

public:
    static const QString RoundRectImage;
    static const QString LightRoundRectImage;
    static const QString NewRoundRectImage;
    static const QString NewLightRoundRectImage;

    BackgroundDecoration(QWidget *widget, const QString &image, const QMargins &margins);

    // Used from the next paint on; no repaint is requested.
    void setBackgorundImage(const QString &image);

private:
    bool eventFilter(QObject *watched, QEvent *event) override;

    QString m_image;
    QMargins m_margins;
};
