// The profile page changes the signed-in user's nickname and avatar at the
// local service: an accepted change reaches the session and is announced,
// a refused one is told in plain words and changes nothing, and a file that
// is no usable picture is refused before anything is sent.
#include "AvatarManager.h"
#include "CoreEngine.h"
#include "LocalServiceProcess.h"
#include "LoginObject.h"
#include "TempHome.h"
#include "newUserInfoWidget.h"

#include <QFileDialog>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using VyoEngine::CoreEngine;

namespace {

// The account that initTestCase adds to the service and signs in with; the tests share its
// session.
const QString kEmail = QStringLiteral("profile@localhost");
const QString kPassword = QStringLiteral("pw-Profile-58");
// Upper limit in milliseconds for waiting on the service or the dialog. The waits end as soon as
// their condition holds, so a generous value costs time only when a test fails.
const int kWaitMs = 20000;

// Finds a child by type and object name. A missing one gives null, and the warning puts its name
// in the log before a caller goes on to use the pointer.
template <typename T>
T *child(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("no child %s", name);
    return found;
}

} // namespace

// The slots run in the order declared and share one service process and one signed-in session. A
// change made by one test is still there in the next, so the tests read the current nickname or
// request count first and do not assume a starting value.
class TestProfilePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void refusedNickNames_data();
    void refusedNickNames();
    void escapeLeavesTheNickNameAsItWas();
    void acceptedNickName();
    void refusedPictures_data();
    void refusedPictures();
    void acceptedAvatar();

private:
    // Picks the file in the page's avatar dialog.
    static bool chooseAvatarFile(newUserInfoWidget &page, const QString &path);
    // Counts the requests in the service's log whose path matches exactly. Tests take the count
    // before and after an action to show that nothing was sent.
    int requestsTo(const QString &path);

    // Must stay declared before m_service, whose folder is built from it: members are initialised
    // in this order and destroyed in reverse, so the service object goes before the folder it
    // uses.
    TempHome m_home;
    LocalServiceProcess m_service{m_home.dataDir() + QStringLiteral("/localservice")};
};

// Brings up the service and signs in once for all tests. The steps depend on each other: the
// account must exist before the login, and the base URL is read once the service has started. The
// service's own output is printed if adding the account or starting fails.
void TestProfilePage::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY2(m_service.addAccount(kEmail, kPassword), qPrintable(m_service.output()));
    QVERIFY2(m_service.start(), qPrintable(m_service.output()));
    // Set before this function first touches CoreEngine, so that the engine finds the test
    // service's address in the environment.
    qputenv("OCUVI_SERVICE_BASE_URL", m_service.baseUrl().toString().toUtf8());
    const QJsonObject session = m_service.post(QStringLiteral("/api/v1/account/login"),
                                               QStringLiteral(R"({"account":"%1","password":"%2"})")
                                                   .arg(kEmail, kPassword)
                                                   .toUtf8())
                                    .json()
                                    .value(QStringLiteral("data"))
                                    .toObject();
    VyoEngine::SessionUser user;
    // Going through QVariant accepts the id as a JSON number or as a string of digits. A reply
    // without data yields 0, which the check below turns into a failure before the session is
    // filled.
    user.userId = session.value(QStringLiteral("userId")).toVariant().toULongLong();
    user.userName = session.value(QStringLiteral("userName")).toString();
    user.nickName = user.userName;
    user.email = kEmail;
    QVERIFY(user.userId != 0);
    CoreEngine::instance()->setSignedInUser(user);
    CoreEngine::instance()->getLoginObject()->setLoginTokens(session.value(QStringLiteral("accessToken")).toString(),
                                                             session.value(QStringLiteral("refreshToken")).toString(),
                                                             QString(), QDateTime());
}

void TestProfilePage::cleanupTestCase()
{
    CoreEngine::instance()->clearSignedInUser();
    m_service.stop();
}

int TestProfilePage::requestsTo(const QString &path)
{
    int count = 0;
    for (const QJsonValue &request : m_service.requests())
        count += request.toObject().value(QStringLiteral("path")).toString() == path ? 1 : 0;
    return count;
}

// Each row must be refused with the same message. The over-long name has 33 characters, one more
// than the 32 allowed. The last two hold a single unwanted character inside an otherwise normal
// name: U+0007 is a control character, while U+202E is an invisible mark that reverses the
// direction of the text after it.
void TestProfilePage::refusedNickNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("spaces only") << "   ";
    QTest::newRow("over-long") << QString(33, QLatin1Char('n'));
    QTest::newRow("control character") << QStringLiteral("Ann\u0007e");
    QTest::newRow("direction override") << QStringLiteral("Ann\u202Ee");
}

