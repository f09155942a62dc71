#pragma once

#include "studiodesk/channelmanager/CustomImageNodeWidget.h"

#include <QColor>
#include <QFont>
#include <QPen>
#include <QPixmap>
#include <QSize>
#include <QString>

// The action tile at the head of the picture lists (no picture, upload): a
// rounded filled card with a centred icon, optionally a caption under it, and
// a selection outline or frame picture, or with a custom border pen a hover
// frame instead. In image mode it shows one of three pictures instead. Keeps
// the node's state, signals and click handling.
class CustomOperationNodeWidget : public CustomImageNodeWidget
{
    Q_OBJECT

public:
    // The upload tile's pictures: open, and at its limit.
    static constexpr const char *kUploadIcon = ":/resources/channels/upload.png";
    static constexpr const char *kUploadDisabledIcon = ":/resources/channels/upload_disable.png";

    // The widget is the card plus border on every side; a caption gap of 0 means no caption.
    CustomOperationNodeWidget(const QString &iconPath, const QSize &size, const QColor &fillColour, int border,
                              int cornerRadius, int outerRadius, int captionGap, const QString &caption,
                              QWidget *parent = nullptr);
    // Image mode: the active picture while selected or hovered, the disabled one while disabled.
    CustomOperationNodeWidget(const QString &iconPath, const QString &activeIconPath,
                              const QString &disabledIconPath, const QSize &size, QWidget *parent = nullptr);

    // An empty path only changes the enabled state.
    void setIcon(bool disabled, const QString &iconPath);
    void setBorderPen(const QPen &pen);
    void setHoverFrameImage(const QString &path);
    void setSelectedFrameImage(const QString &path);
    void setTextStyle(const QFont &font, const QColor &colour);

    // Where the card mode draws its icon and its caption.
    QRect iconRect() const;
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect cardRect() const;
    void paintCard(QPainter &painter);

    QPixmap m_icon;
    QSize m_tileSize;
    QColor m_fillColour;
    int m_iBorder = 0;
    int m_iCornerRadius = 0;
    int m_iOuterRadius = 0;
    int m_iCaptionGap = 0;
    QString m_strCaption;
    QFont m_captionFont;
    QColor m_captionColour;
    bool m_bCustomPen = false;
    QPen m_borderPen;
    QString m_strSelectedFrame;
    QString m_strHoverFrame;
    bool m_bImageMode = false;
    QPixmap m_activeIcon;
    QPixmap m_disabledIcon;
};
