#pragma once

#include <QString>
#include <QVector>

// One teleprompter script as the index lists it.
struct PrompterInfo
{
    QString prompterID;      // "{xxxxxxxx-xxxx-4xxx-xxxx-xxxxxxxxxxxx}"
    QString prompterTitle;   // at most 48 characters; empty for a blank title
    QString contextbref;     // first 50 characters of the trimmed text
    QString saveFile;        // absolute path of the script's text file
};

using PrompterList = QVector<PrompterInfo>;
