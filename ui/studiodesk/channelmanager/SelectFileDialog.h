#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

class QLabel;
class QPushButton;

// A small pop-up asking where a source's file comes from: "Local" (the
// computer) or "Drive" (the cloud disk). A choice emits one signal and hides
// the pop-up; so does losing the focus, without a signal. Reusable; its owner
// deletes it.
class SelectFileDialog : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    explicit SelectFileDialog(QWidget *parent = nullptr);

signals:
    void signalOpenLocalFile(bool bOnlyImage);
    void signalOpenCloudDisk(bool bOnlyImage);

protected slots:
    void slotAddLocalFile();
    void slotAddCloudFile();

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPushButton *m_pLocalButton = nullptr;
    QLabel *m_pLocalLabel = nullptr;
    QPushButton *m_pDriveButton = nullptr;
    QLabel *m_pDriveLabel = nullptr;
    bool m_bOnlyImage = false;
};
