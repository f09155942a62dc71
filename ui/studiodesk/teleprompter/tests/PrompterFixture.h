#pragma once

#include "studiodesk/teleprompter/PrompterManager.h"
#include "studiodesk/teleprompter/PrompterWindowBase.h"
#include "studiodesk/teleprompter/tests/PrompterWindowBaseTestAccess.h"

#include "MessageCapture.h"
#include "TestSuite.h"

#include "TempHome.h"
#include "platform/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <QPointer>
#include <QSemaphore>
#include <QThread>

#include <memory>

// A throw-away home with the signed-out user's script folder ("0") and a
// store of its own.
class PrompterFixture
{
public:
    // A timer thread that does not end keeps the window's destructor
    // waiting only so long; it goes itself once it ends.
    static void deleteWithStuckTimer(PrompterWindowBase *window)
    {
        QPointer<QThread> thread = PrompterWindowBaseTestAccess::timerThread(*window);
        QSemaphore entered;
        QSemaphore release;
        auto *blocker = new QObject;
        blocker->moveToThread(thread);
        QObject::connect(thread, &QThread::finished, blocker, &QObject::deleteLater);
        QMetaObject::invokeMethod(blocker, [&entered, &release] {
            entered.release();
            release.acquire();
        });
        entered.acquire();
        MessageCapture log;
        delete window;
        QCOMPARE(log.count(QStringLiteral("the prompter timer thread did not end in")), 1);
        release.release();
        QTRY_VERIFY_WITH_TIMEOUT(thread.isNull(), TestSuite::guardMs(10000));
    }

    PrompterFixture() { QVERIFY(m_home.isValid()); }

    QString folder() const { return UserFolders::dataDir() + QStringLiteral("/teleprompter/0"); }
    QString indexPath() const { return folder() + QStringLiteral("/prompterdatainfo.ini"); }
    QString homePath() const { return m_home.path(); }

    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void write(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // A script file in the folder and its index entry.
    QJsonObject script(const QString &name, const QByteArray &text, const QString &title = QString()) const
    {
        const QString path = folder() + QLatin1Char('/') + name;
        write(path, text);
        return QJsonObject{{QStringLiteral("prompterID"), QStringLiteral("{id-%1}").arg(name)},
                           {QStringLiteral("prompterTitle"), title},
                           {QStringLiteral("contextbref"), QString::fromUtf8(text.left(50))},
                           {QStringLiteral("saveFile"), path}};
    }

    void writeIndex(const QJsonArray &entries) const
    {
        write(indexPath(), QJsonDocument(QJsonObject{{QStringLiteral("prompterlist"), entries}}).toJson());
    }

    // A store not loaded yet, as the editor takes it (it loads it itself).
    static std::unique_ptr<PrompterManager> freshStore() { return std::make_unique<PrompterManager>(); }

    // A store loaded from what the folder holds now.
    std::unique_ptr<PrompterManager> loadedStore() const
    {
        auto store = std::make_unique<PrompterManager>();
        store->loadPrompterDataByConfig();
        return store;
    }

private:
    TempHome m_home;
};
