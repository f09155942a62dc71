/*
 * Shows the media catalogue as tabbed grids of picture tiles and turns clicks into one chosen
 * local file path. MediaLibManager holds the data and reports back by signals: a type list names
 * the tabs, a content list makes the tiles, and a finished download marks its tile and selects it.
 * Positions tie the parts together: category d has button d, grid d and stacked page d + 1, page 0
 * being Recent, and tile i of a category stands for item i of the manager's list. The chosen path
 * waits in m_strFinalSelFile until Confirm emits it, and the next show clears it.
 */
#include "MediaLibFileSelectWid.h"

#include "studiodesk/medialibrary/MediaLibManager.h"
#include "feedbackTipWidget.h"
#include "studiodesk/channelmanager/CustomBorderImageNodeWidget.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDebug>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// The height left for the tile pages is 244: 402 less 20 for the margins, 52 for the title, 26 for
// the tabs, 32 for the buttons and 28 for the three gaps.
const QSize kMlWindowSize(608, 402);
// Serves both as the height of the title row (16 + 20 + 16) and as the height of the strip that
// resizeEvent makes draggable.
const int kMlTitleHeight = 52;
// Six tiles of 90 and five gaps of 2 take 550 pixels; the window's 608 less the side margins of 24
// gives 560, which leaves room for the 5 pixel scroll bar. A change to one of these sizes needs
// the sum checked again.
const int kMlTilesPerRow = 6;
// Caps the Recent page when refreshRecentPage rebuilds it, and a longer list also forces that
// rebuild.
const int kMlMaxRecentTiles = 30;
const QSize kMlTileSize(90, 52);
// Four pixels less than the tile in each direction, which leaves space around the picture for a
// border.
const QSize kMlTilePictureSize(86, 48);
const int kMlTipShownMs = 3000;
// addPage gives this name to its scroll areas and eventFilter recognises them by it, so both must
// use the same constant.
const char kMlScrollAreaName[] = "mlscrollarea";

// The pre-built category tabs, in order.
const char *const kMlPrebuiltTabs[] = {"dynamic video", "abstract", "teaching", "holiday", "artworks", "patterns"};

const char kMlTabStyle[] =
    "QPushButton{background-color:#FFFFFF;border:none;border-top-left-radius:0px;border-bottom-left-radius:0px;"
    "font-size:13px;font-weight:normal;color:#666666;text-align:left;}"
    "QPushButton:hover{color:#111111;}"
    "QPushButton:checked{font-weight:500;color:#111111;}";
// Zero-height line buttons remove the arrows, so the bar is a plain 5 pixel strip with a handle.
const char kMlScrollStyle[] =
    "QScrollArea{border:none;background-color:#FFFFFF;}"
    "QScrollBar:vertical{width:5px;background:#FFFFFF;margin:0px;border:none;}"
    "QScrollBar::handle:vertical{background:#DDDDDD;min-height:6px;border-radius:2px;border:none;}"
    "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}"
    "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:none;}";
const char kMlCancelStyle[] =
    "QPushButton{background-color:#FFFFFF;border:1px solid #D9D9D9;border-radius:4px;font-size:14px;color:#333333;}"
    "QPushButton:hover,QPushButton:pressed{background-color:#F4F4F4;}";
const char kMlConfirmStyle[] =
    "QPushButton{background-color:#4B66EB;border:none;border-radius:4px;font-size:14px;color:#FFFFFF;}"
    "QPushButton:hover{background-color:#6778FF;}"
    "QPushButton:pressed{background-color:#3B4EE5;}"
    "QPushButton:disabled{background-color:#DBDDDF;color:#8F9093;}";
const char kMlCloseStyle[] =
    "QPushButton{background:transparent;border:none;"
    "image:url(:/surface/resources/surface/publish/close16.svg);}"
    "QPushButton:hover{image:url(:/surface/resources/surface/publish/close16_hover.svg);}";

// Shared set-up of the window's buttons: title, tabs and button row.
void makeFixedButton(QPushButton *button, const QSize &size)
{
    button->setFixedSize(size);
    button->setCursor(Qt::PointingHandCursor);
    // Makes the layout place the button by its real rectangle. Some styles, the macOS one above
    // all, report extra margins around push buttons, which would shift these fixed sizes.
    button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
}

} // namespace

