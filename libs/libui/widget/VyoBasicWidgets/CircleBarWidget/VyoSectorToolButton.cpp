/*
 * Keeps the state of one ring button, tests positions against its outline, and lays out and paints
 * its images and label. The owner passes a press to pressAt and a release to releaseAt; both end
 * in changeChecked or setPressedLook, which choose the current colours and image layers that paint
 * later uses. The layout starts from centerPoint, which depends on the radii; these are 0 until
 * setRadii or setRingGeometry is called, so content sits on the ring centre until then. Nothing
 * here requests a repaint, so the owner must do that after a change.
 */
#include "VyoSectorToolButton.h"

#include <QDebug>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace {

constexpr double kSectorPi = 3.141592653589793;

// The widest line and the block height of a label split at line feeds.
QSize labelBlock(const QString &text, const QFontMetrics &metrics)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    int widest = 0;
    for (const QString &line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return QSize(widest, lines.size() * metrics.height());
}

} // namespace

VyoSectorToolButton::VyoSectorToolButton(const QString &name, double startAngle, double endAngle,
                                         const QPainterPath &path, double scale, const QString &text,
                                         QObject *parent)
    : QObject(parent)
    , m_name(name)
    , m_startAngle(startAngle)
    , m_endAngle(endAngle)
    , m_path(path)
    , m_scale(scale)
    , m_text(text)
    , m_textPixelSize(int(std::floor(scale * 8)))
{
    connect(this, &VyoSectorToolButton::clicked, this, &VyoSectorToolButton::onClicked);
}

void VyoSectorToolButton::setBorderColors(const QColor &normal, const QColor &checked)
{
    m_borderNormalColor = normal;
    m_borderCheckedColor = checked;
    m_borderColor = normal;
}

// Like the border and text setters, this makes the normal colour current at once; the checked one
// appears with the next applyLook(true).
void VyoSectorToolButton::setFillColors(const QColor &normal, const QColor &checked)
{
    m_fillNormalColor = normal;
    m_fillCheckedColor = checked;
    m_fillColor = normal;
}

void VyoSectorToolButton::setTextColors(const QColor &normal, const QColor &checked)
{
    m_textNormalColor = normal;
    m_textCheckedColor = checked;
    m_textColor = normal;
}

void VyoSectorToolButton::setImage(const QList<QStringList> &images)
{
    if (images.isEmpty()) {
        qDebug() << "images is empty";
        return;
    }
    m_images = images;
    updateImages(m_checked);
}

void VyoSectorToolButton::setImage(const QStringList &images)
{
    QList<QStringList> layers;
    for (const QString &image : images)
        layers.append(QStringList{image});
    // Each path becomes a state of its own: {off, on} turns into {{off}, {on}}, and no disabled
    // layers exist then.
    setImage(layers);
}

void VyoSectorToolButton::setImages(const QStringList &normal, const QStringList &checked,
                                    const QStringList &disabled)
{
    m_images = {normal, checked, disabled};
    updateImages(m_checked);
}

void VyoSectorToolButton::setRadii(double innerRadius, double outerRadius)
{
    m_innerRadius = innerRadius;
    m_outerRadius = outerRadius;
}

void VyoSectorToolButton::setRingGeometry(double innerRadius, double outerRadius, double scale,
                                          const QPainterPath &path)
{
    setRadii(innerRadius, outerRadius);
    m_scale = scale;
    m_path = path;
}

void VyoSectorToolButton::setImageSize(int width, int height)
{
    m_imageWidth = width;
    m_imageHeight = height;
}

void VyoSectorToolButton::setCheckedPath(const QPainterPath &path)
{
    m_checkedPath = path;
    m_hasCheckedPath = true;
}

void VyoSectorToolButton::setOffset(double x, double y)
{
    m_offsetX = x;
    m_offsetY = y;
}

// A state without an entry in m_images leaves the current layers as they are, so a button given
// only normal and checked images keeps its last picture when disabled.
void VyoSectorToolButton::updateImages(bool checked)
{
    if (m_enabled && !checked && !m_images.isEmpty())
        m_currentImages = m_images.at(0);
    else if (m_enabled && checked && m_images.size() >= 2)
        m_currentImages = m_images.at(1);
    else if (!m_enabled && m_images.size() >= 3)
        m_currentImages = m_images.at(2);
}

