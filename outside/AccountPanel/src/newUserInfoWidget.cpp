/*
 * Builds the profile page and carries nickname and avatar changes to the web service and back. A
 * change starts from the nickname field or the file dialog, goes out through the web proxy and
 * comes back in one handler, which tells the two kinds apart by the name of the detail. The page
 * shows a new value only once the service has accepted it. Until the answer arrives, a flag blocks
 * a second nickname request and the kept picture blocks a second avatar; the handler releases them
 * on success and on refusal alike.
 */
#include "newUserInfoWidget.h"

#include "AvatarPicture.h"
#include "CoreEngine.h"
#include "WebProxyEngine.h"
#include "WebProxyError.h"

#include <QDebug>
#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

const char kUserInfoCaptionStyle[] = "QLabel{color:#454A6C; font-size:12px;}";
const char kUserInfoValueStyle[] = "QLabel{color:#1F1F22; font-size:12px;}";
const char kUserInfoButtonStyle[] = "QPushButton{border:none; background:transparent; color:#4257FF; font-size:12px;}"
                                    "QPushButton:hover{text-decoration:underline;}"
                                    "QPushButton:disabled{color:#A8ADC2;}";
const char kAvatarStyle[] = "QPushButton{background:transparent; border:none;}";
const int kAvatarSide = 48;
// Room for any name the service takes and a little more, so that it is the
// service that says what is too long.
const int kMaxTypedNickName = 64;

// The object name lets a button be found from outside. Rows made by addEntryRow pass an empty
// name, and the constructor sets the real one afterwards.
QPushButton *linkButton(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QString::fromLatin1(kUserInfoButtonStyle));
    return button;
}

} // namespace

