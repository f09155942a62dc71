#pragma once

#include "VyoBasicWidgets/vyobasicwidgets_global.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QStringList>

class QPainter;
class SectorToolButtonTestAccess;

// One button of a ring: an annular sector with image layers per state and an
// optional label. Not a widget: its owner hands it the outline, forwards
// presses and releases by position and calls paint with a painter whose
// origin is the ring centre. Ring coordinates have y downward; angles are
// degrees from three o'clock, counter-clockwise.
class VYOBASICWIDGETS_EXPORT VyoSectorToolButton : public QObject
{
    Q_OBJECT

public:
    VyoSectorToolButton(const QString &name, double startAngle, double endAngle, const QPainterPath &path,
                        double scale, const QString &text, QObject *parent);

    QString name() const { return m_name; }
    double startAngle() const { return m_startAngle; }
    double endAngle() const { return m_endAngle; }
    QPainterPath path() const { return m_path; }
    QString text() const { return m_text; }

    void setBorderColors(const QColor &normal, const QColor &checked);
    void setFillColors(const QColor &normal, const QColor &checked);
    void setTextColors(const QColor &normal, const QColor &checked);
    // Layers per state: normal, checked, disabled. An empty list is refused.
    void setImage(const QList<QStringList> &images);
    // One single-layer state per path.
    void setImage(const QStringList &images);
    void setImages(const QStringList &normal, const QStringList &checked, const QStringList &disabled);
    void setRadii(double innerRadius, double outerRadius);
    void setRingGeometry(double innerRadius, double outerRadius, double scale, const QPainterPath &path);
    void setImageSize(int width, int height);
    void setShowArc(bool show) { m_showArc = show; }
    void setCheckedPath(const QPainterPath &path);
    void setShowText(bool show) { m_showText = show; }
    void setShowImage(bool show) { m_showImage = show; }
    // 2 puts the label right of the images; anything else below them.
    void setTextPosition(int position) { m_textPosition = position; }
    void setOffset(double x, double y);
    QPointF offset() const { return QPointF(m_offsetX, m_offsetY); }
    void setDescription(const QString &description) { m_description = description; }
    QString description() const { return m_description; }
    void setMomentary(bool momentary) { m_isMomentary = momentary; }
    bool isMomentary() const { return m_isMomentary; }
    void setKeepChecked(bool keepChecked) { m_isKeepChecked = keepChecked; }
    bool isKeepChecked() const { return m_isKeepChecked; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    bool isChecked() const { return m_checked; }
    QColor textColor() const { return m_textColor; }
    double outerRadius() const { return m_outerRadius; }

    bool contains(const QPoint &pos) const;
    // Ignored while disabled: changes the state, emits toggled when it
    // changed and always clicked.
    void click(bool checked);
    // The checked look without changing the state.
    void setPressedLook(bool pressed);
    // True when pos lies in the sector.
    bool pressAt(const QPoint &pos);
    bool releaseAt(const QPoint &pos);

    QPoint centerPoint() const;
    // 5 px beyond the outer edge on the bisector.
    QPoint outerPoint() const;
    QRect contentRect() const;
    QPoint imageCenter() const;
    virtual QRect imageRect() const;
    virtual QPoint imageTopRight() const;
    virtual void paint(QPainter *painter);

signals:
    void clicked(bool checked);
    void toggled(bool checked);
    void checkStateCurrent(bool checked);

public slots:
    // Ignored while disabled; reports checkStateCurrent on every call.
    void changeChecked(bool checked);
    void onClicked(bool checked);

private:
    friend class ::SectorToolButtonTestAccess;

    QPoint pointAtRadius(double radius) const;
    void updateImages(bool checked);
    void applyLook(bool checked);
    QFont labelFont() const;

    QString m_name;
    double m_startAngle;
    double m_endAngle;
    QPainterPath m_path;
    QPainterPath m_checkedPath;
    QList<QStringList> m_images;
    QStringList m_currentImages;
    QColor m_borderCheckedColor;
    QColor m_borderNormalColor;
    QColor m_borderColor;
    QColor m_fillCheckedColor;
    QColor m_fillNormalColor;
    QColor m_fillColor;
    QColor m_textNormalColor{QStringLiteral("#6D6D6D")};
    QColor m_textCheckedColor{QStringLiteral("#FFFFFF")};
    QColor m_textColor{QStringLiteral("#6D6D6D")};
    double m_innerRadius = 0;
    double m_outerRadius = 0;
    double m_scale;
    QString m_text;
    int m_imageWidth = 18;
    int m_imageHeight = 18;
    int m_textPixelSize;
    bool m_checked = false;
    bool m_showArc = false;
    bool m_hasCheckedPath = false;
    bool m_enabled = true;
    QString m_description;
    bool m_isMomentary = false;
    bool m_isKeepChecked = false;
    bool m_showText = true;
    bool m_showImage = true;
    int m_textPosition = 3;
    double m_offsetX = 0;
    double m_offsetY = 0;
};
