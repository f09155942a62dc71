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

    // Page turns: the view clamps each into [min, max] pages and asks
    // canTurnPage before one that is not forced.
    virtual bool canTurnPage() const { return m_canTurnPage; }
    void setCanTurnPage(bool can) { m_canTurnPage = can; }
    void setTurnPageRange(double min, double max);
    double getMinTurnPage() const { return m_minTurnPage; }
    double getMaxTurnPage() const { return m_maxTurnPage; }
    virtual void setBusinessType(int type) { m_businessType = type; }
    int getBusinessType() const { return m_businessType; }

    // The board calls these when it refuses a further picture, grade stamp,
    // audio or video item; a host that wants a message overrides them.
    virtual void warningPixmapTask() {}
    virtual void warningTaskGrade() {}
    virtual void warningAudio() {}
    virtual void warningVedio() {}

    // Board files: pending pictures of a load are uploaded first in a
    // classroom, which studio boards are; a load that dropped pictures over
    // the pixel limit says so here.
    virtual bool isInClassroom() const { return true; }
    virtual void showImageAboveMaxImagePixelLimitDialog() {}

public slots:
    virtual int getPageNum() const { return 0; }
    virtual int getPageWidth() const { return 0; }
    virtual int getPageHeight() const { return 0; }

signals:
    // A board file has been replayed onto the board.
    void loadEdbFinished();
    void sendIpcData(const QString &path, const QByteArray &ba);
    void finishLoadRemoteData(const QString &name);
    void dataModified(int itemCount);
    // The view's scale changed.
    void matrixChanged();
    // A page turn started; the value is the page it ends on.
    void currentPageChanged(double page);
    // A page turn sent as a command, in the shared page numbering.
    void currentPainterPageChange(double page);

private:
    QMap<QString, QVariant> m_settings;
    int m_businessType = 0;
    double m_minTurnPage = 0.0;
    double m_maxTurnPage = 1.0;
    bool m_canTurnPage = true;
};

} // namespace VyoPainterBase