void TestProfilePage::refusedNickNames()
{
    QFETCH(QString, text);
    // Read from the session, not written as a constant, because it is both what the page starts
    // with and what must still be there after the refusal.
    const QString before = CoreEngine::instance()->getNickName();
    newUserInfoWidget page;
    page.setUserInfo(before, QString(), kEmail);
    page.show();
    QSignalSpy failed(&page, &newUserInfoWidget::signal_changedFail);
    QSignalSpy renamed(&page, &newUserInfoWidget::signal_updateNickName);
    QTest::mouseClick(child<QPushButton>(&page, "nickNameEditButton"), Qt::LeftButton);
    QLineEdit *edit = child<QLineEdit>(&page, "nickNameEdit");
    QVERIFY(edit->isVisible());
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
    // The answer arrives through the event loop, so the test has to keep the loop running until
    // the signal is seen.
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kWaitMs);
    QCOMPARE(failed.at(0).at(0).toString(),
             QStringLiteral("A nickname has 1 to 32 characters and no control characters. (code 1061)"));
    QVERIFY(renamed.isEmpty());
    // The editor stays open after a refusal so the user can correct the text, while the label and
    // the session keep the old name.
    QVERIFY(edit->isVisible());
    QCOMPARE(child<QLabel>(&page, "nickNameLabel")->text(), before);
    QCOMPARE(CoreEngine::instance()->getNickName(), before);
}

void TestProfilePage::escapeLeavesTheNickNameAsItWas()
{
    newUserInfoWidget page;
    // This name is given to the page only, so finding it again after Escape shows that the page
    // restored its own text.
    page.setUserInfo(QStringLiteral("Shown"), QString(), kEmail);
    page.show();
    // The log covers the whole run, so only an unchanged count shows that Escape sent nothing.
    const int asked = requestsTo(QStringLiteral("/api/v1/account/user/nickname"));
    QTest::mouseClick(child<QPushButton>(&page, "nickNameEditButton"), Qt::LeftButton);
    QLineEdit *edit = child<QLineEdit>(&page, "nickNameEdit");
    QCOMPARE(edit->text(), QStringLiteral("Shown"));
    edit->setText(QStringLiteral("Not sent"));
    QTest::keyClick(edit, Qt::Key_Escape);
    QVERIFY(!edit->isVisible());
    QVERIFY(child<QLabel>(&page, "nickNameLabel")->isVisible());
    QCOMPARE(child<QLabel>(&page, "nickNameLabel")->text(), QStringLiteral("Shown"));
    QCOMPARE(requestsTo(QStringLiteral("/api/v1/account/user/nickname")), asked);
}

