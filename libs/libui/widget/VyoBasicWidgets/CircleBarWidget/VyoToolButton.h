#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QToolButton>

class QPainter;
class VyoToolButtonTestAccess;

// A tool button that draws its own image, picked from six paths by the
// enabled, checked and hovered state, and its own text (a line feed starts a
// new line) over the styled panel, laid out by the tool-button style.
class VYOBASICWIDGETS_EXPORT VyoToolButton : public QToolButton
{
    Q_OBJECT

public:
    explicit VyoToolButton(QWidget *parent = nullptr);

    // Normal, hovered, disabled, checked, checked and hovered, and a sixth
    // path that is kept but never drawn.
    void setImages(const QString &normal, const QString &hover, const QString &disabled, const QString &checked,
                   const QString &checkedHover, const QString &extra);
    // a normal and disabled, b hovered, c checked, d checked and hovered.
    void setImages(const QString &a, const QString &b, const QString &c, const QString &d);
    // a normal and every checked state, b hovered, c disabled.
    void setImages(const QString &a, const QString &b, const QString &c);
    void setImages(const QString &a, const QString &b);
    void setImages(const QString &a);

    void setShowText(const QString &text, int pixelSize);
    void setImageSize(const QSize &size);
    void setPaddingImageFont(int padding);
    using QToolButton::setFont;
    void setFont(int pixelSize, const QColor &color);
    void setFontColor(const QColor &normal, const QColor &checked, const QColor &hover, const QColor &disabled);
    void setTextAlign(Qt::Alignment align);

    // Fix the width (by the first text line) or the height to the content.
    void adjustWidth();
    void adjustHeight();

    // Forces the hovered look, as a keyboard or write-pad mark does.
    void setButtonHovered(bool hovered);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    void drawImag(QPainter &painter);
    void drawText(QPainter &painter);
    QRect getImageRect() const;
    QRect getTextRect(int lineCount, int lineIndex) const;

private:
    friend class ::VyoToolButtonTestAccess;

    QString getImage() const;
    QFont textFont() const;

    QString m_text;
    QStringList m_images;
    int m_fontPixelSize = 12;
    QSize m_imageSize{0, 0};
    QColor m_normalTextColor{QStringLiteral("#B0B0B0")};
    QColor m_disabledTextColor{QStringLiteral("#606060")};
    QColor m_checkedTextColor{QStringLiteral("#E2E2E2")};
    QColor m_hoverTextColor{QStringLiteral("#B0B0B0")};
    bool m_hovered = false;
    int m_paddingImageFont = 0;
    Qt::Alignment m_textAlign = Qt::AlignHCenter | Qt::AlignTop | Qt::AlignVCenter;
};
