/*
 * Builds the small buttons, style text, background painting and tool tip that the studio's
 * tool-bar and settings widgets share. The functions keep no state of their own: the two button
 * makers return a new button owned by the given parent, and the others work on the widget or text
 * passed in.
 */
#include "StudioWidgetLook.h"

#include "QCustomToolTip.h"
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

QPushButton *makePictureButton(const QString &folder, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setFixedSize(84, 52);
    button->setCursor(Qt::PointingHandCursor);
    // Both values go into one arg() call, so a percent sign inside folder is not taken for another
    // placeholder. With folder ":/a" and name "b" the hover picture is :/a/b_hover.png.
    button->setStyleSheet(QStringLiteral("QPushButton{border:none; background:transparent;"
                                         " border-image:url(%1/%2.png);}"
                                         " QPushButton:hover{border-image:url(%1/%2_hover.png);}"
                                         " QPushButton:checked{border-image:url(%1/%2_checked.png);}")
                              .arg(folder, name));
    return button;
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
    // Layouts place the caption by its plain widget rectangle, without the margins a style may
    // add, so the 18 px height holds.
    caption->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    return caption;
}

QString settingsBoxHeaderStyle()
{
    // The %1 marks stay unfilled in the returned text; the object name of the header has to be put
    // in before it works as a style sheet.
    return QStringLiteral("#%1{background:#FFFFFF; border:1px solid #DFDFDF; border-radius:4px;}"
                          " #%1:hover{background:#F4F4F4;}");
}

void showToolTipAbove(QWidget *widget, const QString &text)
{
    const QPoint anchor = widget->mapToGlobal(QPoint(widget->width() / 2, -30));
    QCustomToolTip::showWidgetToolTip(anchor, text, widget, 60000, QCustomToolTip::Top, true, 8, 4, 8, 4,
                                      QColor(QStringLiteral("#FFFFFF")), QColor(QStringLiteral("#1F1F22")), 0.9,
                                      13, 6);
    QCustomToolTip *tip = QCustomToolTip::instance();
    // The tip's width depends on its text and is known once it has been shown, so it is centred
    // afterwards: over an 84 px widget a 120 px tip starts at 42 - 60 = -18 from the widget's left
    // edge.
    tip->move(anchor.x() - tip->width() / 2, anchor.y());
}

} // namespace StudioWidgetLook
