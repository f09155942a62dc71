#pragma once

#include "UpdateConfig.h"

#include <QMap>
#include <QObject>
#include <QString>

// Builds the new files of an incremental patch package: each from the
// installed file and its BSDIFF40 patch (BsdiffReader), with the MD5s of the
// update description checked before and after. Every path is checked to lie
// below its folder first; a new file is written only whole (through a
// temporary file). Runs synchronously on the caller's thread.
class BsdiffControl : public QObject
{
    Q_OBJECT

public:
    // Old files, patches and new files are held in memory: at most this.
    static constexpr qint64 MaxFileBytes = 1024LL * 1024 * 1024;

    static bool generatePatchedFiles(const QString &oldDir, const QString &newDir, const QString &patchDir,
                                     const QMap<QString, PatchFileInfo> &patchFiles);
    // 0 on success, 1 on any failure (the reason logged).
    static int bspatch(const QString &oldPath, const QString &newPath, const QString &patchPath);

private:
    BsdiffControl() = default;
};
