#include "NewLiveEnterBtn.h"

#include "studiodesk/livestream/LiveEnterBtn.h"

#include <QPushButton>

NewLiveEnterBtn::NewLiveEnterBtn(QWidget *parent)
    : CaptionedToolButton(new LiveEnterBtn, tr("Go Live"), parent)
{
    m_pLiveBtn = static_cast<LiveEnterBtn *>(pictureButton());
    m_pLiveBtn->setObjectName(QStringLiteral("liveenterbtn"));
}

void NewLiveEnterBtn::setLiveState(int state)
{
    m_pLiveBtn->setLiveState(state);
    QPushButton *caption = captionButton();
    caption->setEnabled(state != 1 && state != 3);
    switch (state) {
    case 0:
    case 3:
        caption->setText(tr("Go Live"));
        break;
    case 1:
        caption->setText(tr("Connecting..."));
        break;
    case 2:
        caption->setText(tr("End Stream"));
        break;
    default:
        break;
    }
}

void NewLiveEnterBtn::setCollapsed(bool collapsed)
{
    setCompact(collapsed);
}
