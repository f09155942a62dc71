/*
 * Builds a fixed-size dialog whose two checkable buttons switch a stack between a property page
 * and a beauty page, both made for the same scene and channel index. The constructor lays out the
 * widgets and then makes the dialog its own event filter, so that losing activation can close it.
 * Closing by the button or by lost activation ends in closeEvent, which reports the channel's
 * settings before the base class handles the event. A flag fed by the property page's signal holds
 * back the close on lost activation.
 */
#include "CameraSettingDialog.h"

#include "studiodesk/cameraset/BeautySettingWidget.h"
#include "studiodesk/channelmanager/dialogparts/ChannelSettingUsage.h"
#include "studiodesk/channelmanager/dialogparts/OlderDialogTitle.h"
#include "studiodesk/channelmanager/PropertySettingWidget.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The values are the indexes the stack gives its pages, so they must match the order of the
// addWidget calls in initUI.
enum DialogPage {
    PropertyPage = 0,
    BeautyPage = 1,
};

} // namespace

CameraSettingDialog::CameraSettingDialog(int sceneIndex, int channelIndex, bool bDialogWindow, QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/resources/channels/setting_mask.png"), 20, true, bDialogWindow,
                                  parent)
    , m_iSceneIndex(sceneIndex)
    , m_iChannelIndex(channelIndex)
{
    setFixedSize(296, 756);
    // Qt deletes the dialog once a close is accepted, so it has to be created with new, and its
    // pointer is dead after that.
    setAttribute(Qt::WA_DeleteOnClose);
    initUI();
    installEventFilter(this);
}

CameraSettingDialog::~CameraSettingDialog() = default;

void CameraSettingDialog::initUI()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 16, 6, 36);
    layout->setSpacing(0);
    QPushButton *close = nullptr;
    // The row builder hands its close button back through the last argument, which the connect
    // below needs.
    layout->addLayout(olderDialogTitleRow(this, tr("Channel Settings"), QStringLiteral("#454A6C"),
                                          QMargins(16, 0, 10, 0), 10, close));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 24, 16, 5);
    buttons->setSpacing(14);
    m_pPropertyBtn = pageButton(tr("Properties"));
    m_pPropertyBtn->setObjectName(QStringLiteral("propertiesButton"));
    m_pBeautifyBtn = pageButton(tr("Beautify"));
    m_pBeautifyBtn->setObjectName(QStringLiteral("beautifyButton"));
    auto *group = new QButtonGroup(this);
    // Checking one button unchecks the other, and a click on the checked one leaves it checked, so
    // the highlight stays on one page.
    group->setExclusive(true);
    group->addButton(m_pPropertyBtn);
    group->addButton(m_pBeautifyBtn);
    // setChecked does not emit clicked, so this only sets the highlight; the page itself is chosen
    // at the end of initUI.
    m_pPropertyBtn->setChecked(true);
    buttons->addWidget(m_pPropertyBtn);
    buttons->addWidget(m_pBeautifyBtn);
    layout->addLayout(buttons);
    connect(m_pPropertyBtn, &QPushButton::clicked, this, &CameraSettingDialog::slotShowPropertyWidget);
    connect(m_pBeautifyBtn, &QPushButton::clicked, this, &CameraSettingDialog::slotShowBeautifyWidget);

    m_pStackedWidget = new QStackedWidget(this);
    m_pStackedWidget->setObjectName(QStringLiteral("cameraSettingPages"));
    m_pPropertyWidget = new PropertySettingWidget(m_iSceneIndex, m_iChannelIndex);
    m_pPropertyWidget->setObjectName(QStringLiteral("propertyPage"));
    connect(m_pPropertyWidget, &PropertySettingWidget::signalFocusOnFileDialog, this,
            &CameraSettingDialog::slotFocusOnFileDialog);
    // The stack takes ownership of each page as it is added. This one comes first and so gets
    // index 0, PropertyPage.
    m_pStackedWidget->addWidget(m_pPropertyWidget);
    m_pBeautyWidget = new BeautySettingWidget(m_iSceneIndex, m_iChannelIndex);
    m_pBeautyWidget->setObjectName(QStringLiteral("beautyPage"));
    m_pStackedWidget->addWidget(m_pBeautyWidget);
    layout->addWidget(m_pStackedWidget, 1);
    slotShowPropertyWidget();
}

QPushButton *CameraSettingDialog::pageButton(const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setFlat(true);
    button->setCheckable(true);
    button->setFixedSize(119, 32);
    button->setStyleSheet(QStringLiteral("QPushButton{border:none; border-radius:10px; font-size:14px;"
                                         " font-weight:bold; background:#FFFFFF; color:#454A6C;}"
                                         " QPushButton:checked{background:#4257FF; color:#FFFFFF;}"));
    return button;
}

void CameraSettingDialog::slotShowPropertyWidget()
{
    if (m_pStackedWidget->currentIndex() != PropertyPage)
        m_pStackedWidget->setCurrentIndex(PropertyPage);
}

void CameraSettingDialog::slotShowBeautifyWidget()
{
    if (m_pStackedWidget->currentIndex() != BeautyPage)
        m_pStackedWidget->setCurrentIndex(BeautyPage);
}

// True while the properties page's file dialog has the focus.
void CameraSettingDialog::slotFocusOnFileDialog(bool bFocusOnFileDialog) { m_bFocusOnFileDialog = bFocusOnFileDialog; }

bool CameraSettingDialog::eventFilter(QObject *watched, QEvent *event)
{
    // A file dialog opened from the property page also takes the activation away; without the
    // flag, choosing a file would close this dialog underneath it.
    if (watched == this && event->type() == QEvent::WindowDeactivate && !m_bFocusOnFileDialog) {
        close();
        // True keeps the event from the dialog's own handlers. Returning after close is fine
        // because delete-on-close defers the deletion to the event loop.
        return true;
    }
    return BaseMoveDialogWithBackImage::eventFilter(watched, event);
}

void CameraSettingDialog::closeEvent(QCloseEvent *event)
{
    trackChannelSetting(m_iSceneIndex, m_iChannelIndex);
    BaseMoveDialogWithBackImage::closeEvent(event);
}
