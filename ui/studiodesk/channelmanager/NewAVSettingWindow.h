#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QMap>
#include <QString>

class CustomShadowCombox;
class HorizontalSlider;
class QLineEdit;
class QPushButton;

// How one video or audio source of an area plays: its volume (0 to 100, with
// a mute toggle), its speed (five choices) and whether it loops. Each change
// is announced whole with signalAVSetttingChanged and reported as
// "MediaSetting"; the window stores nothing itself but the remembered media
// volume of a mute. Loading the source's values announces nothing. The
// window closes when it loses activation (not while its speed list is open)
// and deletes itself then. Main thread.
class NewAVSettingWindow : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    NewAVSettingWindow(QString sceneId, QString channelId, QString sourceId, QWidget *parent = nullptr);
    ~NewAVSettingWindow() override;

    QString sourceId() const { return m_strSourceId; }

signals:
    void signalAVSetttingChanged(QString sceneId, QString channelId, QString sourceId, QString speed, int volume,
                                 bool bLoopBack);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

protected slots:
    void slotVolChanged(int value);
    void slotEditVolumeOver();
    void slotComboxVolueChanged(int index);

private:
    void buildControls();
    QWidget *buildVolumeRow();
    void connectControls();
    void loadAVSettings();
    void onMuteClicked(bool muted);
    void onLoopClicked(bool loop);
    void emitAVSettingChanged();
    void trackMediaSetting();
    void announce();
    QString currentSpeed() const;
    void closeWhenPointerOutside();

    CustomShadowCombox *m_pSpeedBox = nullptr;
    QPushButton *m_pMuteButton = nullptr;
    HorizontalSlider *m_pVolumeSlider = nullptr;
    QLineEdit *m_pVolumeEdit = nullptr;
    QPushButton *m_pPlayOnceButton = nullptr;
    QPushButton *m_pLoopButton = nullptr;
    const QString m_strSceneId;
    const QString m_strChannelId;
    const QString m_strSourceId;
    QMap<QString, int> m_mapSpeed;
    bool m_bLoop = false;
    int m_iVolumeBeforeMute = 0;
};