// The order of the build steps matters: buildTabRow fills m_vecTypeBtns, whose size decides how
// many pages follow, and the pages need m_pContentWidget and its stacked layout. The type list is
// applied last, when tabs, pages and the Confirm button all exist.
MediaLibFileSelectWid::MediaLibFileSelectWid(QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/res/resources/newui/mainui/s4r6_bg.png"), 10, 10, 10, 10, true,
                                  true, parent)
{
    setObjectName(QStringLiteral("MediaLibFileSelectWid"));
    setFixedSize(kMlWindowSize);
    setWindowFlags(windowFlags() | Qt::Tool);
    setWindowModality(Qt::ApplicationModal);
    MediaLibManager *catalogue = MediaLibManager::getInstance();
    // Runs before the signals are connected, so a list that is ready at once raises no slot here;
    // the check at the end of the constructor picks it up instead.
    catalogue->initMediaLibData();
    connect(catalogue, &MediaLibManager::signalMLTypeRequestFinished, this,
            &MediaLibFileSelectWid::slot_MLTypeRequestFinished);
    connect(catalogue, &MediaLibManager::signalMLTypeContentRequestFinishedByClassify, this,
            &MediaLibFileSelectWid::slot_MLTypeContentRequestFinishedByClassify);
    connect(catalogue, &MediaLibManager::signalDownloadProgressByID, this,
            &MediaLibFileSelectWid::slot_downloadProgressByID);
    connect(catalogue, &MediaLibManager::signalDownloadFinishedByID, this,
            &MediaLibFileSelectWid::slot_downloadFinishedByID);
    connect(catalogue, &MediaLibManager::signalDownloadFailedByID, this,
            &MediaLibFileSelectWid::slot_downloadFailedByID);
    connect(catalogue, &MediaLibManager::signalRefreshPosterShow, this,
            &MediaLibFileSelectWid::slot_refreshPosterShow);
    connect(catalogue, &MediaLibManager::signalMLTypeRequestFinishedNeedUpdate, this,
            &MediaLibFileSelectWid::slot_MLTypeNeedUpdate);
    connect(catalogue, &MediaLibManager::signalMLTypeContentRequestFinishedNeedUpdate, this,
            &MediaLibFileSelectWid::slot_MLTypeContentDataNeedUpdate);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(24, 4, 24, 16);
    buildTitleRow(layout);
    layout->addSpacing(4);
    buildTabRow(layout);
    layout->addSpacing(12);
    m_pContentWidget = new QWidget(this);
    m_pStackedLayout = new QStackedLayout(m_pContentWidget);
    // Must be the first page added: its stacked index 0 has to equal the Recent tab's button id.
    m_pRecentPage = addPage(&m_pRecentGrid);
    // One page per category button, in button order, so that button k, with id k + 1, opens page k
    // + 1.
    for (int k = 0; k < m_vecTypeBtns.size(); ++k) {
        QGridLayout *grid = nullptr;
        m_vecPageWidgets.append(addPage(&grid));
        m_vecGridLayouts.append(grid);
    }
    // Opens on the first category. It also lets applyTypeList make that category's tiles straight
    // away, while the other categories are deferred.
    m_pStackedLayout->setCurrentIndex(1);
    layout->addWidget(m_pContentWidget, 1);
    layout->addSpacing(12);
    buildButtonRow(layout);
    // The local copy is what the Recent tiles index into; refreshRecentPage later compares it with
    // the manager's list to see whether the tiles are out of date.
    m_listRecentlyInfo = catalogue->getMLRecentlyInfos();
    buildRecentTiles(m_listRecentlyInfo.size());
    // A list that came before this window was made.
    if (!catalogue->getMLTypeList().isEmpty())
        applyTypeList(true);
}

// The manager is a shared instance, so downloads started here are stopped explicitly instead of
// ending with the window. The call stops all of its tasks.
MediaLibFileSelectWid::~MediaLibFileSelectWid()
{
    MediaLibManager::getInstance()->stopAllDownloadTasks();
}

void MediaLibFileSelectWid::buildTitleRow(QLayout *into)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 16, 0, 16);
    row->setSpacing(0);
    auto *title = new QLabel(tr("Select"), this);
    title->setFixedSize(200, 20);
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title->setStyleSheet(
        QStringLiteral("color:#1F1F22;font-size:15px;line-height:20px;font-weight:500;background:transparent;"));
    row->addWidget(title);
    row->addStretch();
    auto *close = new QPushButton(this);
    close->setObjectName(QStringLiteral("mlCloseButton"));
    makeFixedButton(close, QSize(16, 16));
    close->setStyleSheet(QLatin1String(kMlCloseStyle));
    connect(close, &QPushButton::clicked, this, &MediaLibFileSelectWid::stopAndClose);
    row->addWidget(close);
    auto *holder = new QWidget(this);
    holder->setFixedHeight(kMlTitleHeight);
    // The row is made without a parent; setLayout hands it to holder, which also becomes the
    // parent of the label and the button.
    holder->setLayout(row);
    into->addWidget(holder);
}

