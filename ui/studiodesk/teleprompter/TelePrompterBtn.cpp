/*
 * Gives the tool bar's button its prompter pictures and, in compact form, a tool tip driven by the
 * pointer entering and leaving the icon.
 */
#include "TelePrompterBtn.h"

#include "studiodesk/StudioWidgetLook.h"

#include "QCustomToolTip.h"

#include <QEvent>
#include <QPushButton>

TelePrompterBtn::TelePrompterBtn(QWidget *parent)
    : CaptionedToolButton(new QPushButton, tr("Prompter"), parent)
{
    QPushButton *icon = pictureButton();
    icon->setObjectName(QStringLiteral("teleprompterbtn"));
    icon->setCheckable(false);
    // One arg() call replaces all three %1 places, so the pictures share a folder.
    icon->setStyleSheet(QStringLiteral(
        "QPushButton{border:none;border-radius:0px;background:transparent;image:url(%1/teleprompter.svg);}"
        "QPushButton:hover{image:url(%1/teleprompter_hover.svg);}"
        "QPushButton:disabled{image:url(%1/teleprompter_disabled.svg);}")
                            .arg(QStringLiteral(":/newtoolbar/resources/newui/newtoolbar")));
    // Enter and leave events go to the icon itself, so this widget sees them only through a
    // filter.
    icon->installEventFilter(this);
}

void TelePrompterBtn::setCompactMode(bool compact)
{
    setCompact(compact);
}

bool TelePrompterBtn::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pictureButton() && isCompact()) {
        if (event->type() == QEvent::Enter)
            StudioWidgetLook::showToolTipAbove(pictureButton(), tr("Prompter"));
        else if (event->type() == QEvent::Leave)
            QCustomToolTip::hideText();
    }
    // Passed on in both forms, so showing the tip does not use up the event.
    return CaptionedToolButton::eventFilter(watched, event);
}
