#include "StudioWidgetLook.h"

#include "SettingsDataManager.h"

#include <QPainter>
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

} // namespace StudioWidgetLook
