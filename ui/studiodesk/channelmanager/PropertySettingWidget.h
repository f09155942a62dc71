#pragma once

#include "studiodesk/channelmanager/cameradialog/PropertyBackgroundTiles.h"

#include <QMutex>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

class CustomImageNodeWidget;
class MoreOperationWindow;
class QCheckBox;
class QGridLayout;
class QLineEdit;
class QScrollArea;
class QSlider;
class QVBoxLayout;
class VideoOperationWidget;

// The properties page of a camera channel of the older store: quarter turns
// and mirror, circle and border cropping, corner radius, transparency, zoom,
// saturation, contrast and brightness, and the virtual background among the
// user's own pictures and the shipped ones. Every change goes to the hub and
// into the store at once; opening announces and stores nothing. The pictures
// load on the next pass of the event loop, and only from then on do slider
// and switch changes count. A channel the store does not hold shows the
// defaults and cannot be edited. Main thread.
class PropertySettingWidget : public QWidget
{
    Q_OBJECT

public:
    // The slider rows, top to bottom.
    enum Row { Radius, Transparency, Zoom, Saturation, Contrast, Brightness, RowCount };

    // Asks the user for pictures: parent -> paths, empty when cancelled.
    // Qt's file dialog unless replaced.
    using FilesChooser = std::function<QStringList(QWidget *parent)>;
    // Shows an upload notice; a modal box over parent unless replaced.
    using NoticeHook = std::function<void(QWidget *parent, const QString &notice)>;

    PropertySettingWidget(int sceneIndex, int channelIndex, QWidget *parent = nullptr);
    ~PropertySettingWidget() override;

    void setFilesChooser(FilesChooser chooser) { m_filesChooser = std::move(chooser); }
    void setNoticeHook(NoticeHook hook) { m_noticeHook = std::move(hook); }

    bool isLoaded() const { return m_bLoaded; }
    QSlider *slider(Row row) const { return m_sliders.at(row); }
    QLineEdit *valueEdit(Row row) const { return m_edits.at(row); }
    const CameraSetTileGrid &backgroundTiles() const { return m_backgrounds.grid(); }
    QString selectedPicturePath() const { return m_strSelectedPicture; }

signals:
    void signalDelayedLoading();
    void signalFocusOnFileDialog(bool bFocus);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

protected slots:
    void slotClickAntiClock();
    void slotClickClockWise();
    void slotMirror(bool bMirror);
    void slotAlphaChanged(int value);
    void slotZoomChanged(int value);
    void slotSaturationChanged(int value);
    void slotContrastChanged(int value);
    void slotBrightnessChanged(int value);
    void slotRadiusChanged(int value);
    void slotSliderMoved(int value);
    void slotAlphaEditOver();
    void slotZoomEditOver();
    void slotSaturationEditOver();
    void slotContrastEditOver();
    void slotBrightnessEditOver();
    void slotRadiusEditOver();
    void slotCircleStateChanged(int state);
    void slotClipStateChanged(int state);
    void slotSelectedBackImage(int index);
    void slotShowMore(int index);
    void slotUploadUserBackImage();
    void slotDeleteUserBkg(int index);
    void slotDeleteItem(int operateType, int index);
    void slotDelayedLoading();

private:
    using EditOverSlot = void (PropertySettingWidget::*)();
    static EditOverSlot editOverSlot(int row);

    void initDependBaseInfo();
    void buildPanel();
    QWidget *buildSections();
    QLayout *buildShapeSwitches(QWidget *content);
    QWidget *buildRadiusRow(QWidget *content);
    QWidget *buildSliderRow(int row, QWidget *content);
    QWidget *buildSliderLine(int row, QSlider *slider, QWidget *content);
    QWidget *buildBackgroundSection(QWidget *content);
    void styleSlider(QSlider *slider);
    void styleValueEdit(QLineEdit *edit, const QString &pattern);
    void loadProperties();
    void loadBackgroundTiles();
    void selectCurrentBackground();
    void connectValueSignals();
    void connectPictureTiles(const QList<CustomImageNodeWidget *> &tiles);
    int findBackgroundTile(const QString &path) const;
    void selectBackgroundTile(int index);
    // The stored background among the tiles there are; -1 when none matches.
    int storedBackgroundTile() const;
    void setRadiusControlsDisabled(bool disabled);
    static bool isTwoWayTextRejected(const QString &text);
    // The typed value of a one-way row goes to its slider, an empty one back.
    void takeOverOneWay(Row row);
    // A two-way row's typed value counts only when it is a whole -50..50.
    void takeOverTwoWay(Row row);
    void announceRadius();
    void removeBackgroundTile(int index);
    void showNotice(const QString &notice);

    int m_iSceneIndex;
    int m_iChannelIndex;
    bool m_bKnownChannel = false;
    bool m_bLoaded = false;
    QScrollArea *m_pScrollArea = nullptr;
    QWidget *m_pContent = nullptr;
    VideoOperationWidget *m_pOperationBar = nullptr;
    QCheckBox *m_pCircleSwitch = nullptr;
    QCheckBox *m_pClipSwitch = nullptr;
    std::array<QSlider *, RowCount> m_sliders{};
    std::array<QLineEdit *, RowCount> m_edits{};
    QWidget *m_pBackgroundSection = nullptr;
    QVBoxLayout *m_pBackgroundLayout = nullptr;
    PropertyBackgroundTiles m_backgrounds;
    QString m_strSelectedPicture;
    QPointer<MoreOperationWindow> m_pMoreWindow;
    QMutex m_tileMutex;
    FilesChooser m_filesChooser;
    NoticeHook m_noticeHook;
};