// The name is trimmed by the service; the page and the session show what it
// stored.
void TestProfilePage::acceptedNickName()
{
    newUserInfoWidget page;
    page.setUserInfo(CoreEngine::instance()->getNickName(), QString(), kEmail);
    page.show();
    QSignalSpy renamed(&page, &newUserInfoWidget::signal_updateNickName);
    QSignalSpy succeeded(&page, &newUserInfoWidget::signal_changedSuccess);
    QTest::mouseClick(child<QPushButton>(&page, "nickNameEditButton"), Qt::LeftButton);
    QLineEdit *edit = child<QLineEdit>(&page, "nickNameEdit");
    // Two spaces on each side must be gone from the stored name, while the one between the words
    // stays. The ë checks that a character outside ASCII survives the way to the service and back.
    edit->setText(QStringLiteral("  Zoë Presenter  "));
    QTest::mouseClick(child<QPushButton>(&page, "nickNameSaveButton"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(renamed.count(), 1, kWaitMs);
    const QString stored = QStringLiteral("Zoë Presenter");
    QCOMPARE(renamed.at(0).at(0).toString(), stored);
    // Compared without a further wait, so the success signal must have been emitted by the time
    // the rename is seen.
    QCOMPARE(succeeded.count(), 1);
    QVERIFY(!edit->isVisible());
    QCOMPARE(child<QLabel>(&page, "nickNameLabel")->text(), stored);
    QCOMPARE(CoreEngine::instance()->getNickName(), stored);
}

// Returns false if the dialog does not appear in time. The dialog is looked up as a child of the
// page by its object name, and the lambda both stores the pointer and tests it, so after a
// successful wait the pointer is set.
bool TestProfilePage::chooseAvatarFile(newUserInfoWidget &page, const QString &path)
{
    QTest::mouseClick(child<QPushButton>(&page, "avatarChangeButton"), Qt::LeftButton);
    QFileDialog *dialog = nullptr;
    if (!QTest::qWaitFor([&] { return (dialog = page.findChild<QFileDialog *>(QStringLiteral("avatarFileDialog"))); },
                         kWaitMs))
        return false;
    dialog->selectFile(path);
    // Called by name because accept() is protected in QFileDialog; the meta-object call still
    // reaches it as the slot inherited from QDialog.
    QMetaObject::invokeMethod(dialog, "accept");
    return true;
}

// The first column picks the file that the test writes, the second is the exact message expected
// for it.
void TestProfilePage::refusedPictures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    QTest::newRow("text named .png") << "text" << "This file is not a picture that can be read.";
    QTest::newRow("too wide") << "wide" << "The picture is larger than 10000 x 10000 pixels.";
}

void TestProfilePage::refusedPictures()
{
    QFETCH(QString, kind);
    QFETCH(QString, said);
    // The kind becomes part of the file name, so "text" gives refused-text.png, the same name that
    // is written below. The wide picture is 10001 x 2: one pixel over the width limit, yet tiny as
    // a file, so only its dimension can cause the refusal.
    QString path = m_home.path() + QStringLiteral("/refused-%1.png").arg(kind);
    if (kind == QLatin1String("text"))
        m_home.writeFile(QStringLiteral("refused-text.png"), "not a picture at all");
    else if (kind == QLatin1String("wide"))
        QVERIFY(QImage(10001, 2, QImage::Format_RGB32).save(path));
    // Taken before the file is chosen; the same count at the end proves that the picture was
    // refused without a request to the service.
    const int asked = requestsTo(QStringLiteral("/api/v1/account/user/avatar"));
    newUserInfoWidget page;
    page.show();
    QSignalSpy failed(&page, &newUserInfoWidget::signal_changedFail);
    QSignalSpy changed(&page, &newUserInfoWidget::signal_updateAvatarPix);
    QVERIFY(chooseAvatarFile(page, path));
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, kWaitMs);
    QCOMPARE(failed.at(0).at(0).toString(), said);
    QVERIFY(changed.isEmpty());
    QCOMPARE(requestsTo(QStringLiteral("/api/v1/account/user/avatar")), asked);
    // The button has to be usable again, or the user could not choose another file after a
    // refusal.
    QVERIFY(child<QPushButton>(&page, "avatarChangeButton")->isEnabled());
}

// A large landscape photo becomes its centre square, 256 pixels wide: the
// service keeps and serves it, and the session's avatar is that picture.
void TestProfilePage::acceptedAvatar()
{
    // The centre square of 1200 x 800 is 800 x 800, which is then scaled down to 256 x 256. One
    // plain colour makes the expected pixel the same wherever the crop falls.
    QImage photo(1200, 800, QImage::Format_RGB32);
    photo.fill(Qt::red);
    const QString path = m_home.path() + QStringLiteral("/photo.jpg");
    QVERIFY(photo.save(path, "JPG"));
    newUserInfoWidget page;
    page.show();
    QSignalSpy changed(&page, &newUserInfoWidget::signal_updateAvatarPix);
    QSignalSpy succeeded(&page, &newUserInfoWidget::signal_changedSuccess);
    QVERIFY(chooseAvatarFile(page, path));
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, kWaitMs);
    QCOMPARE(succeeded.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QPixmap>().size(), QSize(256, 256));

    CoreEngine *session = CoreEngine::instance();
    const QString url = session->getAvatarUrl();
    // The session must hold an address on the service, not the path of the file that was picked.
    QVERIFY2(url.startsWith(m_service.baseUrl().toString() + QStringLiteral("/content/avatar/")), qPrintable(url));
    // The manager hands out the avatar at 96 x 96, smaller than the 256 x 256 picture that the
    // signal carries and the service keeps.
    const QImage shown = AvatarManager::getUserAvatar(session->getUserId()).toImage();
    QCOMPARE(shown.size(), QSize(96, 96));
    // Looks at the centre pixel with some tolerance, because JPEG is lossy and pure red need not
    // come back as exactly 255, 0, 0.
    QVERIFY(qRed(shown.pixel(48, 48)) > 200 && qGreen(shown.pixel(48, 48)) < 60);

    QNetworkAccessManager network;
    // The pointer owns the reply and is declared after the manager, so the reply is deleted first.
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(url))));
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), kWaitMs);
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QImage served;
    // The photo was saved as a JPG, but what the service hands out is read as PNG.
    QVERIFY(served.loadFromData(reply->readAll(), "PNG"));
    QCOMPARE(served.size(), QSize(256, 256));
}

QTEST_MAIN(TestProfilePage)
#include "tst_profilepage.moc"
