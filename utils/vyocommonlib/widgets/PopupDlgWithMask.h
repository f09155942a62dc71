#pragma once

#include "vyocommonlib/widgets/BaseMoveDialog.h"

#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

class QEventLoop;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTimer;
class QVBoxLayout;

// A small guide pop-up on a background picture: a title with a close button,
// either one text or pages of pictures that turn every 3 s, a page-number
// label and a confirm button. It can veil its parent window through
// VyoMaskCtrl while it shows, and runs in a local event loop that tells which
// button ended it.
class VYOCOMMONLIB_EXPORT PopupDlgWithMask : public BaseMoveDialog
{
    Q_OBJECT

public:
    enum ExecResult {
        ExecNone = -1,   // hidden or forced to exit before any button
        ExecConfirm = 0,
        ExecClose = 2,
    };

    // The insets are added to a base margin of 16.
    PopupDlgWithMask(const QString &background, const QSize &size, int left, int top, int right, int bottom,
                     const QString &title, const QString &content, const QString &pageText,
                     const QString &confirmText, bool mask, bool deleteOnClose, bool dialogType, bool appModal,
                     QWidget *parent);
    // Pages are built only when the three lists have one length.
    PopupDlgWithMask(const QString &background, const QSize &size, int left, int top, int right, int bottom,
                     const QString &title, QVector<QString> &pictures, QVector<QString> &headings,
                     QVector<QString> &descriptions, const QString &pageText, const QString &confirmText, bool mask,
                     bool deleteOnClose, bool dialogType, bool appModal, QWidget *parent);
    ~PopupDlgWithMask() override;

    void setTitle(const QString &text);
    void setContent(const QString &text);
    void setConfirmBtnText(const QString &text);

    ExecResult exec();
    // Top-left corner at pos (global). A call while a run is active does not
    // wait: it returns the current result.
    ExecResult execWithPos(const QPoint &pos);
    using QWidget::show;
    virtual void show(bool unused);
    void forceToExit();

    int pageCount() const { return m_nPageCount; }
    int currentPage() const;

signals:
    void closeMsgBox();

protected:
    void setVisible(bool visible) override;

private slots:
    void slot_timerFunc();

private:
    PopupDlgWithMask(const QString &background, const QSize &size, int left, int top, int right, int bottom,
                     bool mask, bool deleteOnClose, bool dialogType, bool appModal, QWidget *parent);
    void initControls(const QString &title, const QString &content, const QString &confirmText,
                      const QString &pageText);
    void initMultiPages(const QString &title, const QString &confirmText, const QString &pageText);
    void initTitleRow(const QString &title);
    void initBottomRow(const QString &confirmText, const QString &pageText);
    void initSubWidget(QWidget *page, const QString &picture, const QString &heading, const QString &description,
                       int number, int count);
    void initIndexWinget(QWidget *strip, int number, int count);
    void exitEventLoop();
    ExecResult runLoop();
    void showMask();
    void hideMask();
    void endRun(ExecResult result, const char *logLine);

    QVBoxLayout *m_pMainLayout = nullptr;
    QEventLoop *m_pEventLoop = nullptr;
    ExecResult *m_pRunResult = nullptr;
    ExecResult m_result = ExecNone;
    bool m_bMask = false;
    QPointer<QWidget> m_pParent;
    QLabel *m_pTitle = nullptr;
    QPushButton *m_pCloseBtn = nullptr;
    QLabel *m_pContent = nullptr;
    QLabel *m_pPageLabel = nullptr;
    QPushButton *m_pConfirmBtn = nullptr;
    QStringList m_listPictures;
    QStringList m_listHeadings;
    QStringList m_listDescriptions;
    QStackedWidget *m_pStack = nullptr;
    QTimer *m_pTimer = nullptr;
    int m_nPageCount = 0;
};
