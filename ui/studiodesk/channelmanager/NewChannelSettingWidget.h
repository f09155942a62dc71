#pragma once

#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QMap>
#include <QPoint>
#include <QString>

class CustomShadowCombox;
class NewHorizontalSlider;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;

// The settings panel of one content area: its title, its transition (type
// and duration), its rotation and both perspectives. Every change is stored
// in the scenario, announced on the hub (where the canvas applies it) and
// reported as "ChannelSetting"; loading an area announces nothing. A press
// anywhere outside the panel closes it, except while its own confirmation
// runs. The panel deletes itself when it closes. Main thread.
class NewChannelSettingWidget : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    explicit NewChannelSettingWidget(QWidget *parent = nullptr);
    ~NewChannelSettingWidget() override;

    // Binds the panel to the area and shows its values; may rebind an open panel.
    void setCurrentChannel(const QString &sceneId, const QString &channelId);
    QString sceneId() const { return m_strSceneId; }
    QString channelId() const { return m_strChannelId; }

public slots:
    // Asks first; refused while a source of the area is still being converted.
    void slotDeleteChannel();
    void slotSelectedByChannelItem(QString sceneId, QString channelId) { setCurrentChannel(sceneId, channelId); }
    // Closes the open choice lists; the panel stays.
    void slotHidePopup();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

protected slots:
    void slotRenameOver();
    void slotRotateButtonClicked(int id);
    void slotHorPerspectiveChanged(int value);
    void slotHorPerspectiveEditOver();
    void slotVerPerspectiveChanged(int value);
    void slotVerPerspectiveEditOver();
    void slotSliderMoved(int value);
    void slotSelectAnimationType(int index);
    void slotSelectTime(int index);
    void onValueChanged(int value);

private:
    void buildTitleBar(QWidget *bar);
    QWidget *buildTitleSection();
    QWidget *buildEffectsSection();
    QWidget *buildRotationSection();
    QWidget *buildPerspectiveSection();
    QWidget *buildPerspectiveRow(const QString &caption, NewHorizontalSlider *&slider, QLineEdit *&edit);
    void connectValues();
    void disconnectValues();
    void refreshChannelSettings();
    void showRotation(const QString &rotate);
    void trackChannelSettings();
    void closeOnOutsidePress(QPoint globalPos);
    bool isAreaBusy() const;
    // The confirmation boxes run modally; presses outside never close the panel meanwhile.
    int runDialog(const QString &text, int buttonType);

    int m_iChannelType = -1;
    QString m_strSceneId;
    QString m_strChannelId;
    QString m_strChannelName;
    QScrollArea *m_pScrollArea = nullptr;
    QWidget *m_pContentWidget = nullptr;
    QLineEdit *m_pTitleEdit = nullptr;
    CustomShadowCombox *m_pTypeBox = nullptr;
    CustomShadowCombox *m_pDurationBox = nullptr;
    QMap<QString, int> m_mapDuration;
    QButtonGroup *m_pRotateGroup = nullptr;
    NewHorizontalSlider *m_pHorSlider = nullptr;
    QLineEdit *m_pHorEdit = nullptr;
    NewHorizontalSlider *m_pVerSlider = nullptr;
    QLineEdit *m_pVerEdit = nullptr;
    QPushButton *m_pDeleteButton = nullptr;
    bool m_bDialogRunning = false;
};
