#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The dialog that follows the clip editor: it shows the finished video with
// its cover and a title, and saves the video to a local file. The clip page
// makes it once and shows it again for every finished video.
class PublishVideoDlg : public QDialog
{
    Q_OBJECT

public:
    explicit PublishVideoDlg(QWidget *parent = nullptr);

    // A picture that does not load keeps the cover shown so far.
    void setCoverImg(const QString &path);
    void setFileNameAndDuratonInfo(const QString &file, const int duration, int fpsType, int resolutionType);
    void resetInputs();

    QString fileName() const { return m_strFile; }
    int duration() const { return m_iDuration; }
    QString coverPath() const { return m_strCoverPath; }
    QPixmap coverPixmap() const { return m_coverPixmap; }

    // Copies the video to target through a temporary file in its folder, so
    // an existing target stays whole when the copy fails.
    static bool copyVideoTo(const QString &source, const QString &target);

signals:
    void sig_clickCancel();
    void sig_clickPublished();
    void sig_clickSaveBtnFinished();

private:
    void onSaveClicked();
    void onCancelClicked();
    QString proposedSavePath() const;

    QLabel *m_pCoverLabel = nullptr;
    QLineEdit *m_pTitleEdit = nullptr;
    QLabel *m_pFileLabel = nullptr;
    QLabel *m_pErrorLabel = nullptr;
    QPushButton *m_pSaveBtn = nullptr;
    QPushButton *m_pCancelBtn = nullptr;
    QPixmap m_coverPixmap;
    QString m_strFile;
    QString m_strCoverPath;
    QString m_strLastSaveDir;
    int m_iDuration = 0;
    int m_iFpsType = 0;
    int m_iResolutionType = 0;
};
