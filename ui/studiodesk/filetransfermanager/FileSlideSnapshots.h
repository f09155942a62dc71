#pragma once

#include <QImage>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QTimer>

class CPptType;

// The page snapshots of an online slide show: an off-screen slide player
// opened on the converted package and asked for one page at a time. A
// report must move past the last page, so a player that repeats a page
// cannot keep the snapshots going round; a player that stops reporting the
// page asked for times out. Interface thread.
class FileSlideSnapshots : public QObject
{
    Q_OBJECT

public:
    static constexpr int TimeoutMs = 30000;

    explicit FileSlideSnapshots(QObject *parent = nullptr);
    ~FileSlideSnapshots() override;

    // Opens the player and waits for the first page; false when there is no
    // player package or content service, or the player cannot open it.
    bool open(const QJsonObject &output, const QString &rootPath, const QString &fileType, const QSize &size);
    // Takes effect at once when the wait runs.
    void setTimeout(int ms);

    enum class Report {
        Repeat,    // not past the last page: dropped
        Picture,   // the page's picture
        Blank,     // a page without a picture
    };
    // What a report stands for; number is the page it counts as (a page
    // text that is no number stands for the page asked for). Ends the wait.
    Report accept(const QString &page, const QImage &picture, int &number);
    // Asks for the page after page; false when that was the last of count
    // or the player is gone.
    bool askNext(int page, int count);
    // The player goes, with its reports.
    void release();

signals:
    void snapshot(const QString &fileId, const QString &page, const QImage &picture);
    void timedOut();

private:
    QPointer<CPptType> m_pptSource;
    int m_lastPage = 0;
    int m_timeoutMs = TimeoutMs;
    QTimer m_timer;
};