void MediaLibFileSelectWid::buildTabRow(QLayout *into)
{
    m_pTabWidget = new QWidget(this);
    m_pTabWidget->setFixedHeight(26);
    m_pTabLayout = new QHBoxLayout(m_pTabWidget);
    m_pTabLayout->setContentsMargins(0, 0, 0, 0);
    m_pTabLayout->setSpacing(0);
    m_pTabGroup = new QButtonGroup(this);
    // Exclusive, so checking one tab unchecks the one before; no code here unchecks tabs by hand.
    m_pTabGroup->setExclusive(true);
    // idClicked follows clicks and not setChecked, so code that checks a tab itself must also
    // switch the page, as showEvent does.
    connect(m_pTabGroup, &QButtonGroup::idClicked, this, &MediaLibFileSelectWid::slot_handleSetPageChanged);
    m_pRecentBtn = addTab(tr("Recent"), QStringLiteral("handlebtn"), 0);
    m_pRecentBtn->setChecked(true);
    // Category tabs start without visible text, and applyTypeList fills in the names by position.
    // Ids begin at 1 because 0 belongs to Recent.
    for (int k = 0; k < int(sizeof kMlPrebuiltTabs / sizeof kMlPrebuiltTabs[0]); ++k)
        m_vecTypeBtns.append(addTab(tr(""), QLatin1String(kMlPrebuiltTabs[k]), k + 1));
    // Needs at least one entry in kMlPrebuiltTabs, since first() must not be called on an empty
    // vector.
    m_pFirstTypeBtn = m_vecTypeBtns.first();
    m_pTabLayout->addStretch();
    into->addWidget(m_pTabWidget);
}

// Makes one tab and registers it under id. The id is used directly as the stacked page index, so
// the caller must add the matching page in the same order.
QPushButton *MediaLibFileSelectWid::addTab(const QString &text, const QString &objectName, int id)
{
    auto *tab = new QPushButton(text, m_pTabWidget);
    tab->setObjectName(objectName);
    makeFixedButton(tab, QSize(80, 26));
    // Needed for the :checked rule of the tab style and for the exclusive group to have a state to
    // move.
    tab->setCheckable(true);
    tab->setStyleSheet(QLatin1String(kMlTabStyle));
    m_pTabLayout->addWidget(tab);
    m_pTabGroup->addButton(tab, id);
    return tab;
}

void MediaLibFileSelectWid::buildButtonRow(QLayout *into)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addStretch();
    auto *cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("mlCancelButton"));
    makeFixedButton(cancel, QSize(88, 32));
    cancel->setStyleSheet(QLatin1String(kMlCancelStyle));
    connect(cancel, &QPushButton::clicked, this, &MediaLibFileSelectWid::stopAndClose);
    row->addWidget(cancel);
    m_pConfirmBtn = new QPushButton(tr("Confirm"), this);
    m_pConfirmBtn->setObjectName(QStringLiteral("mlConfirmButton"));
    makeFixedButton(m_pConfirmBtn, QSize(88, 32));
    m_pConfirmBtn->setStyleSheet(QLatin1String(kMlConfirmStyle));
    // Stays off until a tile is selected or the last download task ends.
    m_pConfirmBtn->setEnabled(false);
    connect(m_pConfirmBtn, &QPushButton::clicked, this, &MediaLibFileSelectWid::slot_confirmBtnClicked);
    row->addWidget(m_pConfirmBtn);
    auto *holder = new QWidget(this);
    holder->setFixedHeight(32);
    holder->setLayout(row);
    into->addWidget(holder);
}

// Hands out the grid through the pointer and returns the inner widget, not the page itself,
// because the tiles must be children of the widget that scrolls.
QWidget *MediaLibFileSelectWid::addPage(QGridLayout **grid)
{
    auto *page = new QWidget(m_pContentWidget);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    auto *scroll = new QScrollArea(page);
    scroll->setObjectName(QLatin1String(kMlScrollAreaName));
    // Lets the inner widget follow the width of the scroll area and grow in height as the grid
    // gains rows.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Starts hidden; eventFilter shows it while the pointer is inside the scroll area.
    scroll->verticalScrollBar()->hide();
    scroll->installEventFilter(this);
    scroll->setStyleSheet(QLatin1String(kMlScrollStyle));
    auto *inner = new QWidget(scroll);
    inner->setStyleSheet(QStringLiteral("background-color: #ffffff;"));
    *grid = new QGridLayout(inner);
    (*grid)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    (*grid)->setContentsMargins(0, 0, 0, 0);
    (*grid)->setHorizontalSpacing(2);
    (*grid)->setVerticalSpacing(2);
    // The grid has to be set on inner before this call: QScrollArea does not show a widget that
    // gets its layout later.
    scroll->setWidget(inner);
    pageLayout->addWidget(scroll);
    // Appends, so the number of earlier addPage calls is this page's stacked index.
    m_pStackedLayout->addWidget(page);
    return inner;
}

