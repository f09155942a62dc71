// The e-mail and phone editors of the signed-in user's account against the
// local service: a new value reaches the service and the session, texts of
// every wrong shape come back refused with the service's code in plain
// words, and every way out asks for the settings again.
#include "CoreEngine.h"
#include "LocalServiceProcess.h"
#include "SettingLocalAccount.h"
#include "TempHome.h"
#include "newLoginMainWidget.h"
#include "setEmailWidget.h"
#include "setPhoneNumberWidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using VyoEngine::CoreEngine;

namespace {

// The one account of this run; the e-mail row of acceptedValues() renames it on the service.
const QString kEmail = QStringLiteral("editor@localhost");
const QString kPassword = QStringLiteral("pw-Edit-93");
const int kWaitMs = 20000;

// Finds widgets by the object names set in their constructors. An unknown name gives null, and
// callers use the result directly, so the names must stay in step.
template <typename T>
T *child(QWidget *window, const char *name)
{
    return window->findChild<T *>(QLatin1String(name));
}

// Any kind other than "email" gives the phone editor.
std::unique_ptr<AccountFieldEditor> editorOf(const QString &kind)
{
    if (kind == QLatin1String("email"))
        return std::make_unique<setEmailWidget>();
    return std::make_unique<setPhoneNumberWidget>();
}

} // namespace

// Qt Test runs the slots in the order declared here, and that order matters:
// cancelAsksForTheSettings() still expects the original address, which acceptedValues() changes.
class TestAccountEditors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refusedTexts_data();
    void refusedTexts();
    void cancelAsksForTheSettings();
    void acceptedValues_data();
    void acceptedValues();

private:
    // Types the text, saves and waits for the service's answer.
    static void saveText(AccountFieldEditor &editor, const QString &text);

    // Must stay before m_service, whose folder is derived from it; on destruction the service then
    // goes first, while its folder still exists.
    TempHome m_home;
    LocalServiceProcess m_service{m_home.dataDir() + QStringLiteral("/localservice")};
};

void TestAccountEditors::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY2(m_service.addAccount(kEmail, kPassword), qPrintable(m_service.output()));
    QVERIFY2(m_service.start(), qPrintable(m_service.output()));
    // Set before the sign-in window creates its engine, so that requests go to the local service.
    qputenv("OCUVI_SERVICE_BASE_URL", m_service.baseUrl().toString().toUtf8());
    // Starts from an empty list, so the account stored by the sign-in below is the single one that
    // acceptedValues() expects.
    SettingLocalAccount::saveLocalAccount({});
    newLoginMainWidget window;
    QSignalSpy success(&window, &newLoginMainWidget::sig_LoginSuccess);
    child<QLineEdit>(&window, "loginEmailEdit")->setText(kEmail);
    child<QLineEdit>(&window, "loginPasswordEdit")->setText(kPassword);
    child<QCheckBox>(&window, "loginStayedCheck")->setChecked(false);
    QTest::mouseClick(child<QPushButton>(&window, "loginButton"), Qt::LeftButton);
    // The window reports success only after its attempt to store the account, so the account file
    // is ready for the tests from here on.
    QTRY_COMPARE_WITH_TIMEOUT(success.count(), 1, kWaitMs);
}

void TestAccountEditors::saveText(AccountFieldEditor &editor, const QString &text)
{
    QLineEdit *edit = child<QLineEdit>(&editor, "accountFieldEdit");
    QPushButton *save = child<QPushButton>(&editor, "accountFieldSaveButton");
    edit->setText(text);
    QTest::mouseClick(save, Qt::LeftButton);
    // Reliable right after the click: save() disables the button within the click, and the answer
    // needs the event loop to arrive.
    QVERIFY(!save->isEnabled());
    // An accepted value closes the editor, which deletes itself meanwhile.
    const QPointer<AccountFieldEditor> open(&editor);
    // Ends on deletion, on a refusal, which enables Save again, or on a closed editor. The pointer
    // is tested first, so that neither the button nor the editor is touched after deletion.
    QTRY_VERIFY_WITH_TIMEOUT(!open || save->isEnabled() || !editor.isVisible(), kWaitMs);
}

