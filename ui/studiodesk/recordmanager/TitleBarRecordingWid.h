#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

class CustomPictureBtn;

// The "Record Paused" pill for the title-bar area: every click asks for the
// clip page. It does not close itself; closing deletes it.
class TitleBarRecordingWid : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    explicit TitleBarRecordingWid(QWidget *parent = nullptr);


signals:
    void sig_showRecordClipUI();

private:
    CustomPictureBtn *m_pPillBtn = nullptr;
};
