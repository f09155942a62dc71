#pragma once

#include "studiodesk/CaptionedToolButton.h"

class LiveEnterBtn;

// The live button of the main tool bar: the live picture button with a
// caption under it that follows the push ("Go Live", "Connecting...",
// "End Stream"); it can collapse to the picture button alone.
class NewLiveEnterBtn : public CaptionedToolButton
{
    Q_OBJECT

public:
    explicit NewLiveEnterBtn(QWidget *parent = nullptr);

    // 0 idle, 1 connecting, 2 live, 3 unavailable.
    void setLiveState(int state);
    void setCollapsed(bool collapsed);
    bool isCollapsed() const { return isCompact(); }

protected:
    // The collapsed button's tool tip: its caption is gone.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showToolTip();

    LiveEnterBtn *m_pLiveBtn = nullptr;
};
