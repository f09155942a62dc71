/*
 * Edits the rotation, mirroring, corner radius and perspective of one channel, named by its scene
 * and channel index. The constructor builds the controls, fills them from the store and connects
 * the sliders last. From then on a slider's valueChanged is the one path for radius and
 * perspective: it updates the text field, tells the hub and writes to the store. Typed text goes
 * through the slider too, so its range holds for both ways of input. There is no confirm step, and
 * the dialog closes itself when its window loses activation.
 */
#include "FileSettingDialog.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/channelmanager/dialogparts/ChannelSettingFields.h"
#include "studiodesk/channelmanager/dialogparts/ChannelSettingUsage.h"
#include "studiodesk/channelmanager/dialogparts/OlderDialogRow.h"
#include "studiodesk/channelmanager/dialogparts/OlderDialogTitle.h"
#include "studiodesk/recordmanager/VideoOperationWidget.h"
#include "studiodesk/ScenarioInfoManager.h"
#include "vyocommonlib/widgets/CustomBidirectionSlider.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// What a committed perspective text may be; the slider then keeps it to -30..30.
const QRegularExpression kPerspectiveCommit(QStringLiteral("^(?:-60|0|[1-5]?\\d|-[1-5]?\\d|60)$"));

} // namespace

// The channel is known only by its position, so the indices must keep naming the same channel for
// as long as the dialog is open.
FileSettingDialog::FileSettingDialog(int sceneIndex, int channelIndex, bool dialogWindow, QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/resources/channels/setting_mask.png"), 20, true, dialogWindow,
                                  parent)
    , m_iSceneIndex(sceneIndex)
    , m_iChannelIndex(channelIndex)
{
    setFixedSize(296, 756);
    // Closing deletes the dialog, so it has to be created with new and must not be used after it
    // is closed.
    setAttribute(Qt::WA_DeleteOnClose);
    // A click on the bare dialog takes the focus from a text field, which commits what was typed
    // there.
    setFocusPolicy(Qt::ClickFocus);
    setFocus();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 16, 6, 36);
    layout->setSpacing(24);
    QPushButton *close = nullptr;
    // The row builder hands its button back through the last argument, so the connection can only
    // follow this call.
    layout->addLayout(olderDialogTitleRow(this, tr("Channel Settings"), QStringLiteral("#454A6C"),
                                          QMargins(16, 0, 10, 0), 10, close));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    m_pOperationBar = new VideoOperationWidget(this);
    connect(m_pOperationBar, &VideoOperationWidget::signalClickAntiClock, this, &FileSettingDialog::slotClickAntiClock);
    connect(m_pOperationBar, &VideoOperationWidget::signalClickClockWise, this, &FileSettingDialog::slotClickClockWise);
    connect(m_pOperationBar, &VideoOperationWidget::signalMirror, this, &FileSettingDialog::slotMirror);
    layout->addWidget(m_pOperationBar);

    auto *rows = new QVBoxLayout;
    rows->setContentsMargins(16, 8, 16, 0);
    rows->setSpacing(7);
    m_pRadiusSlider = new QSlider(Qt::Horizontal, this);
    m_pRadiusSlider->setObjectName(QStringLiteral("radiusSlider"));
    m_pRadiusSlider->setRange(0, 360);
    m_pRadiusSlider->setStyleSheet(olderSliderStyle());
    // Needed for the wheel case in eventFilter.
    m_pRadiusSlider->installEventFilter(this);
    rows->addWidget(
        olderDialogSliderRow(this, tr("Rounded Rectangle"), m_pRadiusSlider, m_pRadiusEdit,
                             ChannelSettingFields::radiusPattern(), this));
    m_pHorSlider = new CustomBidirectionSlider(5, 18, QColor(QStringLiteral("#4257FF")), this);
    m_pHorSlider->setObjectName(QStringLiteral("horizontalSlider"));
    m_pHorSlider->setRange(-ChannelSettingFields::kPerspectiveLimit, ChannelSettingFields::kPerspectiveLimit);
    rows->addWidget(olderDialogSliderRow(this, tr("Horizontal Perspective"), m_pHorSlider, m_pHorEdit,
                                         ChannelSettingFields::perspectivePattern(), this));
    m_pVerSlider = new CustomBidirectionSlider(5, 18, QColor(QStringLiteral("#4257FF")), this);
    m_pVerSlider->setObjectName(QStringLiteral("verticalSlider"));
    m_pVerSlider->setRange(-ChannelSettingFields::kPerspectiveLimit, ChannelSettingFields::kPerspectiveLimit);
    rows->addWidget(olderDialogSliderRow(this, tr("Vertical Perspective"), m_pVerSlider, m_pVerEdit,
                                         ChannelSettingFields::perspectivePattern(), this));
    // The three fields exist only once the slider rows above are built, so names and connections
    // have to wait until here.
    m_pRadiusEdit->setObjectName(QStringLiteral("radiusEdit"));
    m_pHorEdit->setObjectName(QStringLiteral("horizontalEdit"));
    m_pVerEdit->setObjectName(QStringLiteral("verticalEdit"));
    connect(m_pRadiusEdit, &QLineEdit::editingFinished, this, &FileSettingDialog::slotRadiusEditOver);
    connect(m_pHorEdit, &QLineEdit::editingFinished, this, &FileSettingDialog::slotHorPerspectiveEditOver);
    connect(m_pVerEdit, &QLineEdit::editingFinished, this, &FileSettingDialog::slotVerPerspectiveEditOver);
    layout->addLayout(rows);
    layout->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Expanding));

    // Loading comes before the connections, so it announces and stores nothing.
    loadValues();
    connectSliders();
    // The dialog watches itself, so its own WindowDeactivate reaches eventFilter.
    installEventFilter(this);
}

