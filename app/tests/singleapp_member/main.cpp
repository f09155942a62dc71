// A member of a single-instance group for the tests: joins the group of the
// application name it is given, prints what it became and what reaches it,
// optionally sends one message, and leaves cleanly on SIGTERM or when its
// standard input closes.

#include "singleapplication/SingleApplication.h"
#include "ocuviApplication.h"

#include <QByteArray>
#include <QSocketNotifier>
#include <QString>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

struct Options
{
    QString name;
    int flags = -1;          // -1: the studio's application object
    bool exclusive = false;  // secondaries not allowed
    bool send = false;
    QByteArray message;
    int timeout = 5000;
};

// Carries a SIGTERM from the signal handler into the event loop; both ends are -1 until
// watchForQuit makes the pipe.
int quitPipe[2] = {-1, -1};

void onTerminate(int)
{
    const char byte = 1;
    // write may be called in a signal handler, while quitting a Qt application may not. The byte
    // wakes the notifier on the other end, and that one quits.
    const ssize_t written = ::write(quitPipe[1], &byte, 1);
    (void)written;
}

void say(const QString &line)
{
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    // Output to a pipe is buffered in blocks, so without the flush a reader would wait for lines
    // already printed.
    std::fflush(stdout);
}

QString hex(const QByteArray &bytes)
{
    // Hex keeps a message with line breaks or zero bytes on one output line.
    return QString::fromLatin1(bytes.toHex());
}

Options parseOptions(int argc, char **argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        // An option that needs a value but comes last is ignored, like an unknown one, so its
        // default stays.
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(arg, "--name") && hasValue)
            options.name = QString::fromUtf8(argv[++i]);
        else if (!std::strcmp(arg, "--flags") && hasValue)
            options.flags = std::atoi(argv[++i]);
        else if (!std::strcmp(arg, "--exclusive"))
            options.exclusive = true;
        else if (!std::strcmp(arg, "--send-hex") && hasValue) {
            options.send = true;
            options.message = QByteArray::fromHex(argv[++i]);
        } else if (!std::strcmp(arg, "--timeout") && hasValue)
            options.timeout = std::atoi(argv[++i]);
    }
    return options;
}

// argc is passed on by reference because QApplication keeps the reference; it has to be main's own
// variable.
std::unique_ptr<SingleApplication> joinGroup(int &argc, char **argv, const Options &options)
{
    // Without --flags the studio's application object is made, and --exclusive and --timeout have
    // no effect.
    if (options.flags < 0)
        return std::make_unique<ocuviApplication>(argc, argv);
    // The number is taken as the flag bits themselves: 9 means ScopeUser (1) with OmitVersion (8).
    return std::make_unique<SingleApplication>(argc, argv, !options.exclusive,
                                               SingleApplication::SingleInstanceFlags(options.flags),
                                               options.timeout);
}

void watchForQuit(SingleApplication *app)
{
    if (::pipe(quitPipe) == 0) {
        // Installed only once the pipe exists, so the handler has a descriptor to write to.
        std::signal(SIGTERM, onTerminate);
        auto *terminate = new QSocketNotifier(quitPipe[0], QSocketNotifier::Read, app);
        QObject::connect(terminate, &QSocketNotifier::activated, app, &QCoreApplication::quit);
    }
    auto *input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, app);
    QObject::connect(input, &QSocketNotifier::activated, app, [app, input] {
        char buffer[256];
        // 0 means the input was closed and a negative result an error; both quit. Other input is
        // read and dropped.
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            // A closed input stays readable, so the notifier would go on firing until the loop
            // ends.
            input->setEnabled(false);
            app->quit();
        }
    });
}

} // namespace

int main(int argc, char **argv)
{
    const Options options = parseOptions(argc, argv);
    // Set before construction: the group is derived from the application name.
    QCoreApplication::setApplicationName(options.name);
    std::unique_ptr<SingleApplication> app = joinGroup(argc, argv, options);
    // Null for a plain SingleApplication, which has no anotherInstanceRunning; the first line then
    // prints false for it.
    auto *studio = qobject_cast<ocuviApplication *>(app.get());

    say(QStringLiteral("member role=%1 instanceId=%2 primaryProcessId=%3 pid=%4 anotherInstanceRunning=%5 "
                       "primaryUserName=%6")
            .arg(app->isPrimaryInstance() ? "primary" : "secondary")
            .arg(app->instanceId())
            .arg(app->primaryProcessId())
            .arg(QCoreApplication::applicationPid())
            .arg(studio && studio->anotherInstanceRunning() ? "true" : "false")
            .arg(app->primaryUserName()));

    QObject::connect(app.get(), &SingleApplication::instanceStarted, [] { say(QStringLiteral("instanceStarted")); });
    QObject::connect(app.get(), &SingleApplication::receivedMessage, [](quint32 instanceId, const QByteArray &message) {
        say(QStringLiteral("receivedMessage hex=%1 instanceId=%2").arg(hex(message)).arg(instanceId));
    });
    if (studio)
        QObject::connect(studio, &ocuviApplication::messageReceived, [](const QString &message) {
            say(QStringLiteral("messageReceived hex=%1").arg(hex(message.toUtf8())));
        });

    if (options.send)
        say(QStringLiteral("sent=%1").arg(app->sendToPrimary(options.message, options.timeout) ? "true" : "false"));

    // Comes after the sending, so a SIGTERM during that still ends the process at once by its
    // default action.
    watchForQuit(app.get());
    const int code = app->exec();
    // Asked once more after the event loop, while the application object still exists.
    if (studio)
        say(QStringLiteral("afterQuit anotherInstanceRunning=%1").arg(studio->anotherInstanceRunning() ? "true" : "false"));
    return code;
}
