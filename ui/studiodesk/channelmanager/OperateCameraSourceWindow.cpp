/*
 * Lays one type box over three pages of fields, one of them shown at a time, and reports a
 * confirmed page to the opener by signal. Construction fills the type box, then showFirstPage
 * picks the page; after that slotTypeChanged refills a page whenever its kind is chosen.
 * slotConfirm passes to the confirm method of the shown kind, which checks its fields in order and
 * stops at the first refusal. The saved web cameras are read once, local cameras anew each time
 * their page is filled. Both lists sit one position behind their boxes, whose entry 0 is "None".
 */
#include "OperateCameraSourceWindow.h"

#include "studiodesk/BridgeConnector.h"
#include "studiodesk/channelmanager/dialogparts/OlderDialogForm.h"
#include "studiodesk/channelmanager/dialogparts/OlderDialogTitle.h"
#include "QCustomToolTip.h"
#include "studiodesk/ScenarioInfoManager.h"
#include "studiodesk/VideoSourceManager.h"
#include "vyocommonlib/widgets/customcombox.h"

#include <QDebug>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QUuid>
#include <QVBoxLayout>

namespace {

// At most 48 CJK ideographs, white-space characters, ASCII letters or digits.
const QString kCameraNamePattern = QStringLiteral("^[\\x{4E00}-\\x{9FA5}\\sa-zA-Z0-9]{0,48}");

// The name pattern admits white space, so a name of three spaces gets past the validator; trimming
// before the test catches it.
bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

} // namespace

OperateCameraSourceWindow::OperateCameraSourceWindow(int sceneIndex, int channelIndex, QWidget *parent)
    : OperateCameraSourceWindow(AddCamera, sceneIndex, channelIndex, -1, parent)
{
}

// The source index counts only for an edit. Any other operation stores -1, which equals no
// position in an area, so isDuplicate then takes every hit for another source. buildInterface has
// to run before showFirstPage, which works on the boxes and pages it makes.
OperateCameraSourceWindow::OperateCameraSourceWindow(int operation, int sceneIndex, int channelIndex,
                                                     int sourceIndex, QWidget *parent)
    : BaseMoveDialogWithBackImage(QStringLiteral(":/resources/channels/operatecamera_bg.png"), 43, 33, 43, 59, true,
                                  true, parent)
    , m_iOperation(operation)
    , m_iSceneIndex(sceneIndex)
    , m_iChannelIndex(channelIndex)
    , m_iSourceIndex(operation == EditCamera ? sourceIndex : -1)
{
    // The window must be created with new, and a pointer kept past its closing dangles. Qt defers
    // the deletion, so a confirm method can still return normally after calling close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setObjectName(QStringLiteral("OperateCameraSourceWindow"));
    buildInterface();
    showFirstPage();
}

