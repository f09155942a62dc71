#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

class CustomImageNodeWidget;
class CustomSlider;
class QLineEdit;
struct SourceInfo;

// The tile of one source of a channel of the older store: its picture (or
// cover, or a lost picture), its name in an in-place editor and, for audio
// and video, a position slider over the picture's lower edge. It follows the
// canvas, the camera list and the settings library by their notices, writes
// the store only for a rename and reports the rest to its owner. Positions
// the store does not hold leave it empty. Main thread.
class ChannelSourceItemWidget : public QWidget
{
    Q_OBJECT

public:
    ChannelSourceItemWidget(int sceneIndex, int channelIndex, int sourceIndex, QWidget *parent = nullptr);

    void setSceneAndChannelIndex(int sceneIndex, int channelIndex);
    void setSourceIndex(int sourceIndex);
    void setSelectedState(bool selected);
    void setSliderValue(int value);
    void setSourceName(const QString &name);
    void setLostState(bool lost);
    bool needUpdateCover() const { return m_bNeedUpdateCover; }
    void setNeedUpdateCover() { m_bNeedUpdateCover = true; }

    bool isLost() const { return m_bLost; }
    QString imagePath() const { return m_strImagePath; }

signals:
    void signalClickedSource(int iSourceIndex, bool bSelected);
    void signalShowMore(int iSourceIndex, QPoint pos);
    void signalShowPages(int iSourceIndex);
    void signalSliderMoved(int iSourceIndex, int value);
    void signalSourcePlayOrPause(QString strSourceId, bool bPlay);
    void signalUpdatePptPageThumbnail(int sourceIndex, int pageIndex);
    void signalWebCameraUrlChanged(QString strSourceId, QString strCamID);
    void signalUpdateCamera(int sourceIndex, int sourceType, QString cameraName, QString cameraId, int operationType);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

protected slots:
    void slotClickedImage(int index, bool bSelected);
    void slotPauseOrPlay(int index, bool bPlay);
    void slotRenameOver();
    void slotCamereChanged();
    void slotSliderPressed();
    void slotSliderMoved(int value);
    void slotSliderReleased();
    void slotSliderClickValue(int value);
    void slotUpdatePptThumbnail(int sceneIndex, int channelIndex, QString sourceId, QImage &image, int pageIndex);
    void slotUpdateMediaDuration(int sceneIndex, int channelIndex, QString sourceId, int duration);
    void slotUpdateMediaSliderValue(int sceneIndex, int channelIndex, QString sourceId, int value);
    void slotUpdateItemCover(int sceneIndex, int channelIndex, QString sourceId, QImage &image);
    void slotMediaStopped(int sceneIndex, int channelIndex, QString sourceId);
    void slotWebCameraUrlChanged(QString triggerSourceId, QString strCameraId);
    void slotWebCameraNameChanged(QString triggerSourceId, QString strCameraId);
    void slotUpdateWebCamera(QString strCamId, int operationType);

private:
    void buildTile(const SourceInfo &source);
    QString initialPicture(const SourceInfo &source);
    void buildSlider();
    void connectNotices();
    bool isMine(int sceneIndex, int channelIndex, const QString &sourceId) const;
    bool readSource(SourceInfo &source) const;
    // The web camera this tile shows, when it is one and fullName is cameraId.
    bool showsWebCamera(const QString &cameraId) const;
    QString coverPath() const;
    QString pagePicturePath(int pageIndex) const;
    void applyEditorStyle(const QString &look);
    void applySliderStyle(bool selected);

    CustomImageNodeWidget *m_pImageNode = nullptr;
    QLineEdit *m_pNameEdit = nullptr;
    CustomSlider *m_pSlider = nullptr;
    int m_iSceneIndex;
    int m_iChannelIndex;
    int m_iSourceIndex;
    bool m_bLost = false;
    bool m_bSelected = false;
    QString m_strName;
    int m_iType = -1;
    QString m_strSourceId;
    QString m_strImagePath;
    bool m_bNeedUpdateCover = false;
    bool m_bSliderPressed = false;
    bool m_bEditing = false;
};
