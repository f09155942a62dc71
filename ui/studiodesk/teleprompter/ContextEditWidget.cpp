/*
 * Builds the script editor window and keeps m_list, the rows in m_pListLayout and the id map
 * m_items in step. Row i of the layout stands for entry i of m_list, and m_iCurIndex with
 * m_pCurItem name the script being edited. Selecting a row goes through setCurItem, which fills
 * the two edits; their textChanged signals, from typing and loading alike, run the slots that
 * update the row, the list and the script's file. Adding and deleting change list and layout
 * together and then settle the current index, because the save methods write to whatever entry it
 * names.
 */
#include "ContextEditWidget.h"

#include "studiodesk/channelmanager/SingleOperationWidget.h"
#include "studiodesk/MoreOperationWindow.h"
#include "studiodesk/teleprompter/PrompterItem.h"
#include "studiodesk/teleprompter/PrompterManager.h"

#include "capture/CSaTrack.h"
#include "platform/UserJsonFile.h"
#include "vyocommonlib/widgets/CustomPictureBtn.h"
#include "vyocommonlib/widgets/CustomPlainTextEdit.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTextCodec>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char kScriptNameFormat[] = "yyyyMMdd-hhmmss.zzz";
// A UTF-16 unit takes at most 3 bytes in UTF-8 (a surrogate pair takes 4 for its two units), so
// 20000 * 3 + 4 = 60004 bytes cover the longest text the editor saves. Raising kTextLimit alone
// stops the build here.
static_assert(PrompterManager::kScriptReadBytes == qint64(ContextEditWidget::kTextLimit) * 3 + 4,
              "the store reads what the editor may hold");

// Cuts whitespace and line breaks at the end but keeps leading ones, which QString::trimmed would
// also remove: "  a b \n" becomes "  a b". Text of nothing but whitespace comes back empty.
QString trimmedAtEnd(const QString &text)
{
    int end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

QFont editorFont(int pixelSize, QFont::Weight weight)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

} // namespace

ContextEditWidget::ContextEditWidget(QWidget *parent, PrompterManager *store)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/res/images/settings/settingsbg.png"), 28, 28, 32, 32, true, true,
                                  parent)
    , m_pStore(store ? store : PrompterManager::instance())
{
    setObjectName(QStringLiteral("ContextEditWidget"));
    setFixedSize(730, 496);
    setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::NonModal);
    // The store must have loaded before initPrompterList, at the end of the constructor, asks it
    // for the list.
    m_pStore->loadPrompterDataByConfig();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 22, 22);
    layout->setSpacing(0);
    layout->addWidget(buildTitleBar());
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("telepromptercontextwid"));
    content->setAttribute(Qt::WA_StyledBackground);
    // The object name in the selector keeps the background and the radius from cascading to the
    // child widgets.
    content->setStyleSheet(QStringLiteral("QWidget#telepromptercontextwid{border-bottom-left-radius:10px;"
                                          "border-bottom-right-radius:10px;background:#F5F6F7;}"));
    auto *contentLayout = new QHBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);
    contentLayout->addWidget(buildLeftPanel());
    contentLayout->addLayout(buildRightPanel());
    layout->addWidget(content);
    // Must stay last: it selects a script, which fills both edits and updates the counter and the
    // Start button, so all of these have to exist by then.
    initPrompterList();
}

QWidget *ContextEditWidget::buildTitleBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("telepromptetitlewid"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setFixedHeight(48);
    bar->setStyleSheet(QStringLiteral("QWidget#telepromptetitlewid{border-top-left-radius:10px;"
                                      "border-top-right-radius:10px;background:#FFFFFF;}"));
    auto *caption = new QLabel(tr("Prompter"), bar);
    caption->setFixedSize(150, 23);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    caption->setStyleSheet(QStringLiteral("color:#1F1F22;font-size:16px;line-height:23px;font-weight:500;"));
    auto *closeBtn = new QPushButton(bar);
    closeBtn->setObjectName(QStringLiteral("teleprompterclosebtn"));
    closeBtn->setFixedSize(20, 20);
    closeBtn->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    closeBtn->setCursor(Qt::PointingHandCursor);
    closeBtn->setStyleSheet(QStringLiteral(
        "QPushButton{border-image:url(:/surface/resources/surface/common/close.png);}"
        "QPushButton:hover{border-image:url(:/surface/resources/surface/common/close_hover.png);}"));
    // The object is still used after close(), so closing must not destroy it at once.
    connect(closeBtn, &QPushButton::clicked, this, [this] {
        emit sig_toCloseWid();
        close();
        clearEditSelection();
    });
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(24, 16, 24, 0);
    barLayout->setSpacing(0);
    barLayout->setAlignment(Qt::AlignTop);
    barLayout->addWidget(caption);
    barLayout->addStretch();
    barLayout->addWidget(closeBtn);
    return bar;
}

