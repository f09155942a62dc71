#include "StudioWidgetLook.h"

#include "SettingsDataManager.h"

#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace StudioWidgetLook {

bool isChineseInterface()
{
    const QString language = SettingsDataManager::Instance()->getLanguage();
    return language == QLatin1String("zh") || language == QLatin1String("zh-tw");
}

void drawStyledBackground(QWidget *widget)
{
    QStyleOption option;
    option.initFrom(widget);
    QPainter painter(widget);
    widget->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, widget);
}

QPushButton *makeCaptionButton(const QString &text, int width, QWidget *parent)
{
    auto *caption = new QPushButton(text, parent);
    caption->setObjectName(QStringLiteral("newtoolbarbtntext"));
    caption->setFixedSize(width, 18);
    caption->setCheckable(false);
    caption->setFocusPolicy(Qt::NoFocus);
    caption->setCursor(Qt::PointingHandCursor);
    caption->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    return caption;
}

QString settingsBoxHeaderStyle()
{
    return QStringLiteral("#%1{background:#FFFFFF; border:1px solid #DFDFDF; border-radius:4px;}"
                          " #%1:hover{background:#F4F4F4;}");
}

} // namespace StudioWidgetLook
