#include "TouchScreenMap.h"

#include "TouchScreenMapAccess.h"
#include "XTouchScreenMapAccess.h"

#include <QDebug>
#include <QSettings>
#include <QVector>

namespace {

const char RememberedGroup[] = "TouchScreenMap";

QStringList tokens(QString path)
{
    return path.replace(QLatin1Char('#'), QLatin1Char('&')).split(QLatin1Char('&'));
}

// The matrix that makes the whole touch surface cover one output of the screen.
QVector<float> coveringMatrix(const QRect &output, const QSize &screen)
{
    const float width = float(screen.width());
    const float height = float(screen.height());
    return {float(output.width()) / width, 0, float(output.x()) / width,
            0, float(output.height()) / height, float(output.y()) / height,
            0, 0, 1};
}

bool assign(TouchScreenMapAccess &access, int device, const QRect &output)
{
    const QSize screen = access.screenSize();
    if (screen.isEmpty())
        return false;
    return access.setCoordinateMatrix(device, coveringMatrix(output, screen));
}

const char *outcome(bool done)
{
    return done ? "success" : "failed";
}

}

QMap<QString, QString> TouchScreenMap::rememberedMap()
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ocuvi"), QStringLiteral("touch"));
    settings.beginGroup(QLatin1String(RememberedGroup));
    QMap<QString, QString> remembered;
    for (const QString &key : settings.childKeys())
        remembered.insert(key, settings.value(key).toString());
    return remembered;
}

void TouchScreenMap::restoreTouchScreenMap()
{
    XTouchScreenMapAccess access;
    restore(access, rememberedMap());
}

void TouchScreenMap::restore(TouchScreenMapAccess &access, QMap<QString, QString> remembered)
{
    if (remembered.isEmpty()) {
        qInfo() << "no touch screen mapped";
        return;
    }
    qInfo() << "touch screen map info:" << remembered;
    const QMap<QString, int> digitizers = access.touchScreens();
    if (digitizers.isEmpty()) {
        qInfo() << "no digitizer found";
        return;
    }
    qInfo() << "current digitizer list:" << digitizers;
    QMap<QString, QRect> monitors = access.outputs();
    if (monitors.isEmpty()) {
        qInfo() << "no monitor found";
        return;
    }
    qInfo() << "current monitor list:" << monitors;
    QStringList unmatched = digitizers.keys();
    for (auto it = digitizers.cbegin(); it != digitizers.cend(); ++it) {
        const QString &path = it.key();
        if (!remembered.contains(path)) {
            qInfo() << "unregister digitizer path:" << path;
            continue;
        }
        const QString monitor = remembered.value(path);
        if (!monitors.contains(monitor)) {
            qInfo() << "register monitor not found, monitor path:" << monitor;
            continue;
        }
        const bool done = assign(access, it.value(), monitors.value(monitor));
        unmatched.removeAll(path);
        remembered.remove(path);
        monitors.remove(monitor);
        qInfo() << "mapped device:" << path << "to monitor:" << monitor << outcome(done);
    }
    if (remembered.isEmpty()) {
        qInfo() << "all register entry processed!";
        return;
    }
    if (remembered.size() > 1) {
        qInfo() << "too register entry unprocessed!";
        return;
    }
    const QString best = bestMatch(remembered.firstKey(), unmatched);
    if (best.isEmpty()) {
        qInfo() << "no path liked register path";
        return;
    }
    const QString monitor = remembered.first();
    if (!monitors.contains(monitor)) {
        qInfo() << "register monitor not found, monitor path:" << monitor;
        return;
    }
    const bool done = assign(access, digitizers.value(best), monitors.value(monitor));
    qInfo() << "mapped unregister device:" << best << "to monitor:" << monitor << outcome(done);
}

int TouchScreenMap::similarity(const QString &path, const QString &candidate)
{
    const QStringList a = tokens(path);
    const QStringList b = tokens(candidate);
    if (a.size() != b.size())
        return 0;
    const bool guarded = a.contains(QStringLiteral("VID_")) || a.contains(QStringLiteral("PID_"));
    int equal = 0;
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i) == b.at(i))
            ++equal;
        else if (guarded)
            return 0;
    }
    return equal;
}

QString TouchScreenMap::bestMatch(const QString &path, const QStringList &candidates)
{
    QString best;
    int highest = 0;
    for (const QString &candidate : candidates) {
        const int score = similarity(path, candidate);
        if (score > highest) {
            highest = score;
            best = candidate;
        }
    }
    return best;
}