QWidget *ContextEditWidget::buildLeftPanel()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("teleprompterleftwid"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setFixedWidth(200);
    panel->setStyleSheet(
        QStringLiteral("QWidget#teleprompterleftwid{border-bottom-left-radius:10px;background:#FFFFFF;}"));

    m_pAddBtn = new CustomPictureBtn(panel);
    m_pAddBtn->setObjectName(QStringLiteral("teleprompteraddbtn"));
    m_pAddBtn->setCursor(Qt::PointingHandCursor);
    m_pAddBtn->setFixedSize(200, 46);
    m_pAddBtn->setFont(editorFont(14, QFont::Medium));
    m_pAddBtn->setFontColor(QColor(0x4257FF), QColor(0x4257FF), QColor(0x4257FF), QColor(0xC6C6C8));
    m_pAddBtn->setStyleSheet(QStringLiteral(
        "QPushButton,QPushButton:hover{font-size:14px;color:#4257FF;font-weight:500;background:#FFFFFF;"
        "border:1px solid #F5F6F7;}"));
    m_pAddBtn->setCustomText(tr("New script"), QRect(80, 13, 80, 20));
    m_pAddBtn->setCustomImg(QStringLiteral(":/surface/resources/surface/live/addbtn.png"), QRect(64, 17, 12, 12));
    m_pAddBtn->setDisabledIcon(QImage(QStringLiteral(":/surface/resources/surface/common/add_disable.png"))
                                   .scaled(12, 12, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    connect(m_pAddBtn, &QPushButton::clicked, this, &ContextEditWidget::slot_addBtnClicked);

    m_pScrollArea = new QScrollArea(panel);
    m_pScrollArea->setFrameShape(QFrame::NoFrame);
    m_pScrollArea->setWidgetResizable(true);
    m_pScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pScrollArea->setStyleSheet(QStringLiteral(
        "QScrollArea{border:none;background:#FFFFFF;}"
        "QScrollBar:vertical{width:6px;background:#F5F6F7;border:none;margin:0px;}"
        "QScrollBar::handle:vertical{background:#797979;min-height:31px;border-radius:3px;}"
        "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0px;}"
        "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:none;}"));
    // The bar starts hidden; eventFilter shows it when the mouse enters the scroll area and hides
    // it again when the mouse leaves.
    m_pVScrollBar = m_pScrollArea->verticalScrollBar();
    m_pVScrollBar->hide();
    m_pScrollArea->installEventFilter(this);
    m_pListWidget = new QWidget(m_pScrollArea);
    m_pListWidget->setObjectName(QStringLiteral("teleprompterlistwid"));
    m_pListWidget->setStyleSheet(QStringLiteral("QWidget#teleprompterlistwid{background:#FFFFFF;}"));
    m_pListLayout = new QVBoxLayout(m_pListWidget);
    m_pListLayout->setContentsMargins(0, 0, 0, 0);
    m_pListLayout->setSpacing(0);
    // Keeps a short list at the top instead of spreading its rows over the height of the area.
    m_pListLayout->setAlignment(Qt::AlignTop);
    m_pScrollArea->setWidget(m_pListWidget);

    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->setSpacing(0);
    layout->addWidget(m_pAddBtn);
    layout->addWidget(m_pScrollArea);
    return panel;
}

QLayout *ContextEditWidget::buildRightPanel()
{
    m_pTitleEdit = new QLineEdit(this);
    m_pTitleEdit->setObjectName(QStringLiteral("telepromptertitleedit"));
    m_pTitleEdit->setFixedSize(464, 57);
    // The length limit holds for setText as well as typing, so an overlong title from the store is
    // cut while it is loaded, and the cut title is then saved by the slot.
    m_pTitleEdit->setMaxLength(kTitleLimit);
    m_pTitleEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^.{0,48}")),
                                                               m_pTitleEdit));
    m_pTitleEdit->setPlaceholderText(tr("Enter title here"));
    m_pTitleEdit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_pTitleEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_pTitleEdit->installEventFilter(this);
    m_pTitleEdit->setStyleSheet(QStringLiteral(
        "QLineEdit{font-size:18px;color:#1F1F22;font-weight:500;background:#F5F6F7;border-radius:0px;"
        "border:0px solid #EFF3FF;padding-left:0px;padding-right:22px;}"
        "QLineEdit:focus{border:0px solid #4257FF;}"));
    // textChanged, unlike textEdited, also fires when setCurItem loads a title. Loading therefore
    // passes through the saving slot, unless the new title equals the one already shown.
    connect(m_pTitleEdit, &QLineEdit::textChanged, this, &ContextEditWidget::slot_titleEditTextChanged);

    m_pContextEdit = new CustomPlainTextEdit(this);
    m_pContextEdit->setObjectName(QStringLiteral("telepromptercontextedit"));
    m_pContextEdit->setFixedSize(464, 261);
    m_pContextEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pContextEdit->setPlaceholderText(tr("Click here to type or paste(Ctrl+V) your script"));
    m_pContextEdit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_pContextEdit->adjustViewPortMargin(0, 0, 10, 0);
    m_pContextEdit->viewport()->setAutoFillBackground(false);
    m_pContextEdit->viewport()->setMouseTracking(true);
    m_pContextEdit->setMouseTracking(true);
    m_pContextEdit->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_pContextEdit->setContextMenuPolicy(Qt::NoContextMenu);
    m_pContextEdit->setStyleSheet(QStringLiteral(
        "QPlainTextEdit{font-size:14px;color:#626265;background:#F5F6F7;border-radius:0px;"
        "border:0px solid #F5F6F7;padding-left:0px;padding-right:0px;}"
        "QPlainTextEdit:focus{border:0px solid #4257FF;}"));
    // Fires for setPlainText too, so loading a script and cutting an overlong one both re-enter
    // this slot.
    connect(m_pContextEdit, &QPlainTextEdit::textChanged, this, &ContextEditWidget::slot_contextEditTextChanged);

    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(24, 0, 2, 24);
    layout->setSpacing(0);
    layout->addWidget(m_pTitleEdit);
    layout->addWidget(m_pContextEdit);
    layout->addLayout(buildBottomBar());
    return layout;
}

