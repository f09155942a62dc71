/*
 * Runs a child program and talks to it over its standard input and output, one line per command
 * and one line back. The window calls build a command, pass it to command() and turn the reply
 * into a bool or a window id. Replies are matched to commands by order alone, so each must be read
 * before the next command goes out. start() comes first: without a running process command()
 * returns an empty string, which callers report as false or 0.
 */
#include "XWindowHelper.h"

#include "ProgramRunner.h"

#include <QUrl>

namespace {

// Limits each single wait, not a whole exchange: readLine() begins a new wait after every piece of
// data.
const int kAnswerTimeoutMs = 30000;

// Keeps a title one word of the space-separated command: "My title" becomes "My%20title".
QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

XWindowHelper::XWindowHelper() = default;

XWindowHelper::~XWindowHelper()
{
    quit();
}

bool XWindowHelper::start()
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(ProgramRunner::testProgram(QStringLiteral("xwindowhelper")), QStringList());
    // The greeting is consumed here, or the first command would take it for its answer.
    return m_process.waitForStarted(kAnswerTimeoutMs) && readLine() == QLatin1String("ready");
}

QString XWindowHelper::readLine()
{
    while (!m_process.canReadLine()) {
        // Data may arrive without a full line, hence the loop. An exit or a timeout gives a null
        // string.
        if (m_process.state() != QProcess::Running || !m_process.waitForReadyRead(kAnswerTimeoutMs))
            return QString();
    }
    return QString::fromUtf8(m_process.readLine()).trimmed();
}

QString XWindowHelper::command(const QString &line)
{
    if (m_process.state() != QProcess::Running)
        return QString();
    m_process.write(line.toUtf8() + '\n');
    return readLine();
}

quint64 XWindowHelper::open(const QString &name, const Window &window)
{
    // The name goes out unencoded, so it must hold no space. A default window gives "size=320x240
    // pos=0,0 fill=#ff0000".
    QStringList words{QStringLiteral("open"), name,
                      QStringLiteral("size=%1x%2").arg(window.size.width()).arg(window.size.height()),
                      QStringLiteral("pos=%1,%2").arg(window.pos.x()).arg(window.pos.y()),
                      QStringLiteral("fill=") + window.fill.name()};
    if (window.lowerFill.isValid())
        words << QStringLiteral("lower=") + window.lowerFill.name();
    if (!window.type.isEmpty())
        words << QStringLiteral("type=") + window.type;
    if (!window.states.isEmpty())
        words << QStringLiteral("state=") + window.states.join(QLatin1Char(','));
    if (window.inputHint >= 0)
        words << QStringLiteral("input=%1").arg(window.inputHint);
    if (window.desktop >= 0)
        words << QStringLiteral("desktop=%1").arg(window.desktop);
    // Three cases: 0 sends "pid=none", 4242 sends "pid=4242", and a negative value sends nothing.
    if (window.pid == 0)
        words << QStringLiteral("pid=none");
    else if (window.pid > 0)
        words << QStringLiteral("pid=%1").arg(window.pid);
    if (!window.mapped)
        words << QStringLiteral("map=0");
    if (!window.machine.isEmpty())
        words << QStringLiteral("machine=") + window.machine;
    if (window.overrideRedirect)
        words << QStringLiteral("override=1");
    if (window.takeFocus)
        words << QStringLiteral("takefocus=1");
    if (window.iconic)
        words << QStringLiteral("iconic=1");
    words << QStringLiteral("title=") + encoded(window.title);
    const QStringList answer = command(words.join(QLatin1Char(' '))).split(QLatin1Char(' '));
    // An empty reply splits into one empty word, so a failed exchange also ends here.
    if (answer.size() != 3 || answer.first() != QLatin1String("window"))
        return 0;
    return answer.last().toULongLong();
}

bool XWindowHelper::retitle(const QString &name, const QString &title)
{
    // Both arguments are filled in at one pass, so the percent signs of the encoded title are not
    // taken for place markers.
    return command(QStringLiteral("title %1 %2").arg(name, encoded(title))) == QLatin1String("ok");
}

bool XWindowHelper::map(const QString &name)
{
    return command(QStringLiteral("map ") + name) == QLatin1String("ok");
}

bool XWindowHelper::unmap(const QString &name)
{
    return command(QStringLiteral("unmap ") + name) == QLatin1String("ok");
}

bool XWindowHelper::hide(const QString &name)
{
    return command(QStringLiteral("hide ") + name) == QLatin1String("ok");
}

bool XWindowHelper::iconify(const QString &name)
{
    return command(QStringLiteral("iconify ") + name) == QLatin1String("ok");
}

bool XWindowHelper::close(const QString &name)
{
    return command(QStringLiteral("close ") + name) == QLatin1String("ok");
}

bool XWindowHelper::resize(const QString &name, const QSize &size)
{
    return command(QStringLiteral("resize %1 %2x%3").arg(name).arg(size.width()).arg(size.height()))
        == QLatin1String("ok");
}

bool XWindowHelper::actAsWindowManager(bool on)
{
    return command(on ? QStringLiteral("wm on") : QStringLiteral("wm off")) == QLatin1String("ok");
}

bool XWindowHelper::actAsSystemTray(bool on)
{
    return command(on ? QStringLiteral("tray on") : QStringLiteral("tray off")) == QLatin1String("ok");
}

quint64 XWindowHelper::lastActivated()
{
    // The id is the reply's second word; a failed exchange has none and also reads as 0.
    return command(QStringLiteral("activated")).section(QLatin1Char(' '), 1).toULongLong();
}

quint64 XWindowHelper::inputFocus()
{
    return command(QStringLiteral("focus")).section(QLatin1Char(' '), 1).toULongLong();
}

void XWindowHelper::quit()
{
    // Lets the destructor follow an explicit quit().
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.write("quit\n");
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(kAnswerTimeoutMs)) {
        m_process.kill();
        // Waits again after the kill so that the process has ended before m_process is destroyed.
        m_process.waitForFinished(kAnswerTimeoutMs);
    }
}
