/*
 * Lays out the general settings page and turns the user's choices into signals. The owner fills
 * the page through the setters and acts on the signals; the recordings folder is the exception,
 * which the page reads from and writes to SettingsDataManager itself. Setters stay silent in two
 * ways: the combo boxes are connected to activated, which only a user's choice emits, while the
 * check boxes are connected to toggled, which setChecked emits too, so their setters block
 * signals.
 */
#include "CBaseSetWidget.h"

#include "platform/DialogStacking.h"

#include "SettingsDataManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

const char kBaseSetTitleStyle[] = "QLabel{color:#1F1F22; font-size:14px; font-weight:600;}";
const char kBaseSetRowStyle[] = "QLabel{color:#454A6C; font-size:12px;} QCheckBox{color:#454A6C; font-size:12px;}";

struct LanguageRow
{
    const char *code;
    const char *name;   // in its own language, never translated
};

// The one source for both languageCodes() and the language box, so the two keep the same order.
// The first row is what a new page shows until setCurrentLan is called. Names are UTF-8 bytes and
// have to be read with fromUtf8; the codes are plain ASCII.
const LanguageRow kLanguageRows[] = {
    {"en", "English"},
    {"zh", "\xE7\xAE\x80\xE4\xBD\x93\xE4\xB8\xAD\xE6\x96\x87"},
    {"zh-tw", "\xE7\xB9\x81\xE9\xAB\x94\xE4\xB8\xAD\xE6\x96\x87"},
};

// The fixed width makes the fields of the language, resolution and folder rows start at the same
// place.
QLabel *baseSetLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFixedWidth(120);
    return label;
}

} // namespace

const QStringList &CBaseSetWidget::languageCodes()
{
    static const QStringList codes = [] {
        QStringList list;
        for (const LanguageRow &row : kLanguageRows)
            list << QString::fromLatin1(row.code);
        return list;
    }();
    return codes;
}

// These texts are both what the box shows and the value sig_resolutionChange carries and
// setCurResolution looks up, so they are not translated.
const QStringList &CBaseSetWidget::resolutionTexts()
{
    static const QStringList texts = {QStringLiteral("720P@15fps"), QStringLiteral("720P@30fps"),
                                      QStringLiteral("1080P@15fps"), QStringLiteral("1080P@30fps")};
    return texts;
}

CBaseSetWidget::CBaseSetWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CBaseSetWidget"));
    setStyleSheet(QString::fromLatin1(kBaseSetRowStyle));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 0, 24, 0);
    column->setSpacing(12);

    auto *title = new QLabel(tr("General"), this);
    title->setStyleSheet(QString::fromLatin1(kBaseSetTitleStyle));
    column->addWidget(title);

    auto *languageRow = new QHBoxLayout;
    languageRow->addWidget(baseSetLabel(tr("Language"), this));
    m_pLanguageBox = new QComboBox(this);
    // The code travels as item data beside the shown name; currentLanguage() and setCurrentLan
    // work on that data.
    for (const LanguageRow &row : kLanguageRows)
        m_pLanguageBox->addItem(QString::fromUtf8(row.name), QString::fromLatin1(row.code));
    languageRow->addWidget(m_pLanguageBox, 1);
    column->addLayout(languageRow);
    // Unlike currentIndexChanged, activated ignores setCurrentIndex, but it also comes when the
    // user picks the entry already shown, so receivers may get an unchanged language.
    connect(m_pLanguageBox, QOverload<int>::of(&QComboBox::activated), this, [this] {
        emit sig_languagechanged(currentLanguage());
        emit sig_toShowRestartAppTips();
    });

    auto *resolutionRow = new QHBoxLayout;
    resolutionRow->addWidget(baseSetLabel(tr("Resolution"), this));
    m_pResolutionBox = new QComboBox(this);
    m_pResolutionBox->addItems(resolutionTexts());
    resolutionRow->addWidget(m_pResolutionBox, 1);
    column->addLayout(resolutionRow);
    connect(m_pResolutionBox, QOverload<int>::of(&QComboBox::activated), this,
            [this] { emit sig_resolutionChange(currentResolution()); });

    m_pAutoStart = addCheckRow(column, tr("Start Ocuvi when the desktop starts"));
    connect(m_pAutoStart, &QCheckBox::toggled, this, &CBaseSetWidget::sig_autoStartStateChange);
    m_pAutoLogin = addCheckRow(column, tr("Sign in automatically"));
    connect(m_pAutoLogin, &QCheckBox::toggled, this, &CBaseSetWidget::sig_autoLoginStateChange);
    m_pAutoUpdate = addCheckRow(column, tr("Update automatically"));
    connect(m_pAutoUpdate, &QCheckBox::toggled, this, &CBaseSetWidget::sig_autoUpdateStateChange);
    m_pWatermark = addCheckRow(column, tr("Add a watermark to the picture"));
    connect(m_pWatermark, &QCheckBox::toggled, this, &CBaseSetWidget::sig_addWatermark);
    m_pSystemSound = addCheckRow(column, tr("Record the whole desktop's sound"));
    // Starts with the text for false because a new check box is unchecked; from here on the
    // toggled handler and setRecordSoundFlag keep the two in step.
    m_pSoundHint = new QLabel(SettingsDataManager::recordedSoundText(false), this);
    m_pSoundHint->setObjectName(QStringLiteral("recordSoundHint"));
    m_pSoundHint->setWordWrap(true);
    column->addWidget(m_pSoundHint);
    connect(m_pSystemSound, &QCheckBox::toggled, this, [this](bool on) {
        m_pSoundHint->setText(SettingsDataManager::recordedSoundText(on));
        emit sig_soundConfigChanged(on);
        emit sig_toShowSoundTips();
    });

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(baseSetLabel(tr("Recordings folder"), this));
    m_pFolderLabel = new QLabel(this);
    m_pFolderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    folderRow->addWidget(m_pFolderLabel, 1);
    m_pFolderButton = new QPushButton(tr("Change"), this);
    m_pFolderButton->setCursor(Qt::PointingHandCursor);
    folderRow->addWidget(m_pFolderButton);
    column->addLayout(folderRow);
    connect(m_pFolderButton, &QPushButton::clicked, this, &CBaseSetWidget::chooseRecordFolder);
    showRecordFolder();
}