void OperateCameraSourceWindow::buildInterface()
{
    setFixedSize(350, 465);
    // With click focus, a press on the window's own background takes the focus out of a text field
    // and so ends its editing.
    setFocusPolicy(Qt::ClickFocus);
    setFocus();
    QVBoxLayout *layout = OlderDialogForm::windowColumn(this);
    QPushButton *close = nullptr;
    layout->addLayout(olderDialogTitleRow(this, m_iOperation == EditCamera ? tr("Edit Camera") : tr("Add Camera"),
                                          QStringLiteral("#1F1F22"), QMargins(3, 0, 0, 8), 0, close));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    QVBoxLayout *body = OlderDialogForm::settingsColumn();
    m_pTypeBox = OlderDialogForm::makeBox(this, QStringLiteral("typeBox"));
    body->addLayout(OlderDialogForm::captioned(this, tr("Type"), m_pTypeBox, 12));
    m_pDeviceBox = OlderDialogForm::makeBox(this, QStringLiteral("deviceBox"));
    m_pCameraNameEdit =
        OlderDialogForm::makeField(this, QStringLiteral("cameraNameEdit"), tr("Click to enter camera name"));
    m_pLocalCameraPage = buildPage(tr("Select Camera"), m_pDeviceBox, tr("Camera Name"), m_pCameraNameEdit);
    m_pWebCameraBox = OlderDialogForm::makeBox(this, QStringLiteral("webCameraBox"));
    m_pWebsiteEdit = OlderDialogForm::makeField(this, QStringLiteral("websiteEdit"));
    m_pWebCameraPage = buildPage(tr("Camera Name"), m_pWebCameraBox, tr("Website"), m_pWebsiteEdit);
    m_pNewCameraNameEdit = OlderDialogForm::makeField(this, QStringLiteral("newCameraNameEdit"));
    m_pNewCameraUrlEdit = OlderDialogForm::makeField(this, QStringLiteral("newCameraUrlEdit"));
    m_pNewWebCameraPage = buildPage(tr("Camera Name"), m_pNewCameraNameEdit, tr("Website"), m_pNewCameraUrlEdit);
    m_pLocalCameraPage->setObjectName(QStringLiteral("localCameraPage"));
    m_pWebCameraPage->setObjectName(QStringLiteral("webCameraPage"));
    m_pNewWebCameraPage->setObjectName(QStringLiteral("newWebCameraPage"));
    for (QWidget *page : {m_pLocalCameraPage, m_pWebCameraPage, m_pNewWebCameraPage})
        body->addWidget(page);
    // The pages share one column and hidden widgets take no room, so whichever shows sits in the
    // same place. Hiding two here leaves the local page visible even when showFirstPage returns
    // without choosing one.
    m_pWebCameraPage->hide();
    m_pNewWebCameraPage->hide();
    layout->addLayout(body);

    QPushButton *cancel = nullptr;
    QPushButton *ok = nullptr;
    layout->addLayout(OlderDialogForm::buttonRow(this, tr("Cancel"), tr("OK"), cancel, ok));
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(ok, &QPushButton::clicked, this, &OperateCameraSourceWindow::slotConfirm);

    const QRegularExpression namePattern(kCameraNamePattern);
    // Qt's validator matches the whole text, so the pattern needs no closing anchor. It restrains
    // typing only: setText can still put in a device name that has, say, brackets.
    m_pCameraNameEdit->setValidator(new QRegularExpressionValidator(namePattern, m_pCameraNameEdit));
    m_pNewCameraNameEdit->setValidator(new QRegularExpressionValidator(namePattern, m_pNewCameraNameEdit));
    // QLineEdit withholds editingFinished while its text fails the validator, which a device name
    // may do; the focus-out filter covers that case. When both fire, the slot runs twice with the
    // same result.
    m_pCameraNameEdit->installEventFilter(this);
    m_pWebsiteEdit->installEventFilter(this);
    connect(m_pCameraNameEdit, &QLineEdit::editingFinished, this,
            &OperateCameraSourceWindow::slotEditLocalCameraOver);
    connect(m_pWebsiteEdit, &QLineEdit::editingFinished, this, &OperateCameraSourceWindow::slotEditWebsiteOver);
    // This signal also comes from changes made in code, so filling the box runs
    // slotSelectedSource; fillDeviceBox is ordered around that.
    connect(m_pDeviceBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &OperateCameraSourceWindow::slotSelectedSource);
    // activated comes only from the user's own choice, so fillWebCameraBox has to set the address
    // itself. Choosing the same entry again puts the saved address back.
    connect(m_pWebCameraBox, QOverload<int>::of(&QComboBox::activated), this,
            &OperateCameraSourceWindow::slotSelectedSource);

    m_pTypeBox->addItem(tr("Local Camera"));
    m_pTypeBox->addItem(tr("Web Camera"));
    m_webCameraList.clear();
    VideoSourceManager::getInstance()->getWebCamList(m_webCameraList);
    // With 9 saved cameras the third entry is offered; with 10 it is absent, and the page for a
    // new web camera cannot be reached.
    if (m_webCameraList.size() < kMaxSavedWebCameras)
        m_pTypeBox->addItem(tr("Add web camera"));
    // Connected after the entries are in: the first addItem moves the index from -1 to 0 and would
    // otherwise run slotTypeChanged in the middle of building.
    connect(m_pTypeBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &OperateCameraSourceWindow::slotTypeChanged);
}

QWidget *OperateCameraSourceWindow::buildPage(const QString &firstCaption, QWidget *first,
                                              const QString &secondCaption, QWidget *second)
{
    auto *page = new QWidget(this);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addLayout(OlderDialogForm::captioned(page, firstCaption, first, 12));
    column->addLayout(OlderDialogForm::captioned(page, secondCaption, second, 12));
    return page;
}

