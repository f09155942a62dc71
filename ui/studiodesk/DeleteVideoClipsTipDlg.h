#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

// "Are you sure to delete?" for one recorded clip, window-modal over its
// owner: Delete reports the clip's index once; either button closes the
// dialog, which deletes itself.
class DeleteVideoClipsTipDlg : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    explicit DeleteVideoClipsTipDlg(QWidget *parent = nullptr);

    void setIndex(int index) { m_iIndex = index; }
    int index() const { return m_iIndex; }

signals:
    void sig_deleteVideoClip(int iIndex);

private:
    int m_iIndex = 0;
};
