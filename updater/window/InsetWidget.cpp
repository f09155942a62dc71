/*
 * Loads the picture for the language once, at construction, and stretches it over the fixed-size
 * card at each paint.
 */
#include "InsetWidget.h"

#include <QPainter>

InsetWidget::InsetWidget(const QString &language, QWidget *parent)
    : QWidget(parent),
      m_picture(picturePath(language))
{
    setFixedSize(Width, Height);
}

QString InsetWidget::picturePath(const QString &language)
{
    const bool chinese = language == QLatin1String("zh") || language == QLatin1String("zh-tw");
    return chinese ? QStringLiteral(":/images/lumetracam/image.png") : QStringLiteral(":/images/lumetracam/en_image.png");
}

void InsetWidget::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), m_picture);
    // Ended before the base class handles the event, as a widget takes one active painter at a
    // time.
    painter.end();
    QWidget::paintEvent(event);
}