QLayout *ContextEditWidget::buildBottomBar()
{
    m_pCounter = new QWidget(this);
    m_pCounter->setObjectName(QStringLiteral("telepromptertipwid"));
    m_pCounter->setAttribute(Qt::WA_StyledBackground);
    m_pCounter->setFixedSize(108, 25);
    m_pCounter->setStyleSheet(QStringLiteral("QWidget#telepromptertipwid{border-radius:10px;background:#EBECED;}"));
    // Stays hidden until slot_contextEditTextChanged finds the text close to the limit. That slot
    // also replaces the label's initial text below.
    m_pCounter->hide();
    m_pCountLabel = new QLabel(QStringLiteral("12200/"), m_pCounter);
    m_pCountLabel->setObjectName(QStringLiteral("telepromptercountlabel"));
    m_pCountLabel->setFixedSize(54, 25);
    m_pCountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_pCountLabel->setStyleSheet(QStringLiteral("color:#8F8F91;font-size:12px;font-weight:400;line-height:18px;"));
    auto *limitLabel = new QLabel(QString::number(kTextLimit), m_pCounter);
    limitLabel->setFixedSize(54, 25);
    limitLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    limitLabel->setStyleSheet(QStringLiteral("color:#626265;font-size:12px;font-weight:400;line-height:18px;"));
    auto *counterLayout = new QHBoxLayout(m_pCounter);
    counterLayout->setContentsMargins(0, 0, 0, 0);
    counterLayout->setSpacing(0);
    counterLayout->addWidget(m_pCountLabel);
    counterLayout->addWidget(limitLabel);

    m_pStartBtn = new CustomPictureBtn(this);
    m_pStartBtn->setObjectName(QStringLiteral("teleprompterstartbtn"));
    m_pStartBtn->setCursor(Qt::PointingHandCursor);
    m_pStartBtn->setFixedSize(110, 36);
    m_pStartBtn->setFont(editorFont(14, QFont::Normal));
    m_pStartBtn->setFontColor(Qt::white, Qt::white, Qt::white, Qt::white);
    m_pStartBtn->setStyleSheet(QStringLiteral(
        "QPushButton,QPushButton:hover{font-size:14px;color:#FFFFFF;background:#4257FF;border:0px;"
        "border-radius:8px;}"
        "QPushButton:disabled{background:#C6C6C8;}"));
    m_pStartBtn->setCustomText(tr("Start"), QRect(52, 8, 50, 20));
    m_pStartBtn->setCustomImg(QStringLiteral(":/surface/resources/surface/teleprompter/starticon.png"),
                              QRect(32, 10, 16, 16));
    connect(m_pStartBtn, &QPushButton::clicked, this, &ContextEditWidget::slot_startBtnClicked);

    auto *counterColumn = new QVBoxLayout;
    counterColumn->setContentsMargins(0, 5, 0, 0);
    counterColumn->addWidget(m_pCounter);
    counterColumn->addStretch();
    auto *startColumn = new QVBoxLayout;
    startColumn->setContentsMargins(0, 0, 0, 0);
    startColumn->addStretch();
    startColumn->addWidget(m_pStartBtn);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(0, 0, 24, 0);
    bar->setSpacing(0);
    bar->addLayout(counterColumn);
    bar->addStretch();
    bar->addLayout(startColumn);
    return bar;
}

