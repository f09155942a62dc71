/*
 * Keeps the size and frame rate of the recording output. A picker choice goes out as picked; the
 * owner answers with change(), which applies it at once or, when busy, stores it for
 * applyPending(). Applying hands the size to the scene area first and then to the recorder.
 */
#include "RecordOutputSize.h"

#include "studiodesk/recordmanager/recordVideoManager.h"
#include "studiodesk/sceneshow/CSceneShowWidget.h"
#include "studiodesk/toolbar/NewResolutionSelectWidget.h"

#include <QDebug>
#include <QSize>

RecordOutputSize::RecordOutputSize(QWidget *page, CSceneShowWidget *sceneArea)
    : m_page(page)
    , m_sceneArea(sceneArea)
{
}

void RecordOutputSize::togglePicker(const QPoint &pos)
{
    if (!m_pResolutionPicker) {
        m_pResolutionPicker = new NewResolutionSelectWidget(m_page);
        connect(m_pResolutionPicker, &NewResolutionSelectWidget::sig_resolutionChanged, this, &RecordOutputSize::picked);
    }
    if (m_pResolutionPicker->isVisible()) {
        m_pResolutionPicker->close();
        return;
    }
    // The settings dialog may have changed the choice since it last opened.
    m_pResolutionPicker->setCurrentItem(NewResolutionSelectWidget::storedChoice());
    m_pResolutionPicker->setButtonArea(pos);
    m_pResolutionPicker->show();
    // Centred on a point 58 pixels right of pos, with its bottom edge at pos. A picker 200 wide
    // and 300 high with pos (400, 900) lands at (358, 600). Moved after show(), so width() and
    // height() are those of the shown picker.
    m_pResolutionPicker->move(pos.x() + 58 - m_pResolutionPicker->width() / 2, pos.y() - m_pResolutionPicker->height());
    m_pResolutionPicker->raise();
}

void RecordOutputSize::closePicker()
{
    if (m_pResolutionPicker)
        m_pResolutionPicker->close();
}

void RecordOutputSize::change(const RecordingFormat &format, bool busy)
{
    if (busy) {
        m_bResolutionPending = true;
        m_pendingFormat = format;
        return;
    }
    apply(format);
}

void RecordOutputSize::apply(const RecordingFormat &format)
{
    const QSize size = format.size();
    qInfo() << "AAAAA---applyResolutionAndFps:" << size.width() << size.height() << format.fps();
    if (m_sceneArea)
        m_sceneArea->setResolutionAndFps(size.width(), size.height(), format.fps());
    recordVideoManager::getInstance()->updateResolution(size.width(), size.height());
}

void RecordOutputSize::applyPending()
{
    if (!m_bResolutionPending)
        return;
    m_bResolutionPending = false;
    apply(m_pendingFormat);
}
