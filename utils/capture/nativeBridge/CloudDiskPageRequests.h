#pragma once

#include <QJsonObject>
#include <QSize>
#include <QString>

#include <optional>

// What the other cloud-drive page variants hand the view, read from the
// page's texts: the page comes from the network, so every reader takes any
// text and bounds what it gives.
class CloudDiskPageRequests
{
public:
    static constexpr int MostSubWidgetSide = 8192;

    // "W*H", 740 x 600 when empty; a part that is missing or no number
    // counts as 0, each side bounded to 0..MostSubWidgetSide.
    static QSize subWidgetSize(const QString &size);

    // The record of a shared file; nothing for "type" 1.
    static std::optional<QJsonObject> shareRecord(const QString &data, quint64 userId);

    struct SharedItem
    {
        int kind = 0;       // 1 question, 2 paper, 0 link
        quint64 id = 0;
        QString link;
    };
    // The item a page shares by its "fileType": "question", "paper" or "link".
    static std::optional<SharedItem> sharedItem(const QString &jsonStr);

    struct ExportedFile
    {
        int fileSource = 0;
        int lumetra = 0;
        quint64 userFileId = 0;
        quint64 ownerUid = 0;
        QString userFileName;
    };
    // The first file of an exported list; the owner is the user when not named.
    static std::optional<ExportedFile> exportedFile(const QString &jsonStr, quint64 userId);

    // An id the page sends as a number or as decimal text; 0 when it is
    // neither or does not fit 64 bits.
    static quint64 id64(const QJsonValue &value);
};
