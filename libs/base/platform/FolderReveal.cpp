#include "FolderReveal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

constexpr int kCallTimeoutMs = 3000;

// A plain method call, not QDBusInterface: that one introspects the service
// first with the default 25 s timeout.
bool askFileManager(const QString &fileUri)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QStringLiteral("org.freedesktop.FileManager1"),
                                                       QStringLiteral("ShowItems"));
    call << QStringList{fileUri} << QString();
    const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    qWarning("FolderReveal: ShowItems failed: %s", qPrintable(reply.errorMessage()));
    return false;
}

} // namespace

bool FolderReveal::showInFolder(const QString &filePath)
{
    const QFileInfo info(filePath);
    if (filePath.isEmpty() || !info.exists()) {
        qWarning("FolderReveal: %s does not exist", qPrintable(filePath));
        return false;
    }
    if (askFileManager(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded)))
        return true;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absolutePath()));
}
