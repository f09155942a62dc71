#include "CustomSpeedMenuItem.h"

#include <QApplication>
#include <QDebug>
#include <QGraphicsScene>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace {

struct SpeedRow
{
    int tenths;
    const char *label;
};

constexpr std::array<SpeedRow, 5> kRows{{{5, "0.5x"}, {10, "1.0x"}, {12, "1.2x"}, {15, "1.5x"}, {20, "2.0x"}}};
constexpr qreal kRowLeft = 11;
constexpr qreal kRowTop = 8;
constexpr qreal kRowWidth = 44;
constexpr qreal kCustomSpeedMenuItemRowHeight = 30;

const QString kPictureFolder = QStringLiteral(":/surface/resources/surface/scenepreview/");

QPixmap loadPicture(const QString &name)
{
    const QString path = kPictureFolder + name;
    const QPixmap picture(path);
    if (picture.isNull())
        qWarning() << "speed menu picture missing or broken:" << path;
    return picture;
}

} // namespace

CustomSpeedMenuItem::CustomSpeedMenuItem(const QRectF &rect, QGraphicsItem *parent)
    : QGraphicsObject(parent)
    , m_rect(rect)
    , m_background(loadPicture(QStringLiteral("speedmenubg.png")))
    , m_rowHighlight(loadPicture(QStringLiteral("speedmenuitembg.png")))
{
    setAcceptHoverEvents(true);
    setFlag(QGraphicsItem::ItemIsFocusable);
    setZValue(96);
    for (int i = 0; i < int(kRows.size()); ++i)
        m_rows << QRectF(rect.left() + kRowLeft, rect.top() + kRowTop + kCustomSpeedMenuItemRowHeight * i, kRowWidth, kCustomSpeedMenuItemRowHeight);
}

void CustomSpeedMenuItem::setSpeed(int tenths)
{
    m_speed = tenths;
    update();
}

void CustomSpeedMenuItem::handleCustomMousePress(const QPointF &point)
{
    m_pressPoint = mapFromParent(point);
    qInfo() << "PROGRESSA---handleCustomMousePress--1--:" << m_pressPoint;
    m_pressed = true;
    m_pressedRow = rowAt(m_pressPoint);
}

void CustomSpeedMenuItem::handleCustomMouseMove(const QPointF &point)
{
    qInfo() << "PROGRESSA---handleCustomMouseMove:" << point;
    setHoverRow(rowAt(mapFromParent(point)));
    // Leaving the pressed row cancels the choice.
    if (m_hoverRow != m_pressedRow)
        m_pressed = false;
}

void CustomSpeedMenuItem::handleCustomeMouseRelease(const QPointF &point)
{
    qInfo() << "PROGRESSA---handleCustomeMouseRelease:" << point;
    if (!m_pressed)
        return;
    const QPointF local = mapFromParent(point);
    const int row = rowAt(local);
    if (local.y() - m_pressPoint.y() < QApplication::startDragDistance() && row >= 0)
        m_speed = kRows[row].tenths;
    m_pressed = false;
    emit valueChanged(m_speed);
    // The menu overlaps its channel item's control bar, which shows the speed too.
    if (scene())
        scene()->update();
}

QPainterPath CustomSpeedMenuItem::shape() const
{
    QPainterPath path;
    path.addRect(m_rect);
    return path;
}

void CustomSpeedMenuItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (!m_background.isNull())
        painter->drawPixmap(m_rect, m_background, m_background.rect());
    if (m_hoverRow >= 0 && !m_rowHighlight.isNull())
        painter->drawPixmap(m_rows.at(m_hoverRow), m_rowHighlight, m_rowHighlight.rect());

    QFont font = painter->font();
    font.setPixelSize(12);
    painter->setFont(font);
    painter->setPen(QColor(31, 31, 36));
    int selected = -1;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (kRows[i].tenths == m_speed) {
            selected = i;
            continue;
        }
        painter->drawText(m_rows.at(i), Qt::AlignCenter, QLatin1String(kRows[i].label));
    }
    if (selected < 0)
        return;
    font.setPixelSize(13);
    painter->setFont(font);
    painter->setPen(QColor(51, 78, 229));
    painter->drawText(m_rows.at(selected), Qt::AlignCenter, QLatin1String(kRows[selected].label));
}

void CustomSpeedMenuItem::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    setHoverRow(-1);
    QGraphicsObject::hoverLeaveEvent(event);
}

int CustomSpeedMenuItem::rowAt(const QPointF &point) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).contains(point))
            return i;
    }
    return -1;
}

void CustomSpeedMenuItem::setHoverRow(int row)
{
    if (row == m_hoverRow)
        return;
    m_hoverRow = row;
    update();
}