// Puts tile i into the grid row by row from the left: with six a row, i = 8 lands in row 1, column
// 2. Connecting the tile's signals is left to the caller, since Recent and category tiles react
// differently.
CustomBorderImageNodeWidget *MediaLibFileSelectWid::addTile(QWidget *page, QGridLayout *grid, int i,
                                                            const QString &picture, bool dynamic, bool downloaded)
{
    auto *tile = new CustomBorderImageNodeWidget(picture, kMlTileSize, kMlTilePictureSize,
                                                 CustomImageNodeWidget::MediaLibraryItem, page);
    // The click handlers take this index as the position in the list the tiles were made from, so
    // it must equal the tile's place in its tile list.
    tile->setIndex(i);
    tile->setDynamicFlagVisible(dynamic);
    tile->setDownloadState(downloaded);
    grid->addWidget(tile, i / kMlTilesPerRow, i % kMlTilesPerRow, Qt::AlignCenter);
    return tile;
}

// Fills the Recent grid from m_listRecentlyInfo with at most maxTiles tiles. It appends to
// m_listRecentlyItems, so a rebuild has to empty that list and the grid first.
void MediaLibFileSelectWid::buildRecentTiles(int maxTiles)
{
    const int count = qMin(m_listRecentlyInfo.size(), maxTiles);
    for (int i = 0; i < count; ++i) {
        const MLRecentlyInfo &entry = m_listRecentlyInfo.at(i);
        const bool dynamic = entry.fileType == int(MediaLibFileType::DynamicVideo);
        // Recent entries are shown as downloaded, and signalToDownload is not connected for them:
        // a click selects the stored path directly.
        CustomBorderImageNodeWidget *tile = addTile(m_pRecentPage, m_pRecentGrid, i, entry.posterPath, dynamic, true);
        connect(tile, &CustomImageNodeWidget::signalItemClicked, this,
                [this](int index, bool) { slotSelectedRecentlyItem(index); });
        m_listRecentlyItems.append(tile);
    }
}

// The result d is an index into m_vecTypeBtns, m_vecGridLayouts and m_vecPageWidgets; the stacked
// page is d + 1.
int MediaLibFileSelectWid::typeIndexOf(int iClassify) const
{
    for (int d = 0; d < m_listTypeInfo.size(); ++d) {
        if (m_listTypeInfo.at(d).id == iClassify)
            return d;
    }
    return -1;
}

// Searches the manager's present list, so the result fits the tiles as long as they were made from
// that same list. Gives -1 when the id is not in the category, and callers check for it.
int MediaLibFileSelectWid::itemIndexOf(int iClassify, int iUniqId) const
{
    const QList<MLContentInfo> items = MediaLibManager::getInstance()->getMLContentByClassify(iClassify);
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).uniqId == iUniqId)
            return i;
    }
    return -1;
}

QString MediaLibFileSelectWid::posterPathOf(const MLContentInfo &item) const
{
    return MediaLibManager::getInstance()->getMLPosterCachePath() + QLatin1Char('/') + item.posterName;
}

QString MediaLibFileSelectWid::filePathOf(const MLContentInfo &item) const
{
    return MediaLibManager::getInstance()->getMLFileCachePath() + QLatin1Char('/') + item.fileName;
}

// First arrival of the list: besides the tabs, the posters of the first category are asked for.
void MediaLibFileSelectWid::slot_MLTypeRequestFinished()
{
    applyTypeList(true);
}

// A changed list renames, adds or hides tabs but asks for no posters; those follow with a tab
// click or with the content signals.
void MediaLibFileSelectWid::slot_MLTypeNeedUpdate()
{
    applyTypeList(false);
}

// Tabs keep their text when the list shrinks, and a hidden tab stays hidden.
void MediaLibFileSelectWid::applyTypeList(bool first)
{
    m_listTypeInfo = MediaLibManager::getInstance()->getMLTypeList();
    const int n = m_listTypeInfo.size();
    const int b = m_vecTypeBtns.size();
    // Existing buttons are reused by position. With 8 categories and 6 buttons, 0 to 5 are renamed
    // here and two new ones are added below; with 4 categories, buttons 4 and 5 are hidden.
    for (int k = 0; k < qMin(n, b); ++k)
        m_vecTypeBtns.at(k)->setText(m_listTypeInfo.at(k).name);
    for (int k = qMin(n, b); k < b; ++k)
        m_vecTypeBtns.at(k)->hide();
    for (int k = b; k < n; ++k) {
        // The id is worked out before the append: with 6 buttons the new one gets 7, and the page
        // added next becomes stacked index 7.
        m_vecTypeBtns.append(addTab(m_listTypeInfo.at(k).name, QStringLiteral("handlebtn"), m_vecTypeBtns.size() + 1));
        QGridLayout *grid = nullptr;
        m_vecPageWidgets.append(addPage(&grid));
        m_vecGridLayouts.append(grid);
    }
    // Items that arrived before their category's tab.
    for (const MLTypeInfo &type : qAsConst(m_listTypeInfo)) {
        if (!m_mapClassifyItems.contains(type.id))
            loadContentItemByClassify(type.id);
    }
    // With an empty list -1 stands for no category, which makes the select and download slots
    // return early.
    m_iCurClassify = n > 0 ? m_listTypeInfo.first().id : -1;
    if (first && m_iCurClassify != -1)
        MediaLibManager::getInstance()->loadPosterByClassify(m_iCurClassify);
}

