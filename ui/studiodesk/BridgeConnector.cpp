/*
 * Builds the hub and feeds it the events it announces by itself. The first getInstance call
 * registers the carried types, moves the hub to the application's thread, forwards screen changes
 * and installs the hub as an event filter on the application, where mouse presses become a signal.
 * The other methods are small lookups for focus and reporting names.
 */
#include "BridgeConnector.h"

#include "studiodesk/storyboard/CurrentSceneStoryboardMetaTypes.h"

#include <QApplication>
#include <QDebug>
#include <QLineEdit>
#include <QMouseEvent>
#include <QThread>

#include <mutex>

namespace {

// Created once and never deleted: parts of the studio may still emit while
// the process winds down.
BridgeConnector *g_hub = nullptr;
// Several threads may ask first; call_once lets one of them build the hub and holds the others
// until it is ready.
std::once_flag g_hubOnce;

// Qt has to know these types before a queued connection can carry them.
void registerCarriedTypes()
{
    qRegisterMetaType<mic_state>();
    registerCurrentSceneStoryboardMetaTypes();
}

} // namespace

BridgeConnector *BridgeConnector::getInstance()
{
    std::call_once(g_hubOnce, [] { g_hub = new BridgeConnector; });
    return g_hub;
}

BridgeConnector::BridgeConnector()
{
    registerCarriedTypes();
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        // The hub is built once, so this is not tried again: it stays without screen signals and
        // filter. The application object has to exist before the first getInstance call.
        qWarning() << "BridgeConnector created before the application object: mouse presses are not announced";
        return;
    }
    // Receivers run on the main thread whoever asked first; an application
    // filter is only accepted from the application's own thread.
    moveToThread(app->thread());
    // Monitors attached or removed close the share windows that list them.
    if (auto *gui = qobject_cast<QGuiApplication *>(app)) {
        connect(gui, &QGuiApplication::screenAdded, this, &BridgeConnector::signalAddScreen);
        connect(gui, &QGuiApplication::screenRemoved, this, &BridgeConnector::signalRemoveScreen);
    }
    if (QThread::currentThread() == app->thread()) {
        app->installEventFilter(this);
        return;
    }
    // Runs when the application's event loop gets to it, so presses before that are not announced.
    QMetaObject::invokeMethod(app, [this, app] { app->installEventFilter(this); }, Qt::QueuedConnection);
}

bool BridgeConnector::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // One click can be announced more than once, as Qt may send the press to the window and
        // then to widgets in it.
        if (const auto *mouse = dynamic_cast<QMouseEvent *>(event))
            emit signalAppMousePressed(mouse->globalPos());
    }
    return QObject::eventFilter(watched, event);
}

bool BridgeConnector::isFocusInLineEdit() const
{
    return qobject_cast<QLineEdit *>(QApplication::focusWidget()) != nullptr;
}

QString BridgeConnector::getChannelTypeName(int channelType) const
{
    return channelType == 0 ? QStringLiteral("Background") : QStringLiteral("Common");
}

QString BridgeConnector::getSourceTypeName(int fileType) const
{
    // Several numbers share a name: 1 and 8 both give PPT. A number outside 1 to 16 gives an empty
    // text.
    switch (fileType) {
    case 1:
    case 8:
        return QStringLiteral("PPT");
    case 2:
    case 9:
        return QStringLiteral("Word");
    case 3:
    case 10:
        return QStringLiteral("Epub");
    case 4:
    case 11:
        return QStringLiteral("PDF");
    case 5:
    case 12:
        return QStringLiteral("Image");
    case 6:
    case 13:
        return QStringLiteral("Audio");
    case 7:
    case 14:
        return QStringLiteral("Video");
    case 15:
    case 16:
        return QStringLiteral("AnimationPic");
    default:
        return QString();
    }
}