newUserInfoWidget::newUserInfoWidget(QWidget *parent)
    : QWidget(parent),
      m_pWebProxy(VyoEngine::WebProxyEngine::createInstance(this))
{
    setObjectName(QStringLiteral("newUserInfoWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 0, 24, 0);
    column->setSpacing(12);
    auto *title = new QLabel(tr("Profile"), this);
    title->setStyleSheet(QStringLiteral("QLabel{color:#1F1F22; font-size:14px; font-weight:600;}"));
    column->addWidget(title);
    column->addWidget(createHead());

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(1, 1);
    column->addLayout(grid);
    // addEntryRow hands back the button and stores the new value label in the member passed by
    // reference, so m_pPhone is valid only after this call.
    QPushButton *phone = addEntryRow(grid, tr("Phone number"), m_pPhone, tr("Change"));
    phone->setObjectName(QStringLiteral("phoneChangeButton"));
    connect(phone, &QPushButton::clicked, this, &newUserInfoWidget::signal_toOpenSetPhoneNumberWidget);
    QPushButton *email = addEntryRow(grid, tr("E-mail"), m_pEmail, tr("Change"));
    email->setObjectName(QStringLiteral("emailChangeButton"));
    connect(email, &QPushButton::clicked, this, &newUserInfoWidget::signal_toOpenSetEmailWidget);
    m_pPhone->setObjectName(QStringLiteral("phoneLabel"));
    m_pEmail->setObjectName(QStringLiteral("emailLabel"));
    m_pUnbindButton = addEntryRow(grid, tr("WeChat"), m_pBindState, tr("Unbind"));
    m_pUnbindButton->setObjectName(QStringLiteral("unbindButton"));
    connect(m_pUnbindButton, &QPushButton::clicked, this, &newUserInfoWidget::signal_unboundWechat);
    column->addStretch();

    // Both kinds of request are answered through this one signal, so it is connected once here and
    // not per request.
    connect(m_pWebProxy, &VyoEngine::WebProxyEngine::signalAccountDetailChanged, this,
            &newUserInfoWidget::onAccountDetailChanged);
    // Comes last because it writes to labels created above. It leaves the page in a defined state,
    // with phone and e-mail not set and the account not bound, until the owner supplies the data.
    setUserInfo(QString(), QString(), QString());
    setThirdBindWidget(false);
}

// The avatar beside the nickname, which turns into a field while it is edited.
QWidget *newUserInfoWidget::createHead()
{
    auto *head = new QWidget(this);
    m_pAvatarButton = new QPushButton(head);
    m_pAvatarButton->setObjectName(QStringLiteral("avatarButton"));
    m_pAvatarButton->setFixedSize(kAvatarSide, kAvatarSide);
    m_pAvatarButton->setIconSize(QSize(kAvatarSide, kAvatarSide));
    m_pAvatarButton->setCursor(Qt::PointingHandCursor);
    m_pAvatarButton->setToolTip(tr("Change avatar"));
    m_pAvatarButton->setStyleSheet(QString::fromLatin1(kAvatarStyle));
    m_pNickName = new QLabel(head);
    m_pNickName->setObjectName(QStringLiteral("nickNameLabel"));
    // The name is free text, so it is shown literally; otherwise a label could take something like
    // <b>x</b> for markup.
    m_pNickName->setTextFormat(Qt::PlainText);
    m_pNickName->setStyleSheet(QStringLiteral("QLabel{color:#1F1F22; font-size:16px; font-weight:500;}"));
    m_pNickNameEditButton = linkButton(tr("Edit"), "nickNameEditButton", head);
    m_pNickNameEdit = new QLineEdit(head);
    m_pNickNameEdit->setObjectName(QStringLiteral("nickNameEdit"));
    m_pNickNameEdit->setMaxLength(kMaxTypedNickName);
    m_pNickNameEdit->setPlaceholderText(tr("New nickname"));
    // Lets eventFilter see the field's key presses before the field does.
    m_pNickNameEdit->installEventFilter(this);
    m_pNickNameSave = linkButton(tr("Save"), "nickNameSaveButton", head);
    m_pNickNameCancel = linkButton(tr("Cancel"), "nickNameCancelButton", head);
    m_pAvatarChangeButton = linkButton(tr("Change avatar"), "avatarChangeButton", head);

    auto *nameRow = new QHBoxLayout;
    nameRow->setSpacing(8);
    nameRow->addWidget(m_pNickName);
    nameRow->addWidget(m_pNickNameEdit, 1);
    nameRow->addWidget(m_pNickNameEditButton);
    nameRow->addWidget(m_pNickNameSave);
    nameRow->addWidget(m_pNickNameCancel);
    nameRow->addStretch();
    auto *avatarRow = new QHBoxLayout;
    avatarRow->addWidget(m_pAvatarChangeButton);
    avatarRow->addStretch();
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addLayout(nameRow);
    texts->addLayout(avatarRow);
    auto *layout = new QHBoxLayout(head);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pAvatarButton);
    layout->addSpacing(12);
    layout->addLayout(texts, 1);

    connect(m_pAvatarButton, &QPushButton::clicked, this, &newUserInfoWidget::chooseAvatar);
    connect(m_pAvatarChangeButton, &QPushButton::clicked, this, &newUserInfoWidget::chooseAvatar);
    connect(m_pNickNameEditButton, &QPushButton::clicked, this, [this] { setNickNameEditing(true); });
    connect(m_pNickNameCancel, &QPushButton::clicked, this, [this] { setNickNameEditing(false); });
    connect(m_pNickNameSave, &QPushButton::clicked, this, &newUserInfoWidget::saveNickName);
    connect(m_pNickNameEdit, &QLineEdit::returnPressed, this, &newUserInfoWidget::saveNickName);
    // Needs the label, the field and the three buttons to exist, so it follows their creation.
    setNickNameEditing(false);
    return head;
}

QPushButton *newUserInfoWidget::addEntryRow(QGridLayout *grid, const QString &caption, QLabel *&value,
                                            const QString &buttonText)
{
    const int line = grid->rowCount();
    auto *label = new QLabel(caption, this);
    label->setStyleSheet(QString::fromLatin1(kUserInfoCaptionStyle));
    label->setFixedWidth(100);
    value = new QLabel(this);
    value->setTextFormat(Qt::PlainText);
    value->setStyleSheet(QString::fromLatin1(kUserInfoValueStyle));
    QPushButton *button = linkButton(buttonText, "", this);
    grid->addWidget(label, line, 0);
    grid->addWidget(value, line, 1);
    grid->addWidget(button, line, 2);
    return button;
}

// Changes the labels only, not the field being edited. If the name changes during editing,
// saveNickName compares the typed text with the new one.
void newUserInfoWidget::setUserInfo(const QString &nickName, const QString &phone, const QString &email)
{
    m_pNickName->setText(nickName);
    m_pPhone->setText(phone.isEmpty() ? tr("Not set") : phone);
    m_pEmail->setText(email.isEmpty() ? tr("Not set") : email);
}

void newUserInfoWidget::setAvatar(const QPixmap &avatar)
{
    // A null picture keeps the avatar shown so far.
    if (avatar.isNull())
        return;
    // Round, as the user menu shows it.
    const qreal ratio = devicePixelRatioF();
    // Works in device pixels to stay sharp on scaled screens: at a ratio of 1.5 the side is 48 *
    // 1.5 = 72.
    const int side = qRound(kAvatarSide * ratio);
    // Expanding fills the square and lets the longer side stick out. A 96 x 48 picture becomes 144
    // x 72 and is drawn at x = (72 - 144) / 2 = -36, so its middle shows.
    const QPixmap filled = avatar.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPixmap shown(side, side);
    shown.fill(Qt::transparent);
    QPainter painter(&shown);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(0, 0, side, side);
    painter.setClipPath(circle);
    painter.drawPixmap((side - filled.width()) / 2, (side - filled.height()) / 2, filled);
    // The painter has to let go of the pixmap before its ratio is changed and it is copied into
    // the icon.
    painter.end();
    // Set only after painting, so the coordinates above stay device pixels. With it the 72 pixels
    // count as 48 logical ones and fit the icon size.
    shown.setDevicePixelRatio(ratio);
    m_pAvatarButton->setIcon(QIcon(shown));
}

void newUserInfoWidget::setThirdBindWidget(bool bound)
{
    m_bBound = bound;
    m_pBindState->setText(bound ? tr("Bound") : tr("Not bound"));
    m_pUnbindButton->setVisible(bound);
}

bool newUserInfoWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Escape leaves the field, not the settings window around it.
    if (watched == m_pNickNameEdit && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        setNickNameEditing(false);
        // Returning true stops the key here. Passed on, an Escape the field does not use would
        // travel up to the parent widgets.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Keeps two sets of widgets exclusive: label and Edit, or field, Save and Cancel. Leaving the edit
// mode does not touch the label, so cancelling needs no undo.
void newUserInfoWidget::setNickNameEditing(bool editing)
{
    m_pNickName->setVisible(!editing);
    m_pNickNameEditButton->setVisible(!editing);
    m_pNickNameEdit->setVisible(editing);
    m_pNickNameSave->setVisible(editing);
    m_pNickNameCancel->setVisible(editing);
    if (!editing)
        return;
    // Starts from the current name each time, which drops text left over from a cancelled edit.
    // With all of it selected, typing replaces it.
    m_pNickNameEdit->setText(m_pNickName->text());
    m_pNickNameEdit->selectAll();
    m_pNickNameEdit->setFocus();
}

void newUserInfoWidget::saveNickName()
{
    // The disabled Save button alone would not be enough, since the Return key in the field also
    // ends up here.
    if (m_bNickNameBusy)
        return;
    // An unchanged name closes the field without a request, and no success or failure is
    // signalled.
    if (m_pNickNameEdit->text() == m_pNickName->text()) {
        setNickNameEditing(false);
        return;
    }
    // Stays set until onAccountDetailChanged gets the answer for "nickName". The field remains
    // open meanwhile, and the label keeps the old name.
    m_bNickNameBusy = true;
    m_pNickNameSave->setEnabled(false);
    m_pWebProxy->requestModifyNickName(m_pNickNameEdit->text());
}

void newUserInfoWidget::chooseAvatar()
{
    // A picture still waiting for its answer blocks another choice, because there is room for one
    // pending avatar only.
    if (!m_pendingAvatar.isNull())
        return;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    auto *dialog = new QFileDialog(this, tr("Choose an avatar"), pictures,
                                   tr("Pictures (*.png *.jpg *.jpeg *.bmp *.gif *.webp)"));
    dialog->setObjectName(QStringLiteral("avatarFileDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    connect(dialog, &QFileDialog::fileSelected, this, &newUserInfoWidget::sendAvatar);
    // open() returns at once; the chosen path arrives later through fileSelected, and cancelling
    // sends nothing. The dialog deletes itself when closed.
    dialog->open();
}

void newUserInfoWidget::sendAvatar(const QString &path)
{
    QString error;
    const QImage avatar = AvatarPicture::load(path, &error);
    if (avatar.isNull()) {
        qInfo() << "avatar not taken:" << error;
        // Nothing has been changed at this point, so the user can simply choose another file.
        emit signal_changedFail(error);
        return;
    }
    // Serves as the picture to show on success and as the busy mark that chooseAvatar tests. It is
    // set before the request goes out, so the answer finds it in place.
    m_pendingAvatar = avatar;
    m_pAvatarButton->setEnabled(false);
    m_pAvatarChangeButton->setEnabled(false);
    m_pWebProxy->requestModifyAvatar(AvatarPicture::toPng(avatar));
}

void newUserInfoWidget::onAccountDetailChanged(int networkError, int returnCode, const QString &detail,
                                               const QString &value, const QString &errorText)
{
    // Both codes must be 0: the first tells whether the request got through, the second what the
    // service said to it.
    const bool accepted = networkError == 0 && returnCode == 0;
    if (!accepted)
        qInfo() << "profile change refused:" << detail
                << WebProxyError::convertReturnCodeErrorString(networkError, returnCode);
    const QString refusal = accepted ? QString() : WebProxyError::accountDetailRefusal(networkError, returnCode, errorText);
    if (detail == QLatin1String("nickName")) {
        // Released before the outcome is looked at, so a refused name can be corrected and sent
        // again. On refusal the field keeps the typed text.
        m_bNickNameBusy = false;
        m_pNickNameSave->setEnabled(true);
        if (!accepted) {
            m_pNickNameEdit->setFocus();
            emit signal_changedFail(refusal);
            return;
        }
        // Shows the name that came with the answer, not the text in the field, which may have been
        // edited since the request.
        m_pNickName->setText(value);
        setNickNameEditing(false);
        emit signal_updateNickName(value);
        emit signal_changedSuccess(tr("Your nickname was changed."));
        return;
    }
    // Answers about other details are not shown by this page and must not release the pending
    // avatar.
    if (detail != QLatin1String("avatarUrl"))
        return;
    // Copied before the member is cleared. Clearing it also ends the busy state, so it happens for
    // a refused picture too.
    const QImage avatar = m_pendingAvatar;
    m_pendingAvatar = QImage();
    m_pAvatarButton->setEnabled(true);
    m_pAvatarChangeButton->setEnabled(true);
    if (!accepted) {
        emit signal_changedFail(refusal);
        return;
    }
    // The engine gets the picture before the signals are sent, so their listeners run after it has
    // been handed over.
    VyoEngine::CoreEngine::instance()->setAvatarPicture(value, avatar);
    const QPixmap picture = QPixmap::fromImage(avatar);
    // Uses the picture kept from sending, so nothing has to be fetched back from the service to
    // show it.
    setAvatar(picture);
    emit signal_updateAvatarPix(picture);
    emit signal_changedSuccess(tr("Your avatar was changed."));
}