// Posters are loaded here for the first category alone, the one the window opens on; the others
// ask for theirs when their tab is clicked.
void MediaLibFileSelectWid::slot_MLTypeContentRequestFinishedByClassify(int iClassify)
{
    loadContentItemByClassify(iClassify);
    if (!m_listTypeInfo.isEmpty() && iClassify == m_listTypeInfo.first().id)
        MediaLibManager::getInstance()->loadPosterByClassify(iClassify);
}

// The old tiles must go first: loadContentItemByClassify returns without doing anything for a
// category that still has an entry in m_mapClassifyItems.
void MediaLibFileSelectWid::slot_MLTypeContentDataNeedUpdate(int iClassify)
{
    removeClassifyItems(iClassify);
    loadContentItemByClassify(iClassify);
    MediaLibManager::getInstance()->loadPosterByClassify(iClassify);
}

// Takes a category back to the state before its tiles were made, so that its new list can be
// loaded. The deferred mark is dropped even when there are no tiles yet.
void MediaLibFileSelectWid::removeClassifyItems(int iClassify)
{
    m_setDeferredClassify.remove(iClassify);
    const int d = typeIndexOf(iClassify);
    if (!m_mapClassifyItems.contains(iClassify) || d < 0 || d >= m_vecGridLayouts.size())
        return;
    // take() removes the map entry together with the list, so later lookups find no pointers to
    // tiles waiting for deletion.
    for (CustomBorderImageNodeWidget *tile : m_mapClassifyItems.take(iClassify)) {
        m_vecGridLayouts.at(d)->removeWidget(tile);
        // deleteLater acts when control is back in the event loop, so hide() takes the tile off
        // the page until then. Deferred deletion also keeps a tile alive if one of its own signals
        // led here.
        tile->hide();
        tile->deleteLater();
    }
    m_mapSelectedIndex.remove(iClassify);
}

void MediaLibFileSelectWid::ensureTiles(int iClassify)
{
    if (m_setDeferredClassify.contains(iClassify))
        loadContentItemByClassify(iClassify, true);
}

// A page's tiles are made when it first shows: a category out of sight
// costs nothing while the window opens.
void MediaLibFileSelectWid::loadContentItemByClassify(int iClassify, bool now)
{
    // The list is taken before the position is looked up, and its order decides the tile indexes.
    const QList<MLContentInfo> items = MediaLibManager::getInstance()->getMLContentByClassify(iClassify);
    qInfo() << "AAAAA--loadContentItemByClassify--size:" << items.size() << "---iClassify:" << iClassify;
    const int d = typeIndexOf(iClassify);
    if (items.isEmpty() || d < 0 || d >= m_vecGridLayouts.size() || m_mapClassifyItems.contains(iClassify))
        return;
    // Position d is shown on stacked page d + 1, so category 2 is deferred unless page 3 is
    // current. ensureTiles passes now = true to get past this test.
    if (!now && m_pStackedLayout->currentIndex() != d + 1) {
        m_setDeferredClassify.insert(iClassify);
        return;
    }
    m_setDeferredClassify.remove(iClassify);
    QList<CustomBorderImageNodeWidget *> tiles;
    for (int i = 0; i < items.size(); ++i) {
        const MLContentInfo &item = items.at(i);
        const bool dynamic = item.fileType == int(MediaLibFileType::DynamicVideo);
        CustomBorderImageNodeWidget *tile = addTile(m_vecPageWidgets.at(d), m_vecGridLayouts.at(d), i,
                                                    posterPathOf(item), dynamic, item.fileDownloaded);
        connect(tile, &CustomImageNodeWidget::signalItemClicked, this,
                [this](int index, bool) { slotSelectedListItem(index); });
        connect(tile, &CustomImageNodeWidget::signalToDownload, this,
                [this](int index, bool) { slotToDownloadListItemFile(index); });
        tiles.append(tile);
    }
    // The entry marks the category as built, and its list order is the item order that the select,
    // progress and poster slots rely on.
    m_mapClassifyItems.insert(iClassify, tiles);
}

void MediaLibFileSelectWid::slot_refreshPosterShow(int iClassify, int, int iIndex, QString strFile)
{
    // value() gives an empty list for a category without tiles, so the range check below drops the
    // update. Nothing is lost: tiles made later take their poster path from the catalogue.
    const QList<CustomBorderImageNodeWidget *> tiles = m_mapClassifyItems.value(iClassify);
    const QString path = MediaLibManager::getInstance()->getMLPosterCachePath() + QLatin1Char('/') + strFile;
    // A tile made with this poster already shows it.
    if (iIndex >= 0 && iIndex < tiles.size() && tiles.at(iIndex)->imagePath() != path)
        tiles.at(iIndex)->setImagePath(path);
}