void FileSettingDialog::loadValues()
{
    ChannelInfo channel;
    ScenarioInfoManager::getInstance()->getChannelInfo(m_iSceneIndex, m_iChannelIndex, channel);
    const PropertySettings &look = channel.propertySettings;
    m_pOperationBar->setMirrorChecked(look.isMirror);
    // The stored values are texts; an empty or unreadable one counts as 0. Each field is filled
    // from the slider rather than from the store, so it shows the value after the slider has
    // limited it to its range.
    m_pHorSlider->setValue(look.lateralPerspective.toInt());
    m_pHorEdit->setText(QString::number(m_pHorSlider->value()));
    m_pVerSlider->setValue(look.verticalPerspective.toInt());
    m_pVerEdit->setText(QString::number(m_pVerSlider->value()));
    m_pRadiusSlider->setValue(look.radius.toInt());
    m_pRadiusEdit->setText(QString::number(m_pRadiusSlider->value()));
}

void FileSettingDialog::connectSliders()
{
    connect(m_pHorSlider, &QSlider::valueChanged, this, &FileSettingDialog::slotHorPerspectiveChanged);
    connect(m_pVerSlider, &QSlider::valueChanged, this, &FileSettingDialog::slotVerPerspectiveChanged);
    connect(m_pRadiusSlider, &QSlider::valueChanged, this, &FileSettingDialog::slotRadiusChanged);
    // QSlider sends sliderMoved while the handle is dragged, so typed values close to 0 are not
    // pulled to it. The radius has no such snap.
    connect(m_pHorSlider, &QSlider::sliderMoved, this, &FileSettingDialog::slotSliderMoved);
    connect(m_pVerSlider, &QSlider::sliderMoved, this, &FileSettingDialog::slotSliderMoved);
}

// Each change goes to the hub first, then to the store.
void FileSettingDialog::slotClickAntiClock()
{
    emit BridgeConnector::getInstance()->signalRotate(m_iSceneIndex, m_iChannelIndex, -90);
    ScenarioInfoManager::getInstance()->rotateChannel(m_iSceneIndex, m_iChannelIndex, -90);
}

void FileSettingDialog::slotClickClockWise()
{
    emit BridgeConnector::getInstance()->signalRotate(m_iSceneIndex, m_iChannelIndex, 90);
    ScenarioInfoManager::getInstance()->rotateChannel(m_iSceneIndex, m_iChannelIndex, 90);
}

void FileSettingDialog::slotMirror(bool bMirror)
{
    emit BridgeConnector::getInstance()->signalMirror(m_iSceneIndex, m_iChannelIndex, bMirror);
    ScenarioInfoManager::getInstance()->setChannelMirror(m_iSceneIndex, m_iChannelIndex, bMirror);
}