// Reads the rows from the layout, so their order is what the user sees. Layout entries that hold
// no PrompterItem are skipped.
QList<PrompterItem *> ContextEditWidget::rows() const
{
    QList<PrompterItem *> items;
    for (int i = 0; i < m_pListLayout->count(); ++i) {
        if (auto *item = qobject_cast<PrompterItem *>(m_pListLayout->itemAt(i)->widget()))
            items << item;
    }
    return items;
}

// Takes the stored list, repairs its ids, builds the rows and selects the first. An empty list
// gets one new script, so there is something to edit. A stored list longer than kScriptLimit is
// shown whole; it merely leaves the add button disabled.
void ContextEditWidget::initPrompterList()
{
    m_list = m_pStore->getPrompterList();
    // Rows are found by id: an entry without one, or with another's, gets its own.
    QSet<QString> seen;
    // The list is written back only if an id changed. Ids A, A and an empty one become A and two
    // fresh ids: the first holder keeps its own.
    bool renamed = false;
    for (PrompterInfo &info : m_list) {
        if (info.prompterID.isEmpty() || seen.contains(info.prompterID)) {
            info.prompterID = QUuid::createUuid().toString();
            renamed = true;
        }
        seen.insert(info.prompterID);
    }
    if (renamed)
        m_pStore->setPrompterList(m_list);
    if (m_list.isEmpty()) {
        addNewPrompter();
    } else {
        // Appending keeps the stored order, so row i matches entry i.
        for (const PrompterInfo &info : qAsConst(m_list))
            addPrompterItem(info, false);
        updateAddBtnState();
    }
    setCurItem(rows().value(0));
    if (m_list.size() == 1 && m_pCurItem)
        m_pCurItem->setMoreBtnVisible(false);
}