void TestAccountEditors::refusedTexts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("said");
    QTest::newRow("e-mail empty") << "email" << "" << "This is not an e-mail address. (code 1062)";
    // 260 letters plus "@x.de" make 265 characters, below the edit's limit of 320, so the service
    // gets the whole text and not a shortened one.
    QTest::newRow("e-mail over-long") << "email" << QString(260, QLatin1Char('a')) + "@x.de"
                                      << "This is not an e-mail address. (code 1062)";
    QTest::newRow("e-mail without @") << "email" << "editor.localhost" << "This is not an e-mail address. (code 1062)";
    QTest::newRow("e-mail with a control character")
        << "email" << QStringLiteral("edi\u0001tor@localhost") << "This is not an e-mail address. (code 1062)";
    QTest::newRow("phone empty") << "phone" << ""
                                 << "A phone number has 5 to 15 digits and may start with +. (code 1064)";
    QTest::newRow("phone with letters") << "phone" << "0151-CALL-ME"
                                        << "A phone number has 5 to 15 digits and may start with +. (code 1064)";
    // 17 digits after the plus sign, two more than the 15 allowed.
    QTest::newRow("phone over-long") << "phone" << "+49151123456789012"
                                     << "A phone number has 5 to 15 digits and may start with +. (code 1064)";
    // Without the control character this would be eight digits and within the range, so the
    // refusal is due to that character alone.
    QTest::newRow("phone with a control character")
        << "phone" << QStringLiteral("01512\u0007345") << "A phone number has 5 to 15 digits and may start with +. (code 1064)";
}

void TestAccountEditors::refusedTexts()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, said);
    const QString emailBefore = CoreEngine::instance()->getEmail();
    const QString phoneBefore = CoreEngine::instance()->getTelephone();
    std::unique_ptr<AccountFieldEditor> editor = editorOf(kind);
    // The unique_ptr owns the editor here, so closing must not delete it as well.
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
    QSignalSpy changed(editor.get(), &AccountFieldEditor::signal_changed);
    editor->show();
    saveText(*editor, text);
    QCOMPARE(editor->message(), said);
    // A refusal must leave the editor open, announce no value and leave both session values as
    // they were.
    QVERIFY(editor->isVisible());
    QVERIFY(changed.isEmpty());
    QCOMPARE(CoreEngine::instance()->getEmail(), emailBefore);
    QCOMPARE(CoreEngine::instance()->getTelephone(), phoneBefore);
}

void TestAccountEditors::cancelAsksForTheSettings()
{
    QWidget studio;   // the editor opens as a window of its own over it
    // Deletes itself when closed; the QPointer turns null then, which the last check waits for.
    QPointer<AccountFieldEditor> editor = new setEmailWidget(&studio);
    QSignalSpy settings(editor.data(), &AccountFieldEditor::signal_openSettingsWidget);
    editor->show();
    QVERIFY(editor->isWindow());
    QVERIFY(editor->isVisible());
    QCOMPARE(child<QLabel>(editor.data(), "accountFieldCurrent")->text(), kEmail);
    QTest::mouseClick(child<QPushButton>(editor.data(), "accountFieldCancelButton"), Qt::LeftButton);
    // close() emits the signal within the click, so no wait is needed here, while the deletion
    // below happens later in the event loop.
    QCOMPARE(settings.count(), 1);
    QTRY_VERIFY(editor.isNull());
}

void TestAccountEditors::acceptedValues_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stored");
    // The editor sends the spaces as typed; the service's answer and its stored value come without
    // them.
    QTest::newRow("phone") << "phone" << " +4915112345678 " << "+4915112345678";
    QTest::newRow("e-mail") << "email" << "renamed.editor@localhost" << "renamed.editor@localhost";
}

// The service holds the new value, the session follows, the editor closes
// and asks for the settings again; the changed address signs in and is the
// one this computer remembers.
void TestAccountEditors::acceptedValues()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, stored);
    // Hands ownership to the editor itself, which is deleted on close; keeping the unique_ptr
    // would delete it twice.
    QPointer<AccountFieldEditor> editor = editorOf(kind).release();
    QSignalSpy changed(editor.data(), &AccountFieldEditor::signal_changed);
    QSignalSpy settings(editor.data(), &AccountFieldEditor::signal_openSettingsWidget);
    editor->show();
    saveText(*editor, text);
    // The spies keep their records when the editor is gone, and both signals are emitted in the
    // same call that closes it.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), stored);
    QCOMPARE(settings.count(), 1);
    QTRY_VERIFY(editor.isNull());
    CoreEngine *session = CoreEngine::instance();
    QCOMPARE(kind == QLatin1String("email") ? session->getEmail() : session->getTelephone(), stored);
    if (kind == QLatin1String("email")) {
        QVector<UserAccountInfo> remembered;
        QVERIFY(SettingLocalAccount::readLocalAccount(remembered));
        // The address was replaced in the existing entry; a second entry for the same user would
        // show up here.
        QCOMPARE(remembered.size(), 1);
        QCOMPARE(remembered.first().strAccount, stored);
    }
    // Signs in directly at the service with the new value as the account name, so the phone row
    // uses the number and the e-mail row the new address. Code 0 means accepted.
    const LocalServiceProcess::Reply login = m_service.post(
        QStringLiteral("/api/v1/account/login"),
        QJsonDocument(QJsonObject{{QStringLiteral("account"), stored}, {QStringLiteral("password"), kPassword}})
            .toJson(QJsonDocument::Compact));
    QCOMPARE(login.json().value(QStringLiteral("code")).toInt(), 0);
}

QTEST_MAIN(TestAccountEditors)
#include "tst_accounteditors.moc"