// The Recent tab only switches the page; the current category stays.
void MediaLibFileSelectWid::slot_handleSetPageChanged(int id)
{
    // Button id and page index are the same number, so no mapping is needed.
    m_pStackedLayout->setCurrentIndex(id);
    // Id 0 is Recent, and an id above the list size has no category behind it. Category ids are
    // one ahead of list positions: id 1 is entry 0.
    if (id < 1 || id > m_listTypeInfo.size())
        return;
    m_iCurClassify = m_listTypeInfo.at(id - 1).id;
    // Comes before the poster call, so that the poster updates it causes find tiles to change.
    ensureTiles(m_iCurClassify);
    MediaLibManager::getInstance()->loadPosterByClassify(m_iCurClassify);
    MediaLibManager::getInstance()->requestMediaLibTypeContent(m_iCurClassify);
}

// Unmarks the selected category tile and forgets its index. m_strFinalSelFile is left as it is;
// the caller sets the new path or clears it.
void MediaLibFileSelectWid::clearListSelection()
{
    for (auto it = m_mapSelectedIndex.constBegin(); it != m_mapSelectedIndex.constEnd(); ++it) {
        const QList<CustomBorderImageNodeWidget *> tiles = m_mapClassifyItems.value(it.key());
        // Checked because the tiles may have been removed or rebuilt with fewer entries since the
        // index was stored.
        if (it.value() >= 0 && it.value() < tiles.size())
            tiles.at(it.value())->setSelected(false);
    }
    m_mapSelectedIndex.clear();
}

// Resetting the index to -1 is what lets the same Recent tile be selected again, since
// slotSelectedRecentlyItem ignores a click on the index it already holds.
void MediaLibFileSelectWid::clearRecentSelection()
{
    if (m_iSelRecentlyIndex < 0 || m_iSelRecentlyIndex >= m_listRecentlyItems.size())
        return;
    m_listRecentlyItems.at(m_iSelRecentlyIndex)->setSelected(false);
    m_iSelRecentlyIndex = -1;
}

// The tile at index of category iClassify becomes the one selection.
void MediaLibFileSelectWid::selectListItem(int iClassify, int index)
{
    const QList<CustomBorderImageNodeWidget *> tiles = m_mapClassifyItems.value(iClassify);
    if (index < 0 || index >= tiles.size())
        return;
    // Replaces the whole map, so it holds one entry at most. The earlier tile is not unmarked
    // here: callers run clearListSelection first, while the old index is still known.
    m_mapSelectedIndex = {{iClassify, index}};
    tiles.at(index)->setDownloadState(true);
    tiles.at(index)->setSelected(true);
    // Tile and item lists are separate, so the index is checked against both before the item is
    // read.
    const QList<MLContentInfo> items = MediaLibManager::getInstance()->getMLContentByClassify(iClassify);
    if (index >= items.size())
        return;
    const MLContentInfo &item = items.at(index);
    m_strFinalSelFile = filePathOf(item);
    // Id, type and poster are kept beside the path because slot_confirmBtnClicked needs them for
    // the recent list.
    m_iSelUniqId = item.uniqId;
    m_iSelFileType = item.fileType;
    m_strFinalSelPoster = posterPathOf(item);
    qInfo() << "AAAAA---m_strFinalSelFile:" << m_strFinalSelFile;
}

void MediaLibFileSelectWid::slotSelectedListItem(int index)
{
    if (index < 0 || m_iCurClassify == -1)
        return;
    // Both selections are cleared, so a category tile and a Recent tile are not marked at the same
    // time.
    clearListSelection();
    clearRecentSelection();
    const QList<CustomBorderImageNodeWidget *> tiles = m_mapClassifyItems.value(m_iCurClassify);
    if (index >= tiles.size())
        return;
    selectListItem(m_iCurClassify, index);
    m_pConfirmBtn->setEnabled(!m_strFinalSelFile.isEmpty());
}

// Selects from the stored recent entry without asking the manager. A click on the tile already
// selected changes nothing.
void MediaLibFileSelectWid::slotSelectedRecentlyItem(int index)
{
    if (index < 0 || index >= m_listRecentlyItems.size() || index == m_iSelRecentlyIndex)
        return;
    if (m_iSelRecentlyIndex >= 0 && m_iSelRecentlyIndex < m_listRecentlyItems.size())
        m_listRecentlyItems.at(m_iSelRecentlyIndex)->setSelected(false);
    m_listRecentlyItems.at(index)->setSelected(true);
    m_iSelRecentlyIndex = index;
    if (index < m_listRecentlyInfo.size()) {
        const MLRecentlyInfo &entry = m_listRecentlyInfo.at(index);
        m_iSelUniqId = entry.uniqid;
        m_iSelFileType = entry.fileType;
        m_strFinalSelFile = entry.filePath;
        m_strFinalSelPoster = entry.posterPath;
        m_pConfirmBtn->setEnabled(true);
    }
    // Drops the mark on a category tile, the counterpart of clearRecentSelection in
    // slotSelectedListItem.
    clearListSelection();
}

