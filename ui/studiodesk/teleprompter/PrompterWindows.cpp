/*
 * Builds the two windows on demand and passes control between them: the editor's start signal
 * leads to startPlayer(), the player's jump signal back to showEditor(), and the close signal of
 * either unchecks the button. Both are held by QPointer, which turns null when a window deletes
 * itself, so null means that it has to be built.
 */
#include "PrompterWindows.h"

#include "studiodesk/teleprompter/ContextEditWidget.h"
#include "studiodesk/teleprompter/teleprompterPlayWidget.h"

#include <QApplication>

PrompterWindows::PrompterWindows(QObject *parent)
    : QObject(parent)
{
}

PrompterWindows::~PrompterWindows()
{
    // The windows have no parent to delete them; deleting a null pointer does nothing.
    delete m_pTeleprompterPlayer.data();
    delete m_pEditor.data();
}

ContextEditWidget *PrompterWindows::editor() const
{
    return m_pEditor;
}

teleprompterPlayWidget *PrompterWindows::player() const
{
    return m_pTeleprompterPlayer;
}

void PrompterWindows::openEditor()
{
    if (m_pTeleprompterPlayer && m_pTeleprompterPlayer->isVisible()) {
        emit checkedState(true);
        return;
    }
    // Connected only when built, so reopening a kept editor does not double its signals.
    if (!m_pEditor) {
        m_pEditor = new ContextEditWidget;
        connect(qApp, &QCoreApplication::aboutToQuit, m_pEditor, &QWidget::close);
        connect(m_pEditor, &ContextEditWidget::sig_toStartTeleprompter, this, &PrompterWindows::startPlayer);
        connect(m_pEditor, &ContextEditWidget::sig_toCloseWid, this, [this] { emit checkedState(false); });
    }
    showEditor();
    emit checkedState(true);
}

void PrompterWindows::showEditor()
{
    if (!m_pEditor)
        return;
    // show() would leave a minimised window minimised.
    if (m_pEditor->isMinimized())
        m_pEditor->showNormal();
    else
        m_pEditor->show();
    m_pEditor->raise();
    m_pEditor->activateWindow();
}

void PrompterWindows::startPlayer(const QString &filePath)
{
    // A player that still exists is reused and just gets the new script.
    if (!m_pTeleprompterPlayer) {
        m_pTeleprompterPlayer = new teleprompterPlayWidget;
        connect(qApp, &QCoreApplication::aboutToQuit, m_pTeleprompterPlayer, &QWidget::close);
        connect(m_pTeleprompterPlayer, &teleprompterPlayWidget::sig_jumpToEditorWidget, this, &PrompterWindows::showEditor);
        connect(m_pTeleprompterPlayer, &teleprompterPlayWidget::sig_closeWidget, this, [this] { emit checkedState(false); });
    }
    m_pTeleprompterPlayer->setLoadFilePath(filePath);
    m_pTeleprompterPlayer->show();
}
