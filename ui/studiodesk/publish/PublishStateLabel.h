#pragma once

#include <QLabel>

class PublishStateLabelTestAccess;
class QTimer;

// A 24 x 24 mark of the uploads: a loop of 22 frames (1100 ms) while they
// run, a warning sign when one failed.
class PublishStateLabel : public QLabel
{
    Q_OBJECT

public:
    static constexpr int FrameCount = 22;
    static constexpr int FrameIntervalMs = 50;

    explicit PublishStateLabel(QWidget *parent = nullptr);

    void startUploadingAnimation();
    void showFailedIcon();
    // The look of the last state: the loop, or the warning sign.
    void refreshState();
    // Pauses or resumes the loop; the warning sign stays.
    void setAnimationRunning(bool run);

    bool isUploading() const { return m_bUploading; }

protected slots:
    void slotShowSequenceIcon();

private:
    friend class ::PublishStateLabelTestAccess;

    void updateSequenceIcon();
    void stopAtFirstFrame();

    const QString m_strFramesFolder = QStringLiteral(":/gif/resources/surface/uploading");
    bool m_bUploading = true;
    QTimer *m_pTimer = nullptr;
    int m_iFrameIndex = 0;
};