// Returns a path named after the current time that neither the list nor the disk uses, or an empty
// string when the store has no folder. The script is then still listed, but without a file.
QString ContextEditWidget::newScriptPath() const
{
    const QString folder = m_pStore->getPrompterDir();
    if (folder.isEmpty())
        return QString();
    // Two scripts made within one millisecond must not share a file.
    QDateTime stamp = QDateTime::currentDateTime();
    // Each pass moves the stamp on by one millisecond, so a taken name ending in 101500.007 is
    // followed by 101500.008 until one is free.
    for (;;) {
        const QString path = folder + QLatin1Char('/') + stamp.toString(QLatin1String(kScriptNameFormat))
                             + QStringLiteral(".txt");
        // The list is checked as well as the disk, since a listed script's file may be gone and
        // reusing its name would tie two entries to one file.
        const bool listed = std::any_of(m_list.cbegin(), m_list.cend(),
                                        [&path](const PrompterInfo &info) { return info.saveFile == path; });
        // exists() follows links and reports false for one whose target is missing; isSymLink()
        // catches that case, so such a name is not taken for free.
        if (!listed && !QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
            return path;
        stamp = stamp.addMSecs(1);
    }
}

// Puts the new script at the front of both layout and list, which keeps row and entry numbers
// equal. The previously current script thereby moves from index i to i + 1 while m_iCurIndex stays
// as it was, so the caller must call setCurItem before any edit can be saved; both callers do.
void ContextEditWidget::addNewPrompter()
{
    const PrompterInfo info{QUuid::createUuid().toString(), QString(), QString(), newScriptPath()};
    createEmptyContextSaveFile(info.saveFile);
    addPrompterItem(info, true);
    m_list.prepend(info);
    m_pStore->setPrompterList(m_list);
    updateAddBtnState();
}

// Adds the row only; the caller keeps m_list in the matching order. The new row belongs to
// m_pListWidget.
void ContextEditWidget::addPrompterItem(const PrompterInfo &info, bool atTop)
{
    auto *item = new PrompterItem(m_pListWidget);
    item->setID(info.prompterID);
    item->setTitle(info.prompterTitle);
    item->setBrief(info.contextbref);
    connect(item, &PrompterItem::sig_selectItemByID, this, &ContextEditWidget::slot_selectedItemChanged);
    connect(item, &PrompterItem::sig_deleteItemByID, this, &ContextEditWidget::slot_deleteOneItemByID);
    if (atTop)
        m_pListLayout->insertWidget(0, item);
    else
        m_pListLayout->addWidget(item);
    // The first row keeps an id, in line with indexOfPrompterID, which also returns the first
    // match.
    if (!m_items.contains(info.prompterID))
        m_items.insert(info.prompterID, item);
}

// Creates the script's file with no content. An empty path is ignored; a path outside the script
// folder or a failed write is logged, and the script stays in the list either way.
void ContextEditWidget::createEmptyContextSaveFile(const QString &path)
{
    if (path.isEmpty())
        return;
    if (!m_pStore->isScriptPathInFolder(path) || !UserJsonFile::write(path, QByteArray()))
        qDebug() << "The json file open failed." << path;
}

void ContextEditWidget::slot_addBtnClicked()
{
    trackEvent(QStringLiteral("operation_type"), QStringLiteral("newscript"));
    // Checked here as well as through the button's enabled state, so no path through this slot
    // passes the limit.
    if (m_list.size() >= kScriptLimit)
        return;
    addNewPrompter();
    setCurItem(rows().value(0));
}

void ContextEditWidget::updateAddBtnState()
{
    // With 19 scripts one more can be added; with 20 the button is disabled. Needs calling after
    // each change of the list's size.
    m_pAddBtn->setEnabled(m_list.size() < kScriptLimit);
}

// Makes a row current and loads its script into the edits. Null is ignored, which covers
// rows().value(0) on an empty list. m_pCurItem and m_iCurIndex must both be set before the edits
// are filled: filling them runs the slots, which would otherwise write the new title and text into
// the previous script.
void ContextEditWidget::setCurItem(PrompterItem *item)
{
    if (!item)
        return;
    // The old row gets its more button back, which it may have lost while it was the sole script.
    if (m_pCurItem) {
        m_pCurItem->setSelected(false);
        m_pCurItem->setMoreBtnVisible(true);
    }
    m_pCurItem = item;
    item->setSelected(true);
    // The last script cannot be deleted, so its row offers no menu.
    if (m_list.size() == 1)
        item->setMoreBtnVisible(false);
    const int index = indexOfPrompterID(item->getID());
    if (index < 0)
        return;
    m_iCurIndex = index;
    // Copies: the handlers of both edits rewrite the list.
    const PrompterInfo info = m_list.at(index);
    m_pTitleEdit->setText(info.prompterTitle);
    loadScriptText(info.saveFile);
}

void ContextEditWidget::loadScriptText(const QString &path)
{
    // Going through setScriptTextUnsaved matters here: a plain setPlainText would save the empty
    // text and wipe the stored brief.
    if (!m_pStore->isUsableScriptFile(path)) {
        setScriptTextUnsaved(QString());
        return;
    }
    bool whole = true;
    const std::optional<QByteArray> bytes = PrompterManager::readScriptFile(path, &whole);
    if (!bytes) {
        setScriptTextUnsaved(QString());
        return;
    }
    QTextCodec::ConverterState state;
    // The state counts the invalid sequences. The decoder puts replacement characters in their
    // place, so saving the decoded text would lose the original bytes for good.
    const QString text = QTextCodec::codecForName("UTF-8")->toUnicode(bytes->constData(), bytes->size(), &state);
    // Bytes that are no UTF-8 stay as they are until the user types.
    if (whole && state.invalidChars > 0) {
        qInfo() << "HHHHH ----- the script is not UTF-8, kept until edited:" << path;
        setScriptTextUnsaved(text);
        return;
    }
    // Runs slot_contextEditTextChanged with saving on, so opening a readable script already writes
    // it back: the brief is derived anew and whitespace at the end of the file is dropped.
    m_pContextEdit->setPlainText(text);
}

// Works because setPlainText emits textChanged before it returns, so the slot, and any nested run
// that cuts an overlong text, sees the flag set. The next change by the user is saved as usual and
// then replaces the file with the shown text.
void ContextEditWidget::setScriptTextUnsaved(const QString &text)
{
    m_bTextUnsaved = true;
    m_pContextEdit->setPlainText(text);
    m_bTextUnsaved = false;
}

void ContextEditWidget::slot_selectedItemChanged(QString strID)
{
    // A click on the row that is already current is ignored; reloading it would reset the cursor
    // and the undo history. An id without a row is ignored too.
    if (strID.isEmpty() || !m_pCurItem || strID == m_pCurItem->getID() || !m_items.contains(strID))
        return;
    setCurItem(m_items.value(strID));
}

void ContextEditWidget::slot_titleEditTextChanged(QString strText)
{
    // Setting the cut title emits textChanged again, and that nested run does the saving, hence
    // the return.
    if (strText.size() > kTitleLimit) {
        m_pTitleEdit->setText(strText.left(kTitleLimit));
        return;
    }
    const QString shown = m_pTitleEdit->text();
    // A title of blanks counts as none, so the row falls back to its untitled caption, while the
    // edit keeps what was typed. Other titles keep their outer blanks.
    m_strTitle = shown.trimmed().isEmpty() ? QString() : shown;
    if (m_pCurItem)
        m_pCurItem->setTitle(m_strTitle);
    writebackTitleForSave(m_strTitle);
}

// Stores the whole list on each title change. An index outside the list is ignored, so a change
// with no valid current script saves nothing.
void ContextEditWidget::writebackTitleForSave(const QString &title)
{
    if (m_iCurIndex < 0 || m_iCurIndex >= m_list.size())
        return;
    m_list[m_iCurIndex].prompterTitle = title;
    m_pStore->setPrompterList(m_list);
}

// Cuts the text to the limit, refreshes counter and Start button, then saves the brief and the
// text unless m_bTextUnsaved is set.
void ContextEditWidget::slot_contextEditTextChanged()
{
    QString text = m_pContextEdit->toPlainText();
    if (text.size() > kTextLimit) {
        const int cursor = m_pContextEdit->textCursor().position();
        const int excess = text.size() - kTextLimit;
        // The excess is taken from just before the cursor, where a paste has put it, so the older
        // text survives. Pasting 5 characters at position 100 of a full text gives size 20005 and
        // cursor 105: remove(100, 5) restores the old text. If the cursor stands before position
        // excess, as it does at 0 during loading, the end is cut instead.
        if (cursor >= excess)
            text.remove(cursor - excess, excess);
        else
            text.chop(excess);
        m_pContextEdit->setPlainText(text);
        // setPlainText sends the cursor to the start, so it is put back where the removed part
        // began, 100 in the example above.
        if (cursor - excess >= 0) {
            QTextCursor moved = m_pContextEdit->textCursor();
            moved.setPosition(cursor - excess);
            m_pContextEdit->setTextCursor(moved);
        }
        // The nested run has already handled the cut text; this run carries on with the same text
        // rather than the overlong one.
        text = m_pContextEdit->toPlainText();
    }
    m_strText = text;
    m_pCountLabel->setText(QStringLiteral("%1/").arg(text.size()));
    // Shown from 20000 * 9 / 10 = 18000 characters on.
    m_pCounter->setVisible(text.size() >= kTextLimit * 9 / 10);
    // A script whose file is no file of the folder has nothing to play.
    m_pStartBtn->setEnabled(!text.isEmpty() && m_iCurIndex >= 0 && m_iCurIndex < m_list.size()
                            && m_pStore->isUsableScriptFile(m_list.at(m_iCurIndex).saveFile));
    if (m_bTextUnsaved)
        return;
    // Whitespace at the end is dropped from what is saved, not from the edit; otherwise a space
    // could not be typed between two words.
    const QString trimmed = trimmedAtEnd(text);
    if (m_pCurItem)
        m_pCurItem->setBrief(trimmed.left(kBriefLength));
    writebackContextForSave(trimmed);
}

// Saves the brief in the index first and then the text in the script's file. For a script without
// a usable file just the brief is saved. A failed write is logged and the edit keeps its text.
void ContextEditWidget::writebackContextForSave(const QString &text)
{
    if (m_iCurIndex < 0 || m_iCurIndex >= m_list.size())
        return;
    PrompterInfo &info = m_list[m_iCurIndex];
    info.contextbref = text.left(kBriefLength);
    m_pStore->setPrompterList(m_list);
    if (!m_pStore->isUsableScriptFile(info.saveFile))
        return;
    if (!UserJsonFile::write(info.saveFile, text.toUtf8()))
        qDebug() << "The context file open failed:" << info.saveFile;
}

// Deletes nothing yet: it remembers the id and opens the menu, whose choice arrives in
// slot_queryDeletePrompterItem. The last script is refused.
void ContextEditWidget::slot_deleteOneItemByID(QString strID)
{
    if (m_list.size() <= 1)
        return;
    m_strIdToDelete = strID;
    showDeleteMenu(strID);
}

void ContextEditWidget::showDeleteMenu(const QString &id)
{
    auto *menu = new MoreOperationWindow(this);
    connect(menu, &MoreOperationWindow::signalOperation, this, &ContextEditWidget::slot_queryDeletePrompterItem);
    menu->addOperation(SingleOperationWidget::ScriptDelete, 0, -1);
    const int index = indexOfPrompterID(id);
    if (index < 0)
        return;
    menu->show();
    const QPoint listTopLeft = m_pListWidget->mapToGlobal(QPoint(0, 0));
    // Places the menu at the right edge of the list, 70 pixels further down per row: index 2 gives
    // 140. The list widget itself moves when scrolled, so its mapped corner already accounts for
    // the scroll position.
    menu->move(listTopLeft.x() + m_pListWidget->width(), listTopLeft.y() + index * 70);
}

void ContextEditWidget::slot_queryDeletePrompterItem(int operationType, int index)
{
    Q_UNUSED(index)
    if (operationType != SingleOperationWidget::ScriptDelete)
        return;
    // sender() is set when a menu's signal led here; on a direct call there is no menu to close.
    if (auto *menu = qobject_cast<MoreOperationWindow *>(sender()))
        menu->close();
    // The id is taken and cleared up front, so a repeated signal finds it empty and deletes
    // nothing more.
    const QString id = m_strIdToDelete;
    m_strIdToDelete.clear();
    if (id.isEmpty() || m_list.size() <= 1 || !m_pCurItem)
        return;
    // Another script goes and the edits stay untouched, but the current entry may move up. With
    // current index 3, deleting index 1 makes it 2, while deleting index 5 leaves it at 3.
    if (id != m_pCurItem->getID()) {
        const int removed = deletePrompterItem(id);
        if (removed >= 0 && removed < m_iCurIndex)
            --m_iCurIndex;
    } else {
        // Cleared before the row is destroyed, so setCurItem below finds no old row to deselect.
        m_pCurItem = nullptr;
        const int removed = deletePrompterItem(id);
        const QList<PrompterItem *> left = rows();
        // The script that moves into the gap becomes current, or the new last one if the end was
        // removed. Of three scripts, deleting index 0 selects index 0; deleting index 2 selects
        // qMin(2, 1) = 1.
        if (removed >= 0 && !left.isEmpty())
            setCurItem(left.value(qMin(removed, left.size() - 1)));
    }
    updateAddBtnState();
    // Needed for the branch that removed another script, since it does not pass through
    // setCurItem.
    if (m_list.size() == 1 && m_pCurItem)
        m_pCurItem->setMoreBtnVisible(false);
}

// Removes a script's row, file and list entry and returns the index it had, or -1 for an unknown
// id. The caller must settle m_iCurIndex. The row is deleted at once, so this must not run inside
// a signal of that same row; the menu step in between sees to that.
int ContextEditWidget::deletePrompterItem(const QString &id)
{
    const int index = indexOfPrompterID(id);
    if (index < 0)
        return -1;
    // takeAt hands over the layout item but not its widget, so both are deleted. Using the list
    // index here relies on rows and entries having the same order.
    if (QLayoutItem *row = m_pListLayout->takeAt(index)) {
        delete row->widget();
        delete row;
    }
    m_items.remove(id);
    // Copied, because the entry is removed from the list below.
    const QString file = m_list.at(index).saveFile;
    // Only a file of the script folder is ours to delete.
    if (m_pStore->isUsableScriptFile(file))
        QFile::remove(file);
    m_list.removeAt(index);
    m_pStore->setPrompterList(m_list);
    return index;
}

int ContextEditWidget::indexOfPrompterID(const QString &id) const
{
    for (int i = 0; i < m_list.size(); ++i) {
        if (m_list.at(i).prompterID == id)
            return i;
    }
    return -1;
}

void ContextEditWidget::slot_startBtnClicked()
{
    trackEvent(QStringLiteral("operation_type"), QStringLiteral("start"));
    trackEvent(QStringLiteral("script_number"), uint(m_list.size()));
    if (m_iCurIndex < 0 || m_iCurIndex >= m_list.size())
        return;
    const QString file = m_list.at(m_iCurIndex).saveFile;
    // The index names the file; only one the editor itself would open plays.
    if (!m_pStore->isUsableScriptFile(file)) {
        qInfo().noquote() << "HHHHH ----- the script to play is no file of the script folder:" << file;
        return;
    }
    // No save is needed first: the file was written as the text changed.
    emit sig_toStartTeleprompter(file);
    close();
    clearEditSelection();
}

// Collapses a selection to its start, so that the window does not show it when opened again.
// textCursor() returns a copy, which has to be set back to take effect.
void ContextEditWidget::clearEditSelection()
{
    QTextCursor cursor = m_pContextEdit->textCursor();
    if (!cursor.hasSelection())
        return;
    cursor.setPosition(cursor.selectionStart());
    m_pContextEdit->setTextCursor(cursor);
}

void ContextEditWidget::trackEvent(const QString &property, const QVariant &value)
{
    CSaTrack::CreateInstance()->track(QStringLiteral("prompter"), {{property, value}});
}

// Shows the scroll bar while the mouse is over the list, and moves the focus from the title to the
// text on Return. The events are passed on to the base class, not swallowed here.
bool ContextEditWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pScrollArea && event->type() == QEvent::Enter)
        m_pVScrollBar->show();
    else if (watched == m_pScrollArea && event->type() == QEvent::Leave)
        m_pVScrollBar->hide();
    else if (watched == m_pTitleEdit && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = key->modifiers();
        // The Enter key of the number pad carries KeypadModifier, so it is accepted too;
        // combinations with Shift, Ctrl or Alt do nothing here.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (mods == Qt::NoModifier || mods == Qt::KeypadModifier))
            m_pContextEdit->setFocus();
    }
    return BaseMoveDialogWithBackImage::eventFilter(watched, event);
}
