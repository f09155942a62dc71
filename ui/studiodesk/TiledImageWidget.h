#pragma once

#include "studiodesk/channelmanager/CustomImageNodeWidget.h"

#include <QPixmap>
#include <QSize>
#include <QString>

class TiledImageWidgetTestAccess;

// A picture tile painted from one of three pictures scaled to its size:
// disabled while not enabled, else selected or normal. Keeps the node's
// selection, hover and click signal.
class TiledImageWidget : public CustomImageNodeWidget
{
    Q_OBJECT

public:
    TiledImageWidget(const QString &normalImage, const QString &selectedImage, const QString &disabledImage,
                     const QSize &size, QWidget *parent = nullptr);

    void setItemEnabled(bool enabled);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class ::TiledImageWidgetTestAccess;

    QPixmap m_normal;
    QPixmap m_selected;
    QPixmap m_disabled;
    bool m_bEnabled = true;
};