// An edit opens on the kind of its source; a source that cannot be read, or
// is no camera, leaves the local page with an empty device box.
void OperateCameraSourceWindow::showFirstPage()
{
    // The type box already stands at entry 0, so no index change would fill the local page; the
    // slot is called directly. The same holds for an edited local camera below.
    if (m_iOperation != EditCamera) {
        slotTypeChanged(LocalCameraEntry);
        return;
    }
    SourceInfo source;
    if (!readEditedSource(source)) {
        qInfo() << "camera source window for a source the older store does not hold:" << m_iSceneIndex
                << m_iChannelIndex << m_iSourceIndex;
        return;
    }
    if (source.type == LocalCameraKind) {
        m_pTypeBox->setCurrentIndex(LocalCameraEntry);
        slotTypeChanged(LocalCameraEntry);
    } else if (source.type == WebCameraKind) {
        // Moving from entry 0 to 1 emits the change, so slotTypeChanged runs without a direct
        // call.
        m_pTypeBox->setCurrentIndex(WebCameraEntry);
    }
}

// Asks the store on every call instead of keeping a copy, so a confirm compares with what the
// store holds at that moment. For an add it returns false without asking and leaves source as the
// caller made it.
bool OperateCameraSourceWindow::readEditedSource(SourceInfo &source) const
{
    return m_iOperation == EditCamera
           && ScenarioInfoManager::getInstance()->getSourceInfo(m_iSceneIndex, m_iChannelIndex, m_iSourceIndex,
                                                                source);
}

// Opening a page drops what was typed on it before. In an edit the fill methods then choose the
// source's own camera again, if it is listed.
void OperateCameraSourceWindow::slotTypeChanged(int typeIndex)
{
    m_pLocalCameraPage->setVisible(typeIndex == LocalCameraEntry);
    m_pWebCameraPage->setVisible(typeIndex == WebCameraEntry);
    m_pNewWebCameraPage->setVisible(typeIndex != LocalCameraEntry && typeIndex != WebCameraEntry);
    if (typeIndex == LocalCameraEntry) {
        m_pCameraNameEdit->clear();
        m_localCameraList.clear();
        VideoSourceManager::getInstance()->getLocalCameraList(m_localCameraList);
        fillDeviceBox();
    } else if (typeIndex == WebCameraEntry) {
        m_pWebsiteEdit->clear();
        fillWebCameraBox();
    } else {
        m_pNewCameraNameEdit->clear();
        m_pNewCameraUrlEdit->clear();
    }
}

// Of several devices with the edited source's key, the last stays chosen.
void OperateCameraSourceWindow::fillDeviceBox()
{
    // Clearing the box and adding "None" move its index and so pass through slotSelectedSource,
    // which empties the name field.
    m_pDeviceBox->clear();
    m_pDeviceBox->addItem(tr("None"));
    SourceInfo source;
    const bool edited = readEditedSource(source);
    for (int i = 0; i < m_localCameraList.size(); ++i) {
        // Only the map's first entry is read: its key is the name shown, its value identifies the
        // camera. The map must not be empty, since firstKey() and first() require an entry.
        const QMap<QString, QString> &device = m_localCameraList.at(i);
        m_pDeviceBox->addItem(device.firstKey());
        if (edited && device.first().compare(source.fullName, Qt::CaseInsensitive) == 0) {
            // The index change runs slotSelectedSource at once, which writes the device's own name
            // into the field. The source's name must follow it, or a renamed camera would open
            // under its device name.
            m_pDeviceBox->setCurrentIndex(i + 1);
            m_pCameraNameEdit->setText(source.name);
            m_strRememberedCameraName = source.name;
        }
    }
}

void OperateCameraSourceWindow::fillWebCameraBox()
{
    m_pWebCameraBox->clear();
    m_pWebCameraBox->addItem(tr("None"));
    SourceInfo source;
    const bool edited = readEditedSource(source);
    for (int i = 0; i < m_webCameraList.size(); ++i) {
        const WebCamItemDataInfo &camera = m_webCameraList.at(i);
        m_pWebCameraBox->addItem(camera.name);
        // Web cameras are matched by their id, exactly, so an edit still finds its camera after
        // the address was changed.
        if (edited && camera.id == source.fullName) {
            m_pWebCameraBox->setCurrentIndex(i + 1);
            m_pWebsiteEdit->setText(camera.url);
        }
    }
}