void FileSettingDialog::slotHorPerspectiveChanged(int value)
{
    // setText does not send editingFinished, so the field does not feed the value back to the
    // slider. During a drag this slot runs for each new value, and hub and store follow at once.
    m_pHorEdit->setText(QString::number(value));
    emit BridgeConnector::getInstance()->signalHorPerspectiveChanged(m_iSceneIndex, m_iChannelIndex, value);
    ScenarioInfoManager::getInstance()->setChannelLateralPerspective(m_iSceneIndex, m_iChannelIndex, value);
}

void FileSettingDialog::slotVerPerspectiveChanged(int value)
{
    m_pVerEdit->setText(QString::number(value));
    emit BridgeConnector::getInstance()->signalVerPerspectiveChanged(m_iSceneIndex, m_iChannelIndex, value);
    ScenarioInfoManager::getInstance()->setChannelVerticalPerspective(m_iSceneIndex, m_iChannelIndex, value);
}

void FileSettingDialog::slotRadiusChanged(int value)
{
    m_pRadiusEdit->setText(QString::number(value));
    emit BridgeConnector::getInstance()->signalChannelRadiusChanged(m_iSceneIndex, m_iChannelIndex, false, false,
                                                                    value);
    ScenarioInfoManager::getInstance()->setChannelRadius(m_iSceneIndex, m_iChannelIndex, value);
}

// Shared by both perspective fields. A text such as 12 goes to the slider, whose valueChanged does
// the rest; an empty text or a lone minus is replaced by the slider's present value.
void FileSettingDialog::commitPerspective(QLineEdit *edit, QSlider *slider)
{
    // Taking the focus can bring a second call for the same edit, since leaving the field commits
    // as well. The repeat sets an equal value, for which the slider sends no valueChanged.
    setFocus();
    const QString text = edit->text();
    if (!text.isEmpty() && kPerspectiveCommit.match(text).hasMatch())
        slider->setValue(text.toInt());
    else
        edit->setText(QString::number(slider->value()));
}

void FileSettingDialog::slotHorPerspectiveEditOver()
{
    commitPerspective(m_pHorEdit, m_pHorSlider);
}

void FileSettingDialog::slotVerPerspectiveEditOver()
{
    commitPerspective(m_pVerEdit, m_pVerSlider);
}

void FileSettingDialog::slotRadiusEditOver()
{
    setFocus();
    // An emptied field gets the current radius back instead of being read as 0. A number above 360
    // reaches hub and store as 360.
    if (m_pRadiusEdit->text().isEmpty())
        m_pRadiusEdit->setText(QString::number(m_pRadiusSlider->value()));
    else
        m_pRadiusSlider->setValue(m_pRadiusEdit->text().toInt());
}

void FileSettingDialog::slotSliderMoved(int value)
{
    // sender() tells which of the two perspective sliders moved, so one slot serves both; called
    // directly it finds none and does nothing.
    auto *slider = qobject_cast<QSlider *>(sender());
    // Both ends count: a value exactly at the snap distance still jumps to 0, which makes the
    // neutral position easy to hit.
    if (slider && value >= -ChannelSettingFields::kPerspectiveSnapDistance
        && value <= ChannelSettingFields::kPerspectiveSnapDistance)
        slider->setValue(0);
}

bool FileSettingDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving a field by any route commits it, before the field handles the event itself.
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_pHorEdit)
            slotHorPerspectiveEditOver();
        else if (watched == m_pVerEdit)
            slotVerPerspectiveEditOver();
        else if (watched == m_pRadiusEdit)
            slotRadiusEditOver();
        return BaseMoveDialogWithBackImage::eventFilter(watched, event);
    }
    // Returning true keeps the wheel from changing the radius, and ignore() lets the event go on
    // to the parent widget.
    if (watched == m_pRadiusSlider && event->type() == QEvent::Wheel) {
        event->ignore();
        return true;
    }
    // close() only schedules the deletion, so the filter can still return normally afterwards.
    if (watched == this && event->type() == QEvent::WindowDeactivate) {
        close();
        return true;
    }
    return BaseMoveDialogWithBackImage::eventFilter(watched, event);
}

// The stored values at close time, not what was changed.
void FileSettingDialog::closeEvent(QCloseEvent *event)
{
    trackChannelSetting(m_iSceneIndex, m_iChannelIndex);
    BaseMoveDialogWithBackImage::closeEvent(event);
}
