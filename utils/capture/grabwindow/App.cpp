#include "App.h"

#include "SimpleCapture.h"

#include <QDebug>

App::App(quint64 window, const QRect &monitorArea, int frameInterval)
    : m_targetWindow(window)
    , m_targetMonitor(monitorArea)
    , m_frameInterval(frameInterval)
{
}

App::~App()
{
    stopCapture();
}

void App::changeOutput(int width, int height, const QRect &captureArea)
{
    emit ChangeOutput(width, height, captureArea);
}

void App::setFilterWindows(const std::vector<quint64> &windows)
{
    m_filterWindows = windows;
    if (m_session)
        m_session->setFilterWindows(windows);
}

bool App::slotStartCapture()
{
    m_session.reset();
    auto session = std::make_unique<SimpleCapture>(m_targetWindow, m_targetMonitor, m_frameInterval);
    if (!session->isOpen()) {
        qInfo() << "App: no capture session for window" << m_targetWindow << "monitor" << m_targetMonitor;
        return false;
    }
    m_session = std::move(session);
    m_session->setFilterWindows(m_filterWindows);
    connect(m_session.get(), &SimpleCapture::setImage, this, &App::SetImage);
    connect(m_session.get(), &SimpleCapture::started, this, &App::started, Qt::DirectConnection);
    connect(this, &App::ChangeOutput, m_session.get(), &SimpleCapture::changeOutput);
    m_session->startCapture();
    return true;
}

void App::stopCapture()
{
    if (!m_session)
        return;
    disconnect(m_session.get(), &SimpleCapture::setImage, this, &App::SetImage);
    m_session->close();
}