// Decided by the kind shown, whichever box sent it.
void OperateCameraSourceWindow::slotSelectedSource(int sourceIndex)
{
    if (m_pTypeBox->currentIndex() == LocalCameraEntry) {
        // Index 0 is "None" and -1 an emptied box; both clear the name. Entry 3 reads list element
        // 2.
        if (sourceIndex <= 0 || sourceIndex > m_localCameraList.size()) {
            m_pCameraNameEdit->clear();
            return;
        }
        m_strRememberedCameraName = m_localCameraList.at(sourceIndex - 1).firstKey();
        m_pCameraNameEdit->setText(m_strRememberedCameraName);
        return;
    }
    if (sourceIndex > 0 && sourceIndex <= m_webCameraList.size())
        m_pWebsiteEdit->setText(m_webCameraList.at(sourceIndex - 1).url);
    else
        m_pWebsiteEdit->clear();
}

void OperateCameraSourceWindow::slotConfirm()
{
    switch (m_pTypeBox->currentIndex()) {
    case LocalCameraEntry:
        slotConfirmLocalCamera();
        break;
    case WebCameraEntry:
        slotConfirmWebCamera();
        break;
    default:
        slotConfirmAddWebCamera();
        break;
    }
}

// While source 2 is edited, a hit at 2 is the source itself and passes, a hit at 0 is a duplicate.
// A negative result means the area does not show the camera.
bool OperateCameraSourceWindow::isDuplicate(const QString &cameraKey) const
{
    const int shown = ScenarioInfoManager::getInstance()->getCameraSourceIndex(m_iSceneIndex, m_iChannelIndex,
                                                                               cameraKey);
    return shown >= 0 && shown != m_iSourceIndex;
}

