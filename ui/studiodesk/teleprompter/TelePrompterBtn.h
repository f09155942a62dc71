#pragma once

#include "studiodesk/CaptionedToolButton.h"

// The prompter entry of the main tool bar: an icon with the caption
// "Prompter" under it, or the icon alone in the compact form, where a tool tip
// above the icon names it.
class TelePrompterBtn : public CaptionedToolButton
{
    Q_OBJECT

public:
    explicit TelePrompterBtn(QWidget *parent = nullptr);

    void setCompactMode(bool compact);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
