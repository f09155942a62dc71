#pragma once

#include <QString>
#include <QWidget>

// The clip editor page, the main window's second page: it opens on a
// finished or paused recording and reports back to the studio page through
// its signals. The editor itself (preview, timeline, finishing) grows here.
class RecordClipUI : public QWidget
{
    Q_OBJECT

public:
    explicit RecordClipUI(QWidget *parent = nullptr);

signals:
    void sig_switchToMainHandlePage(bool bShowTipRecording);
    void sig_abandonRecord(QString strMiddDir);
    void sig_continueRecord();
    void sig_finishedRecord();
    void sig_videoDurationChanged(int iDuration);
    void sig_enableContinueRecordBtn(bool bEnable);

public slots:
    void slot_showRecordClipWidget(bool bAutoStop, QString &fileName);

private:
    bool m_bAutoStop = false;
};