// Pass -1 as except to compare with every saved camera. Callers trim url first; the saved
// addresses are compared as they are.
int OperateCameraSourceWindow::savedCameraWithUrl(const QString &url, int except) const
{
    for (int i = 0; i < m_webCameraList.size(); ++i) {
        if (i != except && m_webCameraList.at(i).url.compare(url, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void OperateCameraSourceWindow::slotConfirmLocalCamera()
{
    // "None" gives 0 - 1 = -1 and a box that was never filled gives -2; both are refused.
    const int device = m_pDeviceBox->currentIndex() - 1;
    if (device < 0 || device >= m_localCameraList.size()) {
        showTip(m_pDeviceBox, tr("The camera cannot be empty"));
        return;
    }
    const QString key = m_localCameraList.at(device).first();
    if (isDuplicate(key)) {
        showTip(m_pDeviceBox, tr("camera can not be duplicate"));
        return;
    }
    if (isBlank(m_pCameraNameEdit->text())) {
        showTip(m_pCameraNameEdit, tr("The camera name cannot be empty"));
        return;
    }
    const QString name = m_pCameraNameEdit->text().trimmed();
    if (m_iOperation != EditCamera) {
        emit signalAddCamera(LocalCameraKind, name, key);
        close();
        return;
    }
    SourceInfo source;
    if (!readEditedSource(source))
        return;
    // At most one change goes out: another camera outranks a new name, and the name travels with
    // either. When neither differs, the window closes without a signal.
    if (source.type != LocalCameraKind || source.fullName != key)
        emit signalUpdateCamera(m_iSourceIndex, LocalCameraKind, name, key, CameraChanged);
    else if (source.name != name)
        emit signalUpdateCamera(m_iSourceIndex, LocalCameraKind, name, key, NameChanged);
    close();
}

void OperateCameraSourceWindow::slotConfirmWebCamera()
{
    const int chosen = m_pWebCameraBox->currentIndex() - 1;
    if (chosen < 0 || chosen >= m_webCameraList.size()) {
        showTip(m_pWebCameraBox, tr("The camera can not be none"));
        return;
    }
    const WebCamItemDataInfo camera = m_webCameraList.at(chosen);
    if (isDuplicate(camera.id)) {
        showTip(m_pWebCameraBox, tr("camera can not be duplicate"));
        return;
    }
    if (isBlank(m_pWebsiteEdit->text())) {
        showTip(m_pWebsiteEdit, tr("The URL cannot be empty"));
        return;
    }
    const QString url = m_pWebsiteEdit->text().trimmed();
    // The chosen camera is left out of the search; otherwise confirming its unchanged address
    // would be refused as a repeat of itself.
    if (savedCameraWithUrl(url, chosen) >= 0) {
        showTip(m_pWebsiteEdit, tr("The URL cannot be repeated"));
        return;
    }
    const QString name = m_pWebCameraBox->currentText();
    SourceInfo source;
    if (m_iOperation == EditCamera && !readEditedSource(source))
        return;
    // -1 stands for nothing to report. An edit that keeps both camera and address closes silently,
    // while an add emits its signal whatever this holds.
    int change = -1;
    if (camera.url != url) {
        // The id stays the same, so sources that refer to the camera by id keep their reference.
        // The settings are updated ahead of the signals below, so a receiver looking up the id
        // does so after the change.
        WebCamItemDataInfo changed{camera.id, camera.name, url};
        SettingsDataManager::Instance()->updateOneWebcamInfo(changed);
        m_webCameraList[chosen] = changed;
        qInfo() << "the address of a saved web camera changed:" << camera.id;
        change = UrlChanged;
    } else if (m_iOperation == EditCamera && (source.type != WebCameraKind || source.fullName != camera.id)) {
        change = CameraChanged;
    }
    if (m_iOperation != EditCamera)
        emit signalAddCamera(WebCameraKind, name, camera.id);
    else if (change >= 0)
        emit signalUpdateCamera(m_iSourceIndex, WebCameraKind, name, camera.id, change);
    if (change == UrlChanged)
        emit BridgeConnector::getInstance()->signalWebCameraUrlChanged(source.sourceId, camera.id);
    close();
}

void OperateCameraSourceWindow::slotConfirmAddWebCamera()
{
    if (isBlank(m_pNewCameraNameEdit->text())) {
        showTip(m_pNewCameraNameEdit, tr("The camera name cannot be empty"));
        return;
    }
    if (isBlank(m_pNewCameraUrlEdit->text())) {
        showTip(m_pNewCameraUrlEdit, tr("The URL cannot be empty"));
        return;
    }
    const QString url = m_pNewCameraUrlEdit->text().trimmed();
    if (savedCameraWithUrl(url, -1) >= 0) {
        showTip(m_pNewCameraUrlEdit, tr("The URL cannot be repeated"));
        return;
    }
    // The fresh id cannot match a source already in the area, so this path needs no isDuplicate
    // check, and an edit reports CameraChanged without comparing.
    const WebCamItemDataInfo camera{QUuid::createUuid().toString(), m_pNewCameraNameEdit->text().trimmed(), url};
    // Saved before the signal, which carries the id and name but no address; whoever needs the
    // address has to get it by the id.
    SettingsDataManager::Instance()->addOneWebcamInfo(camera);
    qInfo() << "a web camera saved:" << camera.id;
    if (m_iOperation != EditCamera)
        emit signalAddCamera(WebCameraKind, camera.name, camera.id);
    else
        emit signalUpdateCamera(m_iSourceIndex, WebCameraKind, camera.name, camera.id, CameraChanged);
    close();
}

void OperateCameraSourceWindow::slotEditLocalCameraOver()
{
    setFocus();
    // An emptied field gets its last name back: after "Desk" is deleted, leaving the field
    // restores "Desk". Spaces alone are not empty here and are remembered; the confirm refuses
    // them.
    if (m_pCameraNameEdit->text().isEmpty())
        m_pCameraNameEdit->setText(m_strRememberedCameraName);
    else
        m_strRememberedCameraName = m_pCameraNameEdit->text();
}

void OperateCameraSourceWindow::slotEditWebsiteOver()
{
    setFocus();
}

// The tip fills the band above the control, from its left edge.
void OperateCameraSourceWindow::showTip(QWidget *control, const QString &message)
{
    // The offset is relative to the control: one whose top left corner is at (300, 500) on the
    // screen gets its tip at (300, 455).
    QCustomToolTip::showText(control->mapToGlobal(QPoint(0, -45)), message, this, 2000, QCustomToolTip::BottomRight,
                             true, 8, 4, 8, 4, QColor(QStringLiteral("#FFFFFF")), QColor(QStringLiteral("#1F1F22")));
}

bool OperateCameraSourceWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_pCameraNameEdit)
            slotEditLocalCameraOver();
        else if (watched == m_pWebsiteEdit)
            slotEditWebsiteOver();
    }
    // The event goes on to the base class in every case; returning true for a focus-out would keep
    // it from the line edit, which needs it to finish editing.
    return BaseMoveDialogWithBackImage::eventFilter(watched, event);
}
