#include "BackgroundDecoration.h"

#include "NinePieceBox.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <qdrawutil.h>

const QString BackgroundDecoration::RoundRectImage =
    QStringLiteral(":/images/BackgroundDecoration/roundrect_background.svg");
const QString BackgroundDecoration::LightRoundRectImage =
    QStringLiteral(":/images/BackgroundDecoration/light_roundrect_background.svg");
const QString BackgroundDecoration::NewRoundRectImage = QStringLiteral("newRoundRectImage");
const QString BackgroundDecoration::NewLightRoundRectImage = QStringLiteral("newLightRoundRectImage");

BackgroundDecoration::BackgroundDecoration(QWidget *widget, const QString &image, const QMargins &margins)
    : QObject(widget)
    , m_image(image)
    , m_margins(margins)
{
    if (widget)
        widget->installEventFilter(this);
}

void BackgroundDecoration::setBackgorundImage(const QString &image)
{
    m_image = image;
}

bool BackgroundDecoration::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *widget = NinePieceBox::paintedWidget(watched, event);
    if (!widget)
        return QObject::eventFilter(watched, event);
    QPainter painter(widget);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (m_image == NewRoundRectImage || m_image == NewLightRoundRectImage) {
        NinePieceBox::paint(painter, QStringLiteral(":/images/BackgroundDecoration/Background/") + m_image,
                            widget->rect());
    } else {
        const QPixmap pixmap(m_image);
        if (!pixmap.isNull())
            qDrawBorderPixmap(&painter, widget->rect(), m_margins, pixmap, pixmap.rect(), m_margins,
                              QTileRules(Qt::StretchTile));
    }
    painter.end();
    return QObject::eventFilter(watched, event);
}
