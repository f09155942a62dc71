#include "PublishVideoDlg.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

const QSize kCoverSize(208, 117);
constexpr int kTitleLimit = 48;
constexpr qint64 kCopyChunk = 1 << 20;

} // namespace

PublishVideoDlg::PublishVideoDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PublishVideoDlg"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(730, 515);
    setWindowTitle(tr("Upload Video, share via link fast and easy"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(43, 36, 45, 44);
    layout->setSpacing(8);
    auto *heading = new QLabel(tr("Upload Video, share via link fast and easy"), this);
    heading->setFixedHeight(20);
    layout->addWidget(heading);

    auto *mainRow = new QHBoxLayout;
    mainRow->setContentsMargins(0, 27, 0, 27);
    mainRow->setSpacing(24);
    auto *leftColumn = new QVBoxLayout;
    leftColumn->addWidget(new QLabel(tr("Thumbnail"), this));
    m_pCoverLabel = new QLabel(this);
    m_pCoverLabel->setObjectName(QStringLiteral("publishvideocoverlabel"));
    m_pCoverLabel->setFixedSize(kCoverSize);
    m_pCoverLabel->setStyleSheet(QStringLiteral("background:#EFEFEF;border-radius:8px;"));
    leftColumn->addWidget(m_pCoverLabel);
    leftColumn->addStretch();
    mainRow->addLayout(leftColumn);

    auto *rightColumn = new QVBoxLayout;
    rightColumn->addWidget(new QLabel(tr("Title"), this));
    m_pTitleEdit = new QLineEdit(this);
    m_pTitleEdit->setObjectName(QStringLiteral("publishvideotitleedit"));
    m_pTitleEdit->setFixedSize(372, 48);
    m_pTitleEdit->setMaxLength(kTitleLimit);
    m_pTitleEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^.{0,48}")), this));
    m_pTitleEdit->setPlaceholderText(tr("Input title here"));
    m_pTitleEdit->setContextMenuPolicy(Qt::NoContextMenu);
    rightColumn->addWidget(m_pTitleEdit);
    m_pFileLabel = new QLabel(this);
    m_pFileLabel->setObjectName(QStringLiteral("publishvideofilelabel"));
    m_pFileLabel->setWordWrap(true);
    rightColumn->addWidget(m_pFileLabel);
    m_pErrorLabel = new QLabel(this);
    m_pErrorLabel->setObjectName(QStringLiteral("publishvideoerrorlabel"));
    m_pErrorLabel->setWordWrap(true);
    m_pErrorLabel->setStyleSheet(QStringLiteral("color:#D93535;"));
    m_pErrorLabel->hide();
    rightColumn->addWidget(m_pErrorLabel);
    rightColumn->addStretch();
    mainRow->addLayout(rightColumn);
    layout->addLayout(mainRow);

    auto *bottomBar = new QHBoxLayout;
    m_pSaveBtn = new QPushButton(tr("Save"), this);
    m_pSaveBtn->setObjectName(QStringLiteral("publishvideosavebtn"));
    m_pSaveBtn->setFixedSize(120, 36);
    bottomBar->addWidget(m_pSaveBtn);
    bottomBar->addStretch();
    m_pCancelBtn = new QPushButton(tr("Cancel"), this);
    m_pCancelBtn->setObjectName(QStringLiteral("publishvideocancelbtn"));
    m_pCancelBtn->setFixedSize(120, 36);
    bottomBar->addWidget(m_pCancelBtn);
    layout->addLayout(bottomBar);

    connect(m_pSaveBtn, &QPushButton::clicked, this, &PublishVideoDlg::onSaveClicked);
    connect(m_pCancelBtn, &QPushButton::clicked, this, &PublishVideoDlg::onCancelClicked);
    connect(this, &QDialog::rejected, this, &PublishVideoDlg::sig_clickCancel);
}

void PublishVideoDlg::setCoverImg(const QString &path)
{
    const QPixmap picture(path);
    if (picture.isNull()) {
        qWarning() << "PublishVideoDlg: cover" << path << "does not load";
        return;
    }
    m_strCoverPath = path;
    m_coverPixmap = picture.scaled(kCoverSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    m_pCoverLabel->setPixmap(m_coverPixmap);
}

void PublishVideoDlg::setFileNameAndDuratonInfo(const QString &file, const int duration, int fpsType,
                                                int resolutionType)
{
    m_strFile = file;
    m_iDuration = duration;
    m_iFpsType = fpsType;
    m_iResolutionType = resolutionType;
    m_pFileLabel->setText(QFileInfo(file).fileName());
}

void PublishVideoDlg::resetInputs()
{
    m_pTitleEdit->clear();
    m_strCoverPath.clear();
    m_coverPixmap = QPixmap();
    m_pCoverLabel->clear();
    m_pTitleEdit->setFocus();
}

void PublishVideoDlg::onCancelClicked()
{
    hide();
    emit sig_clickCancel();
}

QString PublishVideoDlg::proposedSavePath() const
{
    QString folder = m_strLastSaveDir;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!QDir(folder).exists())
        folder = QDir::homePath();
    const QString name = QStringLiteral("Ocuvi Video_%1.mp4")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
    return QDir(folder).filePath(name);
}

void PublishVideoDlg::onSaveClicked()
{
    QString target =
        QFileDialog::getSaveFileName(this, tr("Save File"), proposedSavePath(), tr("Video (*.mp4)"));
    if (target.isEmpty())
        return;
    // Not every file dialog adds the filter's suffix to a typed name.
    if (QFileInfo(target).suffix().isEmpty())
        target += QStringLiteral(".mp4");
    m_pErrorLabel->hide();
    if (!copyVideoTo(m_strFile, target)) {
        qWarning() << "PublishVideoDlg: saving" << m_strFile << "to" << target << "failed";
        m_pErrorLabel->setText(tr("The video could not be saved to %1.").arg(QDir::toNativeSeparators(target)));
        m_pErrorLabel->show();
        return;
    }
    m_strLastSaveDir = QFileInfo(target).absolutePath();
    hide();
    emit sig_clickSaveBtnFinished();
}

bool PublishVideoDlg::copyVideoTo(const QString &source, const QString &target)
{
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return QFileInfo::exists(source);
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly))
        return false;
    while (!input.atEnd()) {
        const QByteArray chunk = input.read(kCopyChunk);
        if (chunk.isEmpty() || output.write(chunk) != chunk.size()) {
            output.cancelWriting();
            return false;
        }
    }
    return output.commit();
}
