#pragma once

#include <QJsonObject>
#include <QString>

// One newcomer task as the task list answer gives it; a missing member reads
// as empty, 0 or false.
struct NewcomerTaskInfo
{
    // How the action button acts.
    enum DoneMethod { OpenWebPage = 1, OpenStudioWindow = 2 };
    // The reward's unit.
    enum Interval { Minute = 1, Hour, Day, Week, Month, Year };

    QString uniqTaskId;
    QString taskId;
    QString key;
    QString name;
    int doneStatus = 0;
    bool isAccept = false;
    int doneMethod = 0;
    QString doneButton;
    QString doneContent;
    QString doneParams;
    QString donationProductId;
    int donationCount = 0;
    int donationInterval = 0;

    static NewcomerTaskInfo fromJson(const QJsonObject &entry);
};