void VyoSectorToolButton::applyLook(bool checked)
{
    m_borderColor = checked ? m_borderCheckedColor : m_borderNormalColor;
    m_fillColor = checked ? m_fillCheckedColor : m_fillNormalColor;
    m_textColor = checked ? m_textCheckedColor : m_textNormalColor;
}

void VyoSectorToolButton::changeChecked(bool checked)
{
    if (!m_enabled)
        return;
    // Emitted before m_checked is written, so a directly connected slot must use the argument;
    // isChecked() still returns the old state here.
    emit checkStateCurrent(checked);
    applyLook(checked);
    updateImages(checked);
    m_checked = checked;
}

void VyoSectorToolButton::onClicked(bool)
{
}

void VyoSectorToolButton::click(bool checked)
{
    if (!m_enabled)
        return;
    const bool old = m_checked;
    // The state changes before toggled and clicked go out, so their listeners already see it in
    // isChecked().
    changeChecked(checked);
    if (checked != old)
        emit toggled(checked);
    emit clicked(checked);
}

// Changes colours and images only; paint picks the outline by m_checked, so a special checked
// outline does not appear from this.
void VyoSectorToolButton::setPressedLook(bool pressed)
{
    applyLook(pressed);
    updateImages(pressed);
}

void VyoSectorToolButton::setEnabled(bool enabled)
{
    m_enabled = enabled;
    updateImages(m_checked);
    // A disabled button shows its normal border and fill but keeps m_checked, so enabling it again
    // brings the checked look back. The label colour needs no change, as paint uses a fixed grey
    // while disabled.
    const bool checkedLook = m_checked && m_enabled;
    m_borderColor = checkedLook ? m_borderCheckedColor : m_borderNormalColor;
    m_fillColor = checkedLook ? m_fillCheckedColor : m_fillNormalColor;
}

// Tests the normal outline even while a different checked outline is drawn.
bool VyoSectorToolButton::contains(const QPoint &pos) const
{
    return m_path.contains(QPointF(pos));
}

bool VyoSectorToolButton::pressAt(const QPoint &pos)
{
    if (!contains(pos))
        return false;
    // A momentary button is really checked from press to release; the others only look pressed,
    // and their state waits for releaseAt.
    if (m_isMomentary)
        changeChecked(true);
    else
        setPressedLook(true);
    return true;
}

bool VyoSectorToolButton::releaseAt(const QPoint &pos)
{
    if (!contains(pos))
        return false;
    if (m_isMomentary) {
        // After a press on the same button it is already checked, so this emits clicked(true)
        // without toggled; the next line then unchecks it, with checkStateCurrent(false) as the
        // only signal.
        click(true);
        changeChecked(false);
    } else if (m_isKeepChecked) {
        // Releasing on an already checked button leaves it checked but emits clicked(true) again.
        click(true);
    } else {
        click(!m_checked);
        setPressedLook(false);
    }
    return true;
}

// A point on the bisector of the two angles. The sine is negated because y grows downward: for
// angles 0 to 90 and radius 100, the bisector is 45 degrees and the result is (70, -70), truncated
// from 70.7.
QPoint VyoSectorToolButton::pointAtRadius(double radius) const
{
    const double middle = m_startAngle + (m_endAngle - m_startAngle) / 2;
    const double a = middle * kSectorPi / 180;
    return QPoint(int(radius * std::cos(a)), int(-radius * std::sin(a)));
}

QPoint VyoSectorToolButton::centerPoint() const
{
    return pointAtRadius((m_outerRadius - m_innerRadius) / 2 + m_innerRadius);
}

QPoint VyoSectorToolButton::outerPoint() const
{
    return pointAtRadius(m_outerRadius + 5);
}

QFont VyoSectorToolButton::labelFont() const
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(std::max(1, m_textPixelSize));
    return font;
}

