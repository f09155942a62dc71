#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QUrl>
#include <functional>

class QMenu;

// What a QCefWebPage needs of the browser engine behind it: one
// implementation shows the page in a widget, one renders it off screen.
class WebPageEngine : public QObject
{
    Q_OBJECT

public:
    using FolderGetter = std::function<QString()>;
    using FolderSetter = std::function<void(const QString &folder)>;
    // Whether the page at that address may offer a download.
    using DownloadCheck = std::function<bool(const QUrl &page)>;

    using QObject::QObject;

    virtual void load(const QUrl &url) = 0;
    virtual void runJavaScript(const QString &script) = 0;
    virtual void setBackgroundColor(const QColor &color) = 0;
    virtual QUrl url() const = 0;
    // A wheel event at the page point; positive amounts scroll up / left.
    virtual void scroll(const QPointF &pos, int dx, int dy) = 0;

    // A download the check allows is offered in a "Save File" dialog in the
    // folder the getter names; the setter remembers the folder chosen.
    void setSaveFolderCallbacks(FolderGetter getter, FolderSetter setter)
    {
        m_saveFolder = std::move(getter);
        m_rememberSaveFolder = std::move(setter);
    }
    void setDownloadCheck(DownloadCheck check) { m_downloadAllowed = std::move(check); }

signals:
    void loadFinished(bool ok);
    void titleChanged(const QString &title);
    void urlChanged(const QUrl &url);
    void consoleMessage(int level, const QString &message, int line, const QString &source);
    void contextMenu(QMenu *menu);

protected:
    FolderGetter m_saveFolder;
    FolderSetter m_rememberSaveFolder;
    DownloadCheck m_downloadAllowed;
};
