#pragma once

#include "vyocommonlib/vyocommonlib_global.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPushButton>
#include <QRect>
#include <QString>

// A push button that paints, over itself, an icon and a text with their own
// image, colour and font for the normal, hover, checked and disabled states.
// Without rectangles it centres icon and text as one group on its first paint
// and keeps that layout.
class VYOCOMMONLIB_EXPORT CustomPictureBtn : public QPushButton
{
    Q_OBJECT

public:
    explicit CustomPictureBtn(QWidget *parent = nullptr);
    explicit CustomPictureBtn(const QString &text, QWidget *parent = nullptr);
    CustomPictureBtn(const QIcon &icon, const QString &text, QWidget *parent = nullptr);
    CustomPictureBtn(const QImage &image, const QString &text, int span, QWidget *parent = nullptr,
                     bool fit = true);

    // An empty path keeps the image and only moves the icon rectangle.
    void setCustomImg(const QString &imagePath, const QRect &iconRect);
    void setCustomText(const QString &text, const QRect &textRect);
    void setFontColor(const QColor &color);
    void setFontColor(const QColor &normal, const QColor &hover, const QColor &checked, const QColor &disabled);
    void setFont(const QFont &font);
    void setFont(const QFont &normal, const QFont &hover, const QFont &checked, const QFont &disabled);
    void setDisabledIcon(const QImage &image);
    void setCheckedIcon(const QImage &image);
    void setHoverIcon(const QImage &image);
    void adjustIconRect(const QRect &iconRect);
    QRect customTextRect() const { return m_textRect; }
    void setSpan(int span);
    // Fixes the size to icon + span + text by the taller of icon and font.
    void resizeWithIconAndText();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    const QFont &stateFont() const;
    const QImage &stateImage() const;
    const QColor &stateColor() const;
    void layOut(const QFont &font);

    QImage m_normalImage;
    QImage m_disabledImage;
    QString m_text;
    int m_span = 0;
    QImage m_checkedImage;
    QImage m_hoverImage;
    QRect m_iconRect;
    QRect m_textRect;
    QColor m_normalColor{0xFF4D4D};
    QColor m_hoverColor{0xFF4D4D};
    QColor m_checkedColor{0xFF4D4D};
    QColor m_disabledColor{0xFF4D4D};
    QFont m_normalFont;
    QFont m_hoverFont;
    QFont m_checkedFont;
    QFont m_disabledFont;
    bool m_hovered = false;
};