void MediaLibFileSelectWid::slotToDownloadListItemFile(int index)
{
    // Confirm goes off while a file is fetched. It comes back when the last task ends or when
    // another tile is selected.
    m_pConfirmBtn->setEnabled(false);
    if (m_iCurClassify == -1)
        return;
    const QList<MLContentInfo> items = MediaLibManager::getInstance()->getMLContentByClassify(m_iCurClassify);
    // The item must name the current category itself, as its own classify value is what the
    // download's signals are matched by.
    if (index < 0 || index >= items.size() || items.at(index).classify != m_iCurClassify)
        return;
    const MLContentInfo &item = items.at(index);
    MediaLibManager::getInstance()->toDownLoadFileByUniqID(item.classify, item.file, item.uniqId, item.fileName);
}

void MediaLibFileSelectWid::slot_downloadProgressByID(int iClassify, int iUniqId, int iProgress, DownloadMLType eType)
{
    qInfo() << "AAAAA---slot_downloadProgressByID:" << iUniqId << "---eType:" << eType << "---iClassify:" << iClassify
            << "---iProgress:" << iProgress;
    // Poster downloads report through the same signal but have no progress display on the tile.
    if (eType != DOWNLOAD_FILE)
        return;
    const int i = itemIndexOf(iClassify, iUniqId);
    const QList<CustomBorderImageNodeWidget *> tiles = m_mapClassifyItems.value(iClassify);
    if (i >= 0 && i < tiles.size())
        tiles.at(i)->setDownloadProgress(iProgress);
}

// A finished file becomes the selection, also off-screen and over another one.
void MediaLibFileSelectWid::slot_downloadFinishedByID(int iClassify, int iUniqId, DownloadMLType eType)
{
    qInfo() << "AAAAA---slot_downloadFinishedByID:---iUniqId:" << iUniqId << "---eType:" << eType
            << "---iClassify:" << iClassify;
    // The user may have moved to another tab, or the page may never have been shown; making its
    // tiles now gives the finished item a tile to mark.
    ensureTiles(iClassify);
    const int i = itemIndexOf(iClassify, iUniqId);
    const QList<CustomBorderImageNodeWidget *> tiles = m_mapClassifyItems.value(iClassify);
    if (eType == DOWNLOAD_POSTER) {
        if (i >= 0 && i < tiles.size())
            tiles.at(i)->setImagePath(posterPathOf(
                MediaLibManager::getInstance()->getMLContentByClassify(iClassify).at(i)));
        return;
    }
    // Other downloads may still be running, so Confirm is switched on only once the manager counts
    // no more tasks.
    if (MediaLibManager::getInstance()->getDownloadTaskCount() == 0)
        m_pConfirmBtn->setEnabled(true);
    // Without tiles there is nothing to mark, and the present selection stays.
    if (!m_mapClassifyItems.contains(iClassify))
        return;
    clearListSelection();
    clearRecentSelection();
    selectListItem(iClassify, i);
}

void MediaLibFileSelectWid::slot_downloadFailedByID(int iClassify, int iUniqId, DownloadMLType eType)
{
    qInfo() << "AAAAA---slot_downloadFailedByID:" << iUniqId << "---eType:" << eType << "---iClassify:" << iClassify;
    // A missing poster fails quietly; the message is for a file the user asked for.
    if (eType == DOWNLOAD_FILE)
        showFailedTip();
    if (MediaLibManager::getInstance()->getDownloadTaskCount() == 0)
        m_pConfirmBtn->setEnabled(true);
}

void MediaLibFileSelectWid::showFailedTip()
{
    const QPoint point = mapToGlobal(QPoint(width() / 2, 32));
    // Shown at the middle of the window, 32 pixels below its top, then moved left by half its own
    // width: a tip 200 wide starts 100 pixels left of the middle.
    feedbackTipWidget::popupWidget(point, this, feedbackTipWidget::ICON_ERROR,
                                   tr("download media library file failed!"), kMlTipShownMs);
    feedbackTipWidget *tip = feedbackTipWidget::getInstance();
    tip->move(point.x() - tip->width() / 2, point.y());
}

void MediaLibFileSelectWid::slot_confirmBtnClicked()
{
    // The selection outlives the close, because the path is cleared in showEvent and not in
    // closeEvent. Receivers of the signal therefore run with the picker already closed. Unlike
    // stopAndClose, this leaves running downloads alone.
    close();
    if (m_strFinalSelFile.isEmpty())
        return;
    MediaLibManager::getInstance()->addMLRecentlyInfo(m_iSelUniqId, m_iSelFileType, m_strFinalSelPoster,
                                                      m_strFinalSelFile);
    emit sig_toAddSourceFile(m_strFinalSelFile);
}

