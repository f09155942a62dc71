/*
 * Sets up the process around the application object and keeps the start address. The constructor
 * joins the instance group and connects its messages, which onReceivedMessage turns into text and
 * emits as messageReceived. Addresses set locally and those received pass through the same logging
 * function.
 */
#include "ocuviApplication.h"

#include "capture/AddressText.h"
#include "platform/FreedMemoryReturn.h"
#include "platform/LargeAllocationPolicy.h"
#include "platform/TranslucentWindowShape.h"

#include <QDebug>
#include <QGuiApplication>

namespace {

const char *const SchemePrefix = "ocuvi://";
const int InstanceTimeoutMs = 1000;

} // namespace

void ocuviApplication::prepareProcess()
{
    LargeAllocationPolicy::install();
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    // PassThrough keeps a fractional scale factor: 1.5 stays 1.5 instead of being rounded to a
    // whole number. Like the attributes around it, this must be set before the application object
    // exists.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // The browser engine shares OpenGL contexts with the widgets.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void ocuviApplication::tendProcess(QCoreApplication *application)
{
    new FreedMemoryReturn(application);
    TranslucentWindowShape::install(application);
}

// The true allows a secondary instance, so a later start can still send its address to the primary
// before it ends.
ocuviApplication::ocuviApplication(int &argc, char **argv)
    : SingleApplication(argc, argv, true, ScopeUser | OmitVersion | OmitFilePath, InstanceTimeoutMs)
{
    m_schemePrefix = QString::fromLatin1(SchemePrefix);
    connect(this, &SingleApplication::receivedMessage, this, &ocuviApplication::onReceivedMessage);
    // Connected to aboutToQuit, so the instance resources are given up when the event loop ends,
    // before this object is destroyed.
    connect(this, &QCoreApplication::aboutToQuit, this, &SingleApplication::releaseInstanceResources);
    tendProcess(this);
}

void ocuviApplication::setStartUrl(const QString &url)
{
    m_startUrl = url;
    logSchemeAddress(url);
}

QString ocuviApplication::startUrl() const
{
    return m_startUrl;
}

QString ocuviApplication::schemePrefix() const
{
    return m_schemePrefix;
}

bool ocuviApplication::anotherInstanceRunning() const
{
    return !isPrimaryInstance();
}

void ocuviApplication::onReceivedMessage(quint32 instanceId, const QByteArray &message)
{
    // The text ends at the first zero byte, or at the message's full size when there is none: the
    // bytes "ab", 0, "cd" give "ab".
    Q_UNUSED(instanceId)
    const int end = message.indexOf('\0');
    const QString text = QString::fromUtf8(message.constData(), end < 0 ? message.size() : end);
    logSchemeAddress(text);
    emit messageReceived(text);
}

// Any part of the address after its host may carry a sign-in token.
void ocuviApplication::logSchemeAddress(const QString &text) const
{
    // Text without the scheme prefix is not logged here, though onReceivedMessage still emits it.
    if (!text.startsWith(m_schemePrefix, Qt::CaseSensitive))
        return;
    qInfo() << "check baggage: " << loggableWholeAddress(text);
}
