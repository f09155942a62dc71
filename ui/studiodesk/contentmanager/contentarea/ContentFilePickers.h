#pragma once

#include <QString>

#include <functional>

class QWidget;

// Where a content area's files come from before they are checked: the
// computer's file dialog (or the chooser put in its place), the cloud drive
// and the media library, each aimed at this area. It stands alone because a
// picker needs only the area's ids and hands back a file or nothing. GUI
// thread.
class ContentFilePickers
{
public:
    // Asks the user for one file: (parent, caption, filter) -> path, empty
    // when cancelled.
    using FileChooser = std::function<QString(QWidget *, const QString &, const QString &)>;

    // A file the media library handed over, described as a local file.
    struct LibraryFile
    {
        int kind = 0;
        QString key;
        QString name;
        QString suffix;
    };

    ContentFilePickers(const QString &sceneId, const QString &channelId);

    void setChooser(FileChooser chooser) { m_chooser = std::move(chooser); }
    // Qt's file dialog over area's window unless a chooser was set.
    QString chooseLocalFile(QWidget *area, const QString &caption, const QString &filter) const;
    // The pickers answer through the hub.
    void openCloudDisk() const;
    void openMediaLibrary() const;
    static LibraryFile describeLibraryFile(const QString &path);

private:
    QString m_strSceneId;
    QString m_strChannelId;
    FileChooser m_chooser;
};