// The new box is unchecked and lands below what the column already holds, so the order of the
// calls is the order on the page. The caller connects it.
QCheckBox *CBaseSetWidget::addCheckRow(QVBoxLayout *column, const QString &text)
{
    auto *box = new QCheckBox(text, this);
    box->setCursor(Qt::PointingHandCursor);
    column->addWidget(box);
    return box;
}

// The code has to match a row exactly: "zh-tw" gives index 2, while an unknown code gives -1 and
// leaves the choice as it was.
void CBaseSetWidget::setCurrentLan(const QString &language)
{
    const int index = m_pLanguageBox->findData(language);
    if (index >= 0)
        m_pLanguageBox->setCurrentIndex(index);
}

void CBaseSetWidget::setAutoStartOnPoweron(bool on)
{
    // Without the blocker, filling the page would emit sig_autoStartStateChange as if the user had
    // clicked. It ends with the function, so later clicks are announced again.
    const QSignalBlocker blocker(m_pAutoStart);
    m_pAutoStart->setChecked(on);
}

void CBaseSetWidget::setAutoLogin(bool on)
{
    const QSignalBlocker blocker(m_pAutoLogin);
    m_pAutoLogin->setChecked(on);
}

void CBaseSetWidget::setAutoUpdate(bool on)
{
    const QSignalBlocker blocker(m_pAutoUpdate);
    m_pAutoUpdate->setChecked(on);
}

void CBaseSetWidget::setRecordSoundFlag(bool systemSound)
{
    const QSignalBlocker blocker(m_pSystemSound);
    m_pSystemSound->setChecked(systemSound);
    // The blocker also keeps the toggled handler from running, so the hint has to be set here.
    m_pSoundHint->setText(SettingsDataManager::recordedSoundText(systemSound));
}

void CBaseSetWidget::setCurResolution(const QString &text)
{
    const int index = m_pResolutionBox->findText(text);
    if (index >= 0)
        m_pResolutionBox->setCurrentIndex(index);
}

void CBaseSetWidget::setAddWatermark(bool add)
{
    const QSignalBlocker blocker(m_pWatermark);
    m_pWatermark->setChecked(add);
}

QString CBaseSetWidget::currentLanguage() const
{
    return m_pLanguageBox->currentData().toString();
}

QString CBaseSetWidget::currentResolution() const
{
    return m_pResolutionBox->currentText();
}

// Read from the store on each call; the page keeps no copy that could go stale.
QString CBaseSetWidget::recordFolder() const
{
    return SettingsDataManager::Instance()->getRecordSavePath();
}

// Runs a modal folder dialog that opens at the stored folder. Cancelling, or picking the folder
// already stored, changes nothing and emits nothing.
void CBaseSetWidget::chooseRecordFolder()
{
    QFileDialog picker(this, tr("Recordings folder"), recordFolder());
    picker.setObjectName(QStringLiteral("recordFolderPicker"));
    picker.setFileMode(QFileDialog::Directory);
    picker.setOption(QFileDialog::ShowDirsOnly);
    // Without a window manager nothing else keeps it above the settings.
    DialogStacking::keepAbove(&picker);
    if (picker.exec() != QDialog::Accepted || picker.selectedFiles().isEmpty())
        return;
    const QString folder = picker.selectedFiles().first();
    if (folder.isEmpty() || folder == recordFolder())
        return;
    // Store first: showRecordFolder reads the path back from the store, and receivers of the
    // signal find the new folder there.
    SettingsDataManager::Instance()->setRecordSavePath(folder);
    showRecordFolder();
    emit sig_notifyRecordSavePathChanged();
}

void CBaseSetWidget::showRecordFolder()
{
    const QString folder = recordFolder();
    // An empty path stands for the default folder and is shown as words. Native separators are for
    // display only; the stored path keeps the form the dialog gave.
    m_pFolderLabel->setText(folder.isEmpty() ? tr("The default folder") : QDir::toNativeSeparators(folder));
}