// Used by both Cancel and the close button; downloads are stopped first, so none goes on for a
// picker the user has left.
void MediaLibFileSelectWid::stopAndClose()
{
    MediaLibManager::getInstance()->stopAllDownloadTasks();
    close();
}

// Brings the tiles back in line with the catalogue when the window is shown again, for example
// after stopAndClose cut a download short.
void MediaLibFileSelectWid::refreshDownloadStates()
{
    for (auto it = m_mapClassifyItems.constBegin(); it != m_mapClassifyItems.constEnd(); ++it) {
        const QList<MLContentInfo> items = MediaLibManager::getInstance()->getMLContentByClassify(it.key());
        // The smaller of the two sizes bounds the loop, as the manager's list may have changed
        // length since the tiles were made.
        for (int i = 0; i < qMin(items.size(), it.value().size()); ++i) {
            it.value().at(i)->setDownloadState(items.at(i).fileDownloaded);
            it.value().at(i)->setSelected(false);
        }
    }
}

void MediaLibFileSelectWid::refreshRecentPage()
{
    const QList<MLRecentlyInfo> list = MediaLibManager::getInstance()->getMLRecentlyInfos();
    // Equal lists keep their tiles. A different length, or different ids at one position, means a
    // rebuild: 7, 3, 9 against 3, 7, 9 already differs at position 0. A list above 30 is always
    // rebuilt, which applies the cap.
    bool rebuild = list.size() != m_listRecentlyInfo.size() || list.size() > kMlMaxRecentTiles;
    for (int i = 0; !rebuild && i < list.size(); ++i)
        rebuild = list.at(i).uniqid != m_listRecentlyInfo.at(i).uniqid;
    if (!rebuild) {
        clearRecentSelection();
        return;
    }
    // The index belongs to the tiles about to be deleted and would otherwise point at a new,
    // unmarked one.
    m_iSelRecentlyIndex = -1;
    for (CustomBorderImageNodeWidget *tile : qAsConst(m_listRecentlyItems)) {
        m_pRecentGrid->removeWidget(tile);
        tile->hide();
        tile->deleteLater();
    }
    m_listRecentlyItems.clear();
    // Must be replaced before buildRecentTiles, which reads its entries from this member.
    m_listRecentlyInfo = list;
    buildRecentTiles(kMlMaxRecentTiles);
}

void MediaLibFileSelectWid::showEvent(QShowEvent *event)
{
    BaseMoveDialogWithBackImage::showEvent(event);
    // The constructor has just loaded everything, so the first show skips the refresh. Later shows
    // reuse the same window and have to catch up with the catalogue.
    if (m_bFirstShow) {
        m_bFirstShow = false;
    } else {
        MediaLibManager *catalogue = MediaLibManager::getInstance();
        catalogue->requestMediaLibType();
        refreshDownloadStates();
        refreshRecentPage();
        clearListSelection();
        if (!m_listTypeInfo.isEmpty()) {
            m_iCurClassify = m_listTypeInfo.first().id;
            catalogue->requestMediaLibTypeContent(m_iCurClassify);
        }
    }
    // setChecked does not raise idClicked, so the page is switched and its tiles are made by hand
    // in the next steps.
    m_pFirstTypeBtn->setChecked(true);
    m_pStackedLayout->setCurrentIndex(1);
    if (!m_listTypeInfo.isEmpty())
        ensureTiles(m_listTypeInfo.first().id);
    // Each opening starts with nothing chosen; a path left from the last time could otherwise be
    // handed over again.
    m_strFinalSelFile.clear();
    m_pConfirmBtn->setEnabled(false);
}

void MediaLibFileSelectWid::closeEvent(QCloseEvent *event)
{
    // Calls QWidget's handler, which accepts the event, and so passes over the direct base class,
    // unlike the other event handlers here.
    QWidget::closeEvent(event);
    qInfo() << "AAAAA--closeEvent";
}

// The scroll bar shows only while the pointer is over its page.
bool MediaLibFileSelectWid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched->objectName() == QLatin1String(kMlScrollAreaName)) {
        auto *scroll = qobject_cast<QScrollArea *>(watched);
        if (scroll && event->type() == QEvent::Enter)
            scroll->verticalScrollBar()->show();
        else if (scroll && event->type() == QEvent::Leave)
            scroll->verticalScrollBar()->hide();
    }
    // The event is passed on in every case, so showing or hiding the bar does not swallow it.
    return BaseMoveDialogWithBackImage::eventFilter(watched, event);
}

void MediaLibFileSelectWid::resizeEvent(QResizeEvent *event)
{
    // The drag area spans the full width, so it is set again whenever the width may have changed.
    setRectOfCanDrag(QRect(0, 0, width(), kMlTitleHeight));
    BaseMoveDialogWithBackImage::resizeEvent(event);
}
