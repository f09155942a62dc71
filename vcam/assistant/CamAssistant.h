#pragma once

#include "platform/ProcessScan.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdio>

// The virtual-camera assistant: which of this user's programs use the
// studio's virtual camera, and ending them on request. A program uses it
// when it holds open or maps one of the camera's shared-memory objects (the
// frame queue and the consumer record, prefix of OCUVI_VCAM_SHM_PREFIX
// honoured), or holds open the studio's v4l2loopback node. The studio's own
// programs (those inside the installation, the parent of the assistant's
// folder) and the assistant itself never count; other users' processes are
// never seen.
class CamAssistant
{
public:
    explicit CamAssistant(const QString &installFolder, const ProcessScan &scan = ProcessScan());

    // The files that count, those of them that exist.
    static QStringList cameraFiles();
    QVector<ProcessScan::Process> users() const;
    bool isVirtualCameraInUse() const;
    // Prints a line for each of this user's processes, then ends the users.
    void killVirtualCamUsers(FILE *out) const;
    static void printUsage(FILE *out);

    // The command line: -s, -k, grouped or not; the exit code.
    static int run(int argc, char **argv, const QString &installFolder);

private:
    QString m_installFolder;
    ProcessScan m_scan;
};