// The box around image and label, centred on centerPoint and then moved by the offset. With an 18
// by 18 image at scale 1 and a 30 by 10 label, it is 30 by 28 with the label below and 48 by 18
// with it beside; no gap is added.
QRect VyoSectorToolButton::contentRect() const
{
    const QPoint c = centerPoint();
    const int sw = int(m_imageWidth * m_scale);
    const int sh = int(m_imageHeight * m_scale);
    int w = sw;
    int h = sh;
    if (!m_text.isEmpty() && m_showText) {
        const QSize block = labelBlock(m_text, QFontMetrics(labelFont()));
        const double imageWidth = m_imageWidth * m_scale;
        if (m_textPosition == 2) {
            w = int(block.width() + imageWidth);
            h = std::max(block.height(), sh);
        } else {
            w = int(std::max(imageWidth, double(block.width())));
            h = int(block.height() + m_imageHeight * m_scale);
        }
    }
    const int x = int((c.x() - w / 2) + m_offsetX);
    const int y = int((c.y() - h / 2) + m_offsetY);
    return QRect(x, y, w, h);
}

// The image sits at the left of the content box when the label is beside it, else centred at the
// top. imageTopRight and imageCenter go through this virtual method, so an override moves them
// too.
QRect VyoSectorToolButton::imageRect() const
{
    const double w = m_imageWidth * m_scale;
    const double h = m_imageHeight * m_scale;
    const QRect b = contentRect();
    if (m_textPosition == 2)
        return QRect(b.left(), int(b.top() + (b.height() - h) / 2), int(w), int(h));
    return QRect(int(b.left() + (b.width() - w) / 2), b.top(), int(w), int(h));
}

QPoint VyoSectorToolButton::imageTopRight() const
{
    const QRect r = imageRect();
    // x + width is used because QRect::right() lies one pixel further left.
    return QPoint(r.x() + r.width(), r.y());
}

QPoint VyoSectorToolButton::imageCenter() const
{
    return imageRect().center();
}

// Expects an origin at the ring centre. The painter's pen, brush and font are not restored, so the
// caller must save them if it needs them afterwards.
void VyoSectorToolButton::paint(QPainter *painter)
{
    painter->setPen(QPen(QBrush(m_borderColor), 0.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(m_fillColor);
    painter->drawPath(m_checked && m_hasCheckedPath ? m_checkedPath : m_path);
    // With no current layers only the outline is drawn; the label and the arc are skipped as well.
    if (m_currentImages.isEmpty())
        return;
    if (m_showImage) {
        const QRect r = imageRect();
        // Layers share one rectangle and are drawn in list order, so later ones cover earlier
        // ones.
        for (const QString &image : qAsConst(m_currentImages)) {
            if (image.contains(QLatin1String(".svg"))) {
                QSvgRenderer(image).render(painter, QRectF(r));
            } else {
                const QImage picture(image);
                painter->drawImage(r, picture, picture.rect());
            }
        }
    }
    if (!m_text.isEmpty() && m_showText) {
        QFont font = painter->font();
        font.setPixelSize(std::max(1, m_textPixelSize));
        painter->setFont(font);
        painter->setPen(m_enabled ? m_textColor : QColor(QStringLiteral("#555555")));
        const QSize block = labelBlock(m_text, painter->fontMetrics());
        const QRect b = contentRect();
        const QRect textRect = m_textPosition == 2
            ? QRect(b.right() - block.width(), b.top() + (b.height() - block.height()) / 2, block.width(),
                    block.height())
            : QRect(b.left() + (b.width() - block.width()) / 2, b.bottom() - block.height(), block.width(),
                    block.height());
        painter->drawText(textRect, Qt::AlignHCenter | Qt::AlignVCenter, m_text);
    }
    if (m_showArc) {
        const double r = m_outerRadius;
        painter->setPen(QPen(QBrush(QColor(QStringLiteral("#FF555555"))), 1.0, Qt::SolidLine, Qt::RoundCap,
                             Qt::RoundJoin));
        // drawArc takes sixteenths of a degree: a 30 degree sector spans 480. The square around
        // the origin puts the arc on the outer edge.
        painter->drawArc(QRect(int(-r), int(-r), int(2 * r), int(2 * r)), int(m_startAngle * 16),
                         int((m_endAngle - m_startAngle) * 16));
    }
}
