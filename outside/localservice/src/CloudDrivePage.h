#pragma once

#include <QByteArray>

// The cloud-drive page of the studio's picker and its help page, both plain
// HTML. The list page asks the studio for the session's access token through
// Qt WebChannel ("widget".generateToken), lists the user's cloud-disk files
// and hands a file over with "cloudDisk".openFiles, has it saved with
// "cloudDisk".downloadFileByUrls, and opens the help page in a sub-window
// with "cloudDisk".openSubWindow. The help page hands a result back
// ("cloudDisk".setCbKeyData) and closes its window ("cloudDisk".closeWindow).
class CloudDrivePage
{
public:
    static QByteArray listPage();
    static QByteArray helpPage();
};
