#include "TelePrompterBtn.h"

#include <QPushButton>

TelePrompterBtn::TelePrompterBtn(QWidget *parent)
    : CaptionedToolButton(new QPushButton, tr("Prompter"), parent)
{
    pictureButton()->setObjectName(QStringLiteral("teleprompterbtn"));
}

void TelePrompterBtn::setCompactMode(bool compact)
{
    setCompact(compact);
}
