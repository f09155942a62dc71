#include "OnboardKeyboard.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDebug>
#include <QProcess>
#include <QStandardPaths>

namespace {

const char Service[] = "org.onboard.Onboard";
const char Path[] = "/org/onboard/Onboard/Keyboard";
const char Interface[] = "org.onboard.Onboard.Keyboard";
const char Program[] = "onboard";
constexpr int ReplyTimeoutMs = 250;

bool serviceRunning()
{
    QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    return bus && bus->isServiceRegistered(QString::fromLatin1(Service)).value();
}

void call(const char *method)
{
    // Fire and forget: the keyboard never holds up the window.
    QDBusConnection::sessionBus().asyncCall(
        QDBusMessage::createMethodCall(Service, Path, Interface, QString::fromLatin1(method)), ReplyTimeoutMs);
}

}

namespace OnboardKeyboard {

bool isTabTipVisible()
{
    if (!serviceRunning())
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(Service, Path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << QString::fromLatin1(Interface) << QStringLiteral("Visible");
    const QDBusMessage reply = QDBusConnection::sessionBus().call(get, QDBus::Block, ReplyTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    const QVariant value = reply.arguments().first().value<QDBusVariant>().variant();
    return value.type() == QVariant::Bool && value.toBool();
}

void showTabTip()
{
    if (serviceRunning())
        call("Show");
    else
        launchTabTip();
}

void toggleTabtip()
{
    qDebug() << "toggle";
    if (serviceRunning())
        call("ToggleVisible");
    else
        launchTabTip();
}

void launchTabTip()
{
    if (serviceRunning())
        return;
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(Program));
    if (program.isEmpty()) {
        qInfo() << "No on-screen keyboard: \"onboard\" is neither running nor installed";
        return;
    }
    if (!QProcess::startDetached(program, {}))
        qInfo() << "The on-screen keyboard" << program << "could not be started";
}

void closeTabTip()
{
    if (serviceRunning())
        call("Hide");
}

}
