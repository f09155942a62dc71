#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

class CustomShadowCombox;
class CustomizeIconButton;
class HorizontalSlider;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class QScrollArea;
struct ChannelData;

// The settings panel of one channel, bound by its scene and channel index:
// title, transition type and duration, rotation and both perspectives. Each
// edit is stored, announced on the hub with the indexes and reported as
// "ChannelSetting"; the perspectives preview while dragged and are stored at
// the release. The panel deletes nothing: a confirmed deletion goes out as
// signalDeleteChannel to its host. Main thread.
class ChannelSettingWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ChannelSettingWidget(QWidget *parent = nullptr);
    ~ChannelSettingWidget() override;

    void setCurrentChannel(int sceneIndex, int channelIndex);
    void updateChannelIndex(int sceneIndex, int oldIndex, int newIndex);
    int sceneIndex() const { return m_iSceneIndex; }
    int channelIndex() const { return m_iChannelIndex; }

signals:
    void signalDeleteChannel(int sceneIndex, int channelIndex);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

protected slots:
    void slotRenameOver();
    void slotRotateButtonClicked(int id);
    void slotHorPerspectiveChanged(int value);
    void slotHorPerspectiveEditOver();
    void slotVerPerspectiveChanged(int value);
    void slotVerPerspectiveEditOver();
    void slotSliderMoved(int value);
    void slotSliderMoving(bool bMoving);
    void slotSelectAnimationType(int index);
    void slotSelectTime(int index);
    void onValueChanged(int value);
    void slotDeleteChannel();
    void slotSelectedByChannelItem(int sceneIndex, int channelIndex) { setCurrentChannel(sceneIndex, channelIndex); }
    void slotHidePopup();

private:
    QWidget *buildTopBar();
    QWidget *buildTitleSection(QWidget *parent);
    QWidget *buildEffectsSection(QWidget *parent);
    QWidget *buildRotateSection(QWidget *parent);
    QWidget *buildPerspectiveSection(QWidget *parent);
    QWidget *buildPerspectiveRow(QWidget *parent, const QString &caption, HorizontalSlider *&slider, QLineEdit *&edit);
    void connectControls();
    void disconnectControls();
    void refreshChannelSettings();
    // The bound channel's ids, read anew: the indexes may have moved.
    bool boundIds(QString &sceneId, QString &channelId) const;
    bool readBound(ChannelData &channel) const;
    void storePerspective(HorizontalSlider *slider, int value);
    void perspectiveChanged(HorizontalSlider *slider, QLineEdit *edit, int value);
    // The title or a perspective edit, by whichever path its edit ended.
    void commitEdit(QObject *edit);
    void trackChannelSettings();
    int runDialog(const QString &text, int buttonType);

    int m_iSceneIndex = -1;
    int m_iChannelIndex = -1;
    int m_iChannelType = -1;
    QString m_strChannelId;
    QString m_strChannelName;
    QScrollArea *m_pScrollArea = nullptr;
    QPushButton *m_pDeleteButton = nullptr;
    CustomizeIconButton *m_pBackButton = nullptr;
    QLineEdit *m_pTitleEdit = nullptr;
    CustomShadowCombox *m_pTypeBox = nullptr;
    CustomShadowCombox *m_pDurationBox = nullptr;
    QMap<QString, int> m_mapDuration;
    QButtonGroup *m_pRotateGroup = nullptr;
    HorizontalSlider *m_pHorSlider = nullptr;
    QLineEdit *m_pHorEdit = nullptr;
    HorizontalSlider *m_pVerSlider = nullptr;
    QLineEdit *m_pVerEdit = nullptr;
    bool m_bMoving = false;
};
