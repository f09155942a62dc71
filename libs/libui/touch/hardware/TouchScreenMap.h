#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class TouchScreenMapAccess;

// Applies the remembered touch-screen-to-monitor assignments again: each
// present touch screen remembered with a connected output is made to cover
// that output, and a single remembered entry left over goes to the present
// touch screen whose path is most like its own. The remembered entries are
// the group "TouchScreenMap" of the touch settings file (device path ->
// output name); nothing here writes them. GUI thread.
class TouchScreenMap
{
public:
    // With the X server's touch screens and outputs.
    static void restoreTouchScreenMap();
    static void restore(TouchScreenMapAccess &access, QMap<QString, QString> remembered);
    static QMap<QString, QString> rememberedMap();

    // The first candidate most like path by equal "&"/"#" tokens; empty when none is.
    static QString bestMatch(const QString &path, const QStringList &candidates);
    static int similarity(const QString &path, const QString &candidate);
};
