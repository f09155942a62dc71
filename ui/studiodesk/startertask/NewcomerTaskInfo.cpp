/*
 * Copies one JSON object of the task list into a plain struct, member by member under the same
 * names, without checking the values.
 */
#include "NewcomerTaskInfo.h"

NewcomerTaskInfo NewcomerTaskInfo::fromJson(const QJsonObject &entry)
{
    // These readers do not convert: a number where text is expected gives an empty string, and "3"
    // in quotes gives 0 as a number.
    const auto text = [&entry](const char *key) { return entry.value(QLatin1String(key)).toString(); };
    const auto number = [&entry](const char *key) { return entry.value(QLatin1String(key)).toInt(); };
    NewcomerTaskInfo info;
    info.uniqTaskId = text("uniqTaskId");
    info.taskId = text("taskId");
    info.key = text("key");
    info.name = text("name");
    info.doneStatus = number("doneStatus");
    info.isAccept = entry.value(QStringLiteral("isAccept")).toBool();
    info.doneMethod = number("doneMethod");
    info.doneButton = text("doneButton");
    info.doneContent = text("doneContent");
    info.doneParams = text("doneParams");
    info.donationProductId = text("donationProductId");
    info.donationCount = number("donationCount");
    info.donationInterval = number("donationInterval");
    return info;
}
