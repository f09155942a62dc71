/*
 * Asks the session's file manager over D-Bus to show a file, and hands its folder to PageOpener
 * when that fails. The answer is called directly when the file is missing or the D-Bus call
 * succeeded; otherwise it is moved on to PageOpener.
 */
#include "FolderReveal.h"

#include "PageOpener.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QUrl>

namespace {

// The D-Bus call blocks the calling thread, so this bounds how long it can stand still.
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
    // The second argument is the startup id, left empty here.
    call << QStringList{fileUri} << QString();
    const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
    // A timeout arrives as an error message too, and so leads to the fallback.
    if (reply.type() == QDBusMessage::ReplyMessage)
        return true;
    qWarning("FolderReveal: ShowItems failed: %s", qPrintable(reply.errorMessage()));
    return false;
}

} // namespace

void FolderReveal::showInFolder(const QString &filePath, QObject *context, Answer answer)
{
    const QFileInfo info(filePath);
    if (filePath.isEmpty() || !info.exists()) {
        qWarning("FolderReveal: %s does not exist", qPrintable(filePath));
        answer(false);
        return;
    }
    if (askFileManager(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded))) {
        answer(true);
        return;
    }
    // A folder is opened itself; for a file it is the folder that holds it.
    PageOpener::open(QUrl::fromLocalFile(info.isDir() ? info.absoluteFilePath() : info.absolutePath()), context,
                     std::move(answer));
}
