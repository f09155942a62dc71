#pragma once

#include "studiodesk/medialibrary/MediaLibTypes.h"
#include "vyocommonlib/widgets/BaseMoveDialogWithBackImage.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>

class CustomBorderImageNodeWidget;
class MediaLibPickerTestAccess;
class QButtonGroup;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QStackedLayout;

// The modal picker of the online media library: a Recent tab and one tab
// per category, each a grid of poster tiles six a row. A tile whose file is
// not on disk downloads it with a ring; a tile on disk can be selected, and
// Confirm hands the selected file's local path over with
// sig_toAddSourceFile. Closing only hides it. Interface thread.
class MediaLibFileSelectWid : public BaseMoveDialogWithBackImage
{
    Q_OBJECT

public:
    explicit MediaLibFileSelectWid(QWidget *parent);
    ~MediaLibFileSelectWid() override;


signals:
    void sig_toAddSourceFile(QString strFile);

public slots:
    void slot_MLTypeRequestFinished();
    void slot_MLTypeNeedUpdate();
    void slot_MLTypeContentRequestFinishedByClassify(int iClassify);
    void slot_MLTypeContentDataNeedUpdate(int iClassify);
    void slot_downloadFailedByID(int iClassify, int iUniqId, DownloadMLType eType);
    void slot_downloadProgressByID(int iClassify, int iUniqId, int iProgress, DownloadMLType eType);
    void slot_downloadFinishedByID(int iClassify, int iUniqId, DownloadMLType eType);
    void slot_refreshPosterShow(int iClassify, int iUniqId, int iIndex, QString strFile);
    void slotSelectedRecentlyItem(int index);
    void slotSelectedListItem(int index);
    void slotToDownloadListItemFile(int index);
    void slot_confirmBtnClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void slot_handleSetPageChanged(int id);

private:
    friend class ::MediaLibPickerTestAccess;

    void buildTitleRow(QLayout *into);
    void buildTabRow(QLayout *into);
    void buildButtonRow(QLayout *into);
    QPushButton *addTab(const QString &text, const QString &objectName, int id);
    // A page of the stacked layout: a scroll area around a tile grid.
    QWidget *addPage(QGridLayout **grid);
    CustomBorderImageNodeWidget *addTile(QWidget *page, QGridLayout *grid, int i, const QString &picture,
                                         bool dynamic, bool downloaded);
    void loadContentItemByClassify(int iClassify, bool now = false);
    // Makes the tiles of a category whose page has not shown yet.
    void ensureTiles(int iClassify);
    void removeClassifyItems(int iClassify);
    void buildRecentTiles(int maxTiles);
    void refreshRecentPage();
    void refreshDownloadStates();
    void clearListSelection();
    void clearRecentSelection();
    void selectListItem(int iClassify, int index);
    void applyTypeList(bool first);
    // Position of a category id in the category list, or -1.
    int typeIndexOf(int iClassify) const;
    int itemIndexOf(int iClassify, int iUniqId) const;
    QString posterPathOf(const MLContentInfo &item) const;
    QString filePathOf(const MLContentInfo &item) const;
    void showFailedTip();
    void stopAndClose();

    bool m_bFirstShow = true;
    int m_iCurClassify = -1;
    int m_iSelUniqId = 0;
    int m_iSelFileType = 1;
    // The selected file's local path; empty when nothing is to be handed over.
    QString m_strFinalSelFile;
    QString m_strFinalSelPoster;
    int m_iSelRecentlyIndex = -1;
    QList<MLTypeInfo> m_listTypeInfo;
    QList<MLRecentlyInfo> m_listRecentlyInfo;
    QList<CustomBorderImageNodeWidget *> m_listRecentlyItems;
    QMap<int, QList<CustomBorderImageNodeWidget *>> m_mapClassifyItems;
    QMap<int, int> m_mapSelectedIndex;
    // Categories whose list arrived while their page was out of sight.
    QSet<int> m_setDeferredClassify;
    QVector<QPushButton *> m_vecTypeBtns;
    QVector<QGridLayout *> m_vecGridLayouts;
    QVector<QWidget *> m_vecPageWidgets;

    QHBoxLayout *m_pTabLayout = nullptr;
    QWidget *m_pTabWidget = nullptr;
    QButtonGroup *m_pTabGroup = nullptr;
    QPushButton *m_pRecentBtn = nullptr;
    QPushButton *m_pFirstTypeBtn = nullptr;
    QWidget *m_pContentWidget = nullptr;
    QStackedLayout *m_pStackedLayout = nullptr;
    QPushButton *m_pConfirmBtn = nullptr;
    QGridLayout *m_pRecentGrid = nullptr;
    QWidget *m_pRecentPage = nullptr;
};
