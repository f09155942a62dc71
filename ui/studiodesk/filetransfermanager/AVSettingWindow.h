#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QMap>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class customcombox;

// The earlier interface's settings of one audio or video file source of the
// older store: name, speed, volume and loop. It loads the source once and
// writes nothing; OK reports everything in one signalSourceChanged and
// closes. A stored speed that is none of the five is shown as no entry and
// sent back as it was unless another speed is picked. Application-modal;
// deletes itself when closed. Main thread.
class AVSettingWindow : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    AVSettingWindow(int sceneIndex, int channelIndex, int sourceIndex, QWidget *parent = nullptr);

signals:
    void signalSourceChanged(int sourceIndex, QString name, QString speed, int volume, bool loop);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

protected slots:
    void slotVolChanged(int value);
    void slotEditOver();
    void slotConfirm();
    void slotEditVolumeOver();

private:
    void buildControls();
    QWidget *buildVolumeRow();
    void connectControls();
    void fillSpeeds();
    void loadSource();
    QString chosenSpeed() const;

    const int m_nSceneIndex;
    const int m_nChannelIndex;
    const int m_nSourceIndex;
    QString m_strName;
    // What the record held when its speed is none of the list's.
    QString m_strUnlistedSpeed;
    QMap<QString, int> m_mapSpeedIndex;
    int m_iVolumeBeforeMute = 0;
    QLabel *m_pTitleLabel = nullptr;
    QLabel *m_pNameLabel = nullptr;
    QLineEdit *m_pNameEdit = nullptr;
    customcombox *m_pSpeedCombo = nullptr;
    QPushButton *m_pMuteBtn = nullptr;
    QSlider *m_pVolumeSlider = nullptr;
    QLineEdit *m_pVolumeEdit = nullptr;
    QCheckBox *m_pLoopCheck = nullptr;
};
