#pragma once

#include "studiodesk/teleprompter/PrompterInfo.h"

#include "platform/UserJsonFile.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

// The signed-in user's teleprompter scripts: one text file per script and the
// index "prompterdatainfo.ini" in "<application data>/teleprompter/<user id>".
// The editor loads it once and hands back the whole list after every change.
// The index names the file the editor writes into, so a listed file counts
// only as a regular file inside the script folder (isUsableScriptFile).
class PrompterManager : public QObject
{
    Q_OBJECT

public:
    // Enough bytes for the editor's 20,000 UTF-16 units in any UTF-8 spelling.
    static constexpr qint64 kScriptReadBytes = qint64(20000) * 3 + 4;

    static PrompterManager *instance();

    // A store of its own; the studio uses instance().
    explicit PrompterManager(QObject *parent = nullptr);

    // Fixes the folder (creating it) and appends the index's entries.
    void loadPrompterDataByConfig();
    PrompterList getPrompterList() const { return m_list; }
    void setPrompterList(const PrompterList &list);
    // Replaces the index atomically; an empty list gives a 0-byte file.
    // Writes nothing while there is no script folder.
    void writePrompterConfig();
    // Empty when the folder could not be created.
    QString getPrompterDir() const { return m_folder; }

    // A path lying directly in the script folder that is no link and no
    // folder (it may not exist yet): where a script may be created.
    bool isScriptPathInFolder(const QString &path) const;
    // An existing regular file in the script folder: may be read and written.
    bool isUsableScriptFile(const QString &path) const;
    // The first kScriptReadBytes of a script, read only from a regular file
    // reached without a link and never waiting on a FIFO; whole tells whether
    // that was all. Nothing, with one log line, when it cannot be read.
    // Checks no folder: callers ask isUsableScriptFile first.
    static std::optional<QByteArray> readScriptFile(const QString &path, bool *whole = nullptr);

    // Asked before an index write commits; "no" keeps the old index whole.
    void setCommitCheck(const UserJsonFile::ContinueCheck &check) { m_commitCheck = check; }

private:
    QString m_folder;
    QString m_indexPath;
    PrompterList m_list;
    bool m_loggedNoFolder = false;
    UserJsonFile::ContinueCheck m_commitCheck;
};
