/*
 * Keeps a single MyCloudDiskWindow alive behind one shared object and relays its signals. Calls
 * that set up or show the picker work on m_pickerWindow, a guarded pointer that turns null when
 * the window is deleted elsewhere, so each use checks it first. createCloudDiskWindow has to run
 * before a target or file type is set, because without a picker those calls are dropped and not
 * remembered. A change of screen replaces the window, either at once or through
 * m_bRecreateOnClose.
 */
#include "CloudDiskSington.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/channelmanager/MyCloudDiskWindow.h"

#include <QDebug>

// The instance is created on first use and is not destroyed at program exit, so the picker has to
// be taken down by a call to destroyCloudDiskWindow.
CloudDiskSington *CloudDiskSington::getInstance()
{
    static CloudDiskSington *const instance = new CloudDiskSington;
    return instance;
}

CloudDiskSington::CloudDiskSington()
{
    connect(BridgeConnector::getInstance(), &BridgeConnector::signalMainWindowScreenChanged, this,
            &CloudDiskSington::slotMainWindowScreenChanged);
}

CloudDiskSington::~CloudDiskSington()
{
    destroyCloudDiskWindow();
}

void CloudDiskSington::createCloudDiskWindow()
{
    if (m_pickerWindow)
        return;
    auto *picker = new MyCloudDiskWindow(nullptr);
    picker->setWindowTitle(tr("From Drive"));
    m_pickerWindow = picker;
    connect(picker, &MyCloudDiskWindow::signalCloudFileSelected, this, &CloudDiskSington::signalCloudFileSelected);
    connect(picker, &MyCloudDiskWindow::signalCloseButtonClicked, this,
            &CloudDiskSington::slotCloudDiskWindowCloseClicked);
    connect(picker, &MyCloudDiskWindow::signalMinButtonClicked, this, [this] { followState(false); });
    connect(picker, &MyCloudDiskWindow::signalWindowStateChanged, this, &CloudDiskSington::followState);
}

// The signal goes out before the flag is stored, so a directly connected slot that reads
// isCloudDiskTop still gets the previous value.
void CloudDiskSington::followState(bool top)
{
    emit signalCloudDiskStateChanged(top, m_pickerWindow);
    m_bCloudDiskTop = top;
}

void CloudDiskSington::destroyCloudDiskWindow()
{
    if (!m_pickerWindow)
        return;
    // The member is cleared before close(), so code that runs during the closing finds no picker
    // and cannot destroy it a second time.
    MyCloudDiskWindow *picker = m_pickerWindow;
    m_pickerWindow = nullptr;
    picker->close();
    delete picker;
}

void CloudDiskSington::setSelectFileType(int fileType)
{
    if (m_pickerWindow)
        m_pickerWindow->setSelectFileType(fileType != 0);
}

void CloudDiskSington::setTargetChannel(QString sceneId, QString channelId)
{
    if (m_pickerWindow)
        m_pickerWindow->setTargetChannel(sceneId, channelId);
}

// A picker deleted elsewhere comes back non-modal, without target or type.
void CloudDiskSington::showCloudDiskWindow(bool modal)
{
    if (!m_pickerWindow) {
        qInfo() << "cloud disk window is destroyed by something wrong";
        createCloudDiskWindow();
        // This calls itself only once, because createCloudDiskWindow has just filled the pointer.
        showCloudDiskWindow(false);
        return;
    }
    // Passing false does not clear a modality that was set earlier.
    if (modal)
        m_pickerWindow->setModal(true);
    m_pickerWindow->updateMaximizedLayout();
    m_pickerWindow->show();
    m_pickerWindow->raise();
    m_pickerWindow->activateWindow();
    emit signalCloudDiskStateChanged(true, m_pickerWindow);
}

void CloudDiskSington::hideCloudDiskWindow()
{
    if (!m_pickerWindow)
        return;
    m_pickerWindow->hide();
    emit signalCloudDiskStateChanged(false, m_pickerWindow);
}

QWidget *CloudDiskSington::cloudDiskWindow() const
{
    return m_pickerWindow;
}

MyCloudDiskWindow *CloudDiskSington::picker() const
{
    return m_pickerWindow;
}

bool CloudDiskSington::containsPointFor(QString sceneId, QString channelId, QPoint point) const
{
    return m_pickerWindow && m_pickerWindow->isVisible()
           && m_pickerWindow->containsPointFor(sceneId, channelId, point);
}

// Sends the same signal as a pick made in the window, with the target ids the picker holds at this
// moment. Without a picker there is no target, and the pick is dropped.
void CloudDiskSington::reportPick(int type, QString fileName, QString description, QString suffix, QString uniqueUrl)
{
    if (m_pickerWindow)
        emit signalCloudFileSelected(m_pickerWindow->sceneId(), m_pickerWindow->channelId(), type, fileName,
                                     description, suffix, uniqueUrl);
}

// A hidden picker is rebuilt on the new screen at once; a visible one stays
// while the user works in it and is replaced at its close button.
void CloudDiskSington::slotMainWindowScreenChanged()
{
    if (!m_pickerWindow || !m_pickerWindow->isVisible()) {
        destroyCloudDiskWindow();
        createCloudDiskWindow();
        return;
    }
    // Several screen changes while the picker is visible still lead to one replacement.
    m_bRecreateOnClose = true;
}

// Runs inside the picker's own close handling, which still needs the picker
// afterwards: it is deleted later.
void CloudDiskSington::slotCloudDiskWindowCloseClicked()
{
    if (!m_bRecreateOnClose)
        return;
    m_bRecreateOnClose = false;
    // The member has to be null before createCloudDiskWindow runs, which returns at once while a
    // picker is set.
    MyCloudDiskWindow *old = m_pickerWindow;
    m_pickerWindow = nullptr;
    old->close();
    old->deleteLater();
    createCloudDiskWindow();
}
