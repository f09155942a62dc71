#pragma once

#include <QGraphicsView>
#include <QMap>
#include <QVariant>

namespace VyoPainterBase {

// The abstract drawing board a host programs against. Every operation has a
// default body; the board view overrides what it supports. Interface thread.
class VyoPainter : public QGraphicsView
{
    Q_OBJECT

public:
    explicit VyoPainter(QWidget *parent = nullptr);
    ~VyoPainter() override;

    // The value stored under the key, else the fallback.
    virtual QVariant getSetting(const QString &key, const QVariant &fallback) const;
    virtual void setSetting(const QString &key, const QVariant &value);
    virtual bool isDataModifiedNotice() const { return false; }
    virtual int getValidScenePageNumber() const { return 0; }
    virtual QString getName() const { return QString(); }

public slots:
    virtual int getPageNum() const { return 0; }
    virtual int getPageWidth() const { return 0; }
    virtual int getPageHeight() const { return 0; }

signals:
    void sendIpcData(const QString &path, const QByteArray &ba);
    void finishLoadRemoteData(const QString &name);
    void dataModified(int itemCount);

private:
    QMap<QString, QVariant> m_settings;
};

} // namespace VyoPainterBase
