/*
 * Checks the one BridgeConnector that the whole process shares: how it is created, what it
 * announces, and how its signals carry data. An application-wide filter turns each mouse press
 * into a signal without swallowing it, and other senders and receivers meet through the hub's
 * signals. Some signals ask a question, with the receiver writing its answer into a reference
 * argument during the emit; others carry structures through queued connections. The remaining
 * tests pin the type names and read the signal list from the meta-object. The hub lives on from
 * test to test, so the test of its creation must come first, and receivers are local objects whose
 * connections end with them.
 */
#include "studiodesk/BridgeConnector.h"

#include "TestSuite.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPushButton>
#include <QSemaphore>
#include <QSet>
#include <QSignalSpy>
#include <QThread>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// Accepts presses, so a press sent to it stops here instead of travelling to
// a parent (which would pass the application filter once more).
class PressTarget : public QWidget
{
public:
    // Counts the presses that got through the application filter, to prove that announcing a press
    // does not take it away from its widget.
    int presses = 0;
    QPoint lastGlobal;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        ++presses;
        lastGlobal = event->globalPos();
        event->accept();
    }
};

// The last kind has the type of a mouse press but is a plain QEvent, so code that looks at the
// type alone and casts would read mouse data that is not there.
enum EventKind { Release, Move, DoubleClick, KeyPress, KeyRelease, PressTypedPlainEvent };

// The caller owns the event, because sendEvent does not take it over. The buttons follow Qt's
// convention: a release no longer lists its button as held, and a move has no button of its own
// but lists the one held down.
std::unique_ptr<QEvent> makeEvent(EventKind kind)
{
    const QPoint local(10, 12);
    const QPoint global(345, 678);
    switch (kind) {
    case Release:
        return std::make_unique<QMouseEvent>(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
                                             Qt::NoButton, Qt::NoModifier);
    case Move:
        return std::make_unique<QMouseEvent>(QEvent::MouseMove, local, global, Qt::NoButton, Qt::LeftButton,
                                             Qt::NoModifier);
    case DoubleClick:
        return std::make_unique<QMouseEvent>(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton,
                                             Qt::LeftButton, Qt::NoModifier);
    case KeyPress:
        return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    case KeyRelease:
        return std::make_unique<QKeyEvent>(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    case PressTypedPlainEvent:
        return std::make_unique<QEvent>(QEvent::MouseButtonPress);
    }
    // Reached only for a number outside the enum; the rows below pass values of the enum.
    return nullptr;
}

} // namespace

// Qt Test runs the slots in the order of declaration, and a slot ending in _data fills the table
// for the slot of the same name. Moving another test to the top would let the main thread create
// the hub before the threads can race for it.
class TestBridgeConnector : public QObject
{
    Q_OBJECT

private slots:
    // First, so that the two threads are the ones that create the hub.
    void oneHubFromTwoThreads();
    void pressAnnouncedAndDelivered();
    void otherEventsSilent_data();
    void otherEventsSilent();
    void sourceTypeName_data();
    void sourceTypeName();
    void channelTypeName_data();
    void channelTypeName();
    void queryKeepsValueWithoutReceiver();
    void receiverAnswersThroughReferences();
    void focusInLineEdit_data();
    void focusInLineEdit();
    void signalSignatures_data();
    void signalSignatures();
    void onlySignals();
    void tokensCrossQueuedConnections();
    void tokenEquality_data();
    void tokenEquality();
};

void TestBridgeConnector::oneHubFromTwoThreads()
{
    // Two semaphores line up the race: each thread reports in on ready and then blocks on go, so
    // both ask for the hub as nearly at once as possible.
    QSemaphore ready;
    QSemaphore go;
    // Each thread writes its own element, so no lock is needed; the main thread reads them after
    // wait() has returned.
    BridgeConnector *seen[2] = {nullptr, nullptr};
    std::unique_ptr<QThread> threads[2];
    for (int i = 0; i < 2; ++i) {
        threads[i].reset(QThread::create([&, i] {
            ready.release();
            go.acquire();
            seen[i] = BridgeConnector::getInstance();
        }));
        threads[i]->start();
    }
    // Blocks until both threads have reported in. Releasing go any earlier could let the first
    // thread finish before the second has begun.
    ready.acquire(2);
    go.release(2);
    for (auto &thread : threads)
        QVERIFY(thread->wait(10000));

    BridgeConnector *hub = BridgeConnector::getInstance();
    QVERIFY(hub);
    QCOMPARE(seen[0], hub);
    QCOMPARE(seen[1], hub);
    // Whichever thread made the hub has ended by now. The hub must belong to the main thread,
    // whose event loop still runs, or queued calls to it would not be delivered.
    QCOMPARE(hub->thread(), qApp->thread());
    // Without a parent, no other object deletes the hub along with itself.
    QVERIFY(!hub->parent());

    // A hub made off the main thread installs its filter through the event
    // loop; after that, one press gives exactly one announcement.
    QCoreApplication::processEvents();
    PressTarget target;
    QSignalSpy pressed(hub, &BridgeConnector::signalAppMousePressed);
    // sendEvent passes the application's filters even for a widget that is not shown. A count of 0
    // would mean that no filter was installed, a count of 2 that both threads installed one.
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(3, 4), QPoint(30, 40), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
    QCOMPARE(pressed.count(), 1);
}

void TestBridgeConnector::pressAnnouncedAndDelivered()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    PressTarget target;
    target.resize(200, 100);
    target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target));

    QSignalSpy pressed(hub, &BridgeConnector::signalAppMousePressed);
    // Global and local positions differ, so the announcement shows which one it took.
    const QPoint global(345, 678);
    // The right button is used to show that announcements are not limited to the left one.
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(10, 12), global, Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    // sendEvent returns after the filter and the widget have both run, so the results can be
    // checked without waiting.
    QApplication::sendEvent(&target, &press);

    QCOMPARE(pressed.count(), 1);
    // The expected point is (345, 678), the global position; (10, 12) here would mean that the
    // local one was announced.
    QCOMPARE(pressed.first().first().toPoint(), global);
    QCOMPARE(target.presses, 1);
    QCOMPARE(target.lastGlobal, global);
    QVERIFY(press.isAccepted());
}

void TestBridgeConnector::otherEventsSilent_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("release") << int(Release);
    QTest::newRow("move") << int(Move);
    QTest::newRow("double click") << int(DoubleClick);
    QTest::newRow("key press") << int(KeyPress);
    QTest::newRow("key release") << int(KeyRelease);
    // The type matches a real press, so silence here shows that the filter also looks at the kind
    // of object behind the event.
    QTest::newRow("press type without mouse data") << int(PressTypedPlainEvent);
}

void TestBridgeConnector::otherEventsSilent()
{
    QFETCH(int, kind);
    QSignalSpy pressed(BridgeConnector::getInstance(), &BridgeConnector::signalAppMousePressed);
    std::unique_ptr<QEvent> event = makeEvent(EventKind(kind));
    // A bare event of the press type must not reach a widget's own handler.
    QObject plain;
    QWidget widget;
    // The cast gives both branches the common type QObject pointer, which the conditional needs.
    QObject *receiver = kind == PressTypedPlainEvent ? &plain : static_cast<QObject *>(&widget);
    QApplication::sendEvent(receiver, event.get());
    QCOMPARE(pressed.count(), 0);
}

void TestBridgeConnector::sourceTypeName_data()
{
    QTest::addColumn<int>("fileType");
    QTest::addColumn<QString>("name");
    // The seven names are used twice, for types 1 to 7 and again for 8 to 14. With i = 2, for
    // example, both 3 and 10 must give "Epub".
    const QStringList kinds{"PPT", "Word", "Epub", "PDF", "Image", "Audio", "Video"};
    for (int i = 0; i < kinds.size(); ++i) {
        QTest::addRow("%d", i + 1) << i + 1 << kinds.at(i);
        QTest::addRow("%d", i + 8) << i + 8 << kinds.at(i);
    }
    QTest::newRow("15") << 15 << "AnimationPic";
    QTest::newRow("16") << 16 << "AnimationPic";
    // 0 and 17 lie just outside the known range of 1 to 16. They and a negative number give an
    // empty name, not a default one.
    QTest::newRow("0") << 0 << "";
    QTest::newRow("17") << 17 << "";
    QTest::newRow("-1") << -1 << "";
}

void TestBridgeConnector::sourceTypeName()
{
    QFETCH(int, fileType);
    QFETCH(QString, name);
    QCOMPARE(BridgeConnector::getInstance()->getSourceTypeName(fileType), name);
}

void TestBridgeConnector::channelTypeName_data()
{
    QTest::addColumn<int>("channelType");
    QTest::addColumn<QString>("name");
    // Only 0 has a name of its own here. Other numbers, -1 included, give "Common", unlike the
    // source types, where an unknown number gives an empty name.
    QTest::newRow("background") << 0 << "Background";
    QTest::newRow("1") << 1 << "Common";
    QTest::newRow("3") << 3 << "Common";
    QTest::newRow("-1") << -1 << "Common";
}

void TestBridgeConnector::channelTypeName()
{
    QFETCH(int, channelType);
    QFETCH(QString, name);
    QCOMPARE(BridgeConnector::getInstance()->getChannelTypeName(channelType), name);
}

void TestBridgeConnector::queryKeepsValueWithoutReceiver()
{
    // With no receiver connected, the emit leaves the reference argument as it was. A caller
    // therefore has to set a sensible start value, which then doubles as the answer "nobody
    // replied".
    int newIndex = 3;
    emit BridgeConnector::getInstance()->signalAdjustChannelOrder2(QStringLiteral("scene-1"), 1, newIndex);
    QCOMPARE(newIndex, 3);
}

void TestBridgeConnector::receiverAnswersThroughReferences()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    QObject receiver;
    // Sender and receiver are in the same thread, so the lambda runs inside the emit and its
    // result is there when the emit returns: 1 + 4 gives 5. The receiver object bounds the
    // connection, which ends when this test returns.
    connect(hub, &BridgeConnector::signalAdjustChannelOrder2, &receiver,
            [](const QString &, int oldIndex, int &newIndex) { newIndex = oldIndex + 4; });
    connect(hub, &BridgeConnector::signalGetMultiPageDocBaseSize, &receiver,
            [](const QString &sourceId, int &width, int &height) {
                // A receiver that does not know the id returns without touching the sizes, so the
                // caller can tell "no answer" from a real size.
                if (sourceId != QLatin1String("doc-1"))
                    return;
                width = 1240;
                height = 1754;
            });

    int newIndex = 3;
    emit hub->signalAdjustChannelOrder2(QStringLiteral("scene-1"), 1, newIndex);
    QCOMPARE(newIndex, 5);

    int width = 0;
    int height = 0;
    emit hub->signalGetMultiPageDocBaseSize(QStringLiteral("doc-1"), width, height);
    QCOMPARE(QSize(width, height), QSize(1240, 1754));
    // The sizes are cleared first; otherwise 1240 x 1754 from the first query would still be there
    // and look like an answer for "doc-2".
    width = height = 0;
    emit hub->signalGetMultiPageDocBaseSize(QStringLiteral("doc-2"), width, height);
    QCOMPARE(QSize(width, height), QSize(0, 0));
}

void TestBridgeConnector::focusInLineEdit_data()
{
    QTest::addColumn<QString>("focused");   // empty: nothing has the focus
    QTest::addColumn<bool>("inLineEdit");
    QTest::newRow("no focus") << "" << false;
    QTest::newRow("button") << "button" << false;
    QTest::newRow("line edit") << "edit" << true;
}

void TestBridgeConnector::focusInLineEdit()
{
    QFETCH(QString, focused);
    QFETCH(bool, inLineEdit);

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *button = new QPushButton(QStringLiteral("Go"), &window);
    button->setObjectName(QStringLiteral("button"));
    // Platforms differ in whether a button takes the keyboard focus, so the policy is set
    // explicitly.
    button->setFocusPolicy(Qt::StrongFocus);
    auto *edit = new QLineEdit(&window);
    edit->setObjectName(QStringLiteral("edit"));
    layout->addWidget(button);
    layout->addWidget(edit);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // QApplication reports a focus widget only while its window is active, so this must come
    // before the focus is set or cleared.
    QApplication::setActiveWindow(&window);

    // Activating the window can give the focus to one of its children by itself, so the "no focus"
    // row has to clear it explicitly.
    if (focused.isEmpty()) {
        if (QWidget *current = QApplication::focusWidget())
            current->clearFocus();
        QVERIFY(!QApplication::focusWidget());
    } else {
        QWidget *target = window.findChild<QWidget *>(focused);
        target->setFocus();
        // The focus change may arrive later through the window system, so it is awaited before the
        // hub is asked.
        QTRY_COMPARE(QApplication::focusWidget(), target);
    }
    QCOMPARE(BridgeConnector::getInstance()->isFocusInLineEdit(), inLineEdit);
}

void TestBridgeConnector::signalSignatures_data()
{
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<bool>("present");

    // Each entry is looked up by its parameter types as well as its name, so a changed type fails
    // its row just as a renamed signal does. signalSourceChanged is listed twice because both of
    // its forms must stay.
    const char *present[] = {
        "signalAppMousePressed(QPoint)",
        "signalWillPainterHotKeyActivated(int, Qt::KeyboardModifiers)",
        "signalGetMainWindowRect(QRect&)",
        "signalAddScreen(QScreen*)",
        "signalRequestCurrentSceneStoryboardSwitch(QString, QString, bool&)",
        "signalUpdateSceneThumbnail(QString&, QImage&)",
        "signalChannelRadiusChanged(int, int, bool, bool, int)",
        "signalUpdatePptSourceThumbnail(int, int, QString, QImage&, int)",
        "signalAdjustChannelOrder2(QString, int, int&)",
        "signalGetMultiPageDocBaseSize(QString, int&, int&)",
        "signalSourceChanged(QString, QString, QString, int, int)",
        "signalSourceChanged(QString, QString, QString, int)",
        "signalSaveVideoToLocal(QString)",
        "signalConfirmedRepaceAppleMirror(QString, QString)",
        "signalUpdateShareWindowSourceThumbnail(qulonglong)",
        "siganlSetCurrentViewTypeChangedForV3Dset(bool)",
        "signalShowMainCameraSettngsWid()",
        "signalMainWindowMinisized()",
        "signalChangeVoiceSetBtnStyle(mic_state)",
        "signalShowMessageCenterDialog(QPoint&)",
        "signalReAuthorize(qlonglong)",
        "signalStartMultiLineStreamingFailed()",
        "signalApplyCurrentSceneChannelStates(CurrentSceneAutoRecordToken, QString, "
        "QList<CurrentSceneRuntimeChannelState>, int)",
        "signalCurrentSceneMediaFailed(CurrentSceneAutoRecordToken, QString, QString, QString, QString, int)",
    };
    for (const char *signature : present)
        QTest::newRow(signature) << QByteArray(signature) << true;
    // Other parts connect by these exact names; a corrected spelling would cut them off.
    QTest::newRow("corrected V3D spelling") << QByteArray("signalSetCurrentViewTypeChangedForV3Dset(bool)") << false;
    QTest::newRow("corrected mirror spelling") << QByteArray("signalConfirmedReplaceAppleMirror(QString, QString)")
                                               << false;
    // A reference and a plain value are different signatures. If the last argument lost its "&",
    // receivers could no longer send back an answer.
    QTest::newRow("query taken by value") << QByteArray("signalAdjustChannelOrder2(QString, int, int)") << false;
}

void TestBridgeConnector::signalSignatures()
{
    QFETCH(QByteArray, signature);
    QFETCH(bool, present);

    const QMetaObject &meta = BridgeConnector::staticMetaObject;
    // The meta-object stores signatures without optional spaces, so "(QString, int, int&)" must
    // first become "(QString,int,int&)". A signature that is not found gives -1.
    const int index = meta.indexOfSignal(QMetaObject::normalizedSignature(signature.constData()).constData());
    QCOMPARE(index >= 0, present);
    // The method is read only for a found index, as -1 names no method.
    if (present)
        QCOMPARE(meta.method(index).access(), QMetaMethod::Public);
}

void TestBridgeConnector::onlySignals()
{
    const QMetaObject &meta = BridgeConnector::staticMetaObject;
    QSet<QByteArray> names;
    // Starting at methodOffset leaves out what the hub inherits from QObject, such as destroyed
    // and deleteLater.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        QVERIFY2(method.methodType() == QMetaMethod::Signal, method.methodSignature().constData());
        QCOMPARE(method.returnType(), int(QMetaType::Void));
        // The set holds bare names, so overloads such as the two forms of signalSourceChanged
        // count once.
        names.insert(method.name());
    }
    // The number of different signal names. Adding, removing or renaming a signal can change it
    // and then has to be matched here; a further overload of an existing name does not.
    QCOMPARE(names.size(), 273);
    // The offset equals the number of inherited entries, so equal numbers mean that the hub
    // declares no properties or enums of its own.
    QCOMPARE(meta.propertyCount(), meta.propertyOffset());
    QCOMPARE(meta.enumeratorCount(), meta.enumeratorOffset());
}

void TestBridgeConnector::tokensCrossQueuedConnections()
{
    BridgeConnector *hub = BridgeConnector::getInstance();
    // A queued connection stores copies of its arguments and finds their types by name, so each
    // type must be registered under the name used in the signal. The list counts as a type of its
    // own beside its element.
    for (const char *name : {"mic_state", "CurrentSceneAutoRecordToken", "CurrentSceneRuntimeChannelState",
                             "QList<CurrentSceneRuntimeChannelState>"})
        QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);

    CurrentSceneAutoRecordToken sent;
    sent.runId = QStringLiteral("run-7");
    sent.generation = 3;
    sent.segmentIndex = 2;
    CurrentSceneRuntimeChannelState state;
    state.channelId = QStringLiteral("ch-1");
    state.channelType = 1;
    state.visible = true;
    state.sourceId = QStringLiteral("src-1");
    state.pageNum = 4;

    QObject receiver;
    CurrentSceneAutoRecordToken received;
    QList<CurrentSceneRuntimeChannelState> states;
    // Serves as the sign of arrival: it is still 0 right after the emit, which proves that
    // delivery is queued, and becomes 800 once the event loop has run the lambda.
    int buffer = 0;
    connect(hub, &BridgeConnector::signalApplyCurrentSceneChannelStates, &receiver,
            [&](const CurrentSceneAutoRecordToken &token, const QString &,
                const QList<CurrentSceneRuntimeChannelState> &channelStates, int documentPageBufferMs) {
                received = token;
                states = channelStates;
                buffer = documentPageBufferMs;
            },
            Qt::QueuedConnection);
    emit hub->signalApplyCurrentSceneChannelStates(sent, QStringLiteral("scene-1"), {state}, 800);
    QCOMPARE(buffer, 0);
    QTRY_COMPARE(buffer, 800);
    QVERIFY(received == sent);
    QCOMPARE(states.size(), 1);
    QCOMPARE(states.first().sourceId, state.sourceId);
    // The page number is optional, so the comparison checks both that a value arrived and that it
    // is 4.
    QCOMPARE(states.first().pageNum, std::optional<int>(4));

    // Starts with a value other than the one sent, so that the change can be seen.
    mic_state shown = mic_normal;
    connect(hub, &BridgeConnector::signalChangeVoiceSetBtnStyle, &receiver,
            [&](mic_state micState) { shown = micState; }, Qt::QueuedConnection);
    emit hub->signalChangeVoiceSetBtnStyle(mic_none);
    QTRY_COMPARE(shown, mic_none);
}

void TestBridgeConnector::tokenEquality_data()
{
    QTest::addColumn<QString>("runId");
    QTest::addColumn<qint64>("generation");
    QTest::addColumn<int>("segmentIndex");
    QTest::addColumn<bool>("equal");   // to the token "run-1", 5, 0

    // Each of the other rows changes a single field, so a comparison that left out a field would
    // fail exactly one of them. The numbers are wrapped in qint64 because a value's type must
    // match its column's type exactly.
    QTest::newRow("same") << "run-1" << qint64(5) << 0 << true;
    QTest::newRow("other run") << "run-2" << qint64(5) << 0 << false;
    QTest::newRow("run id case") << "RUN-1" << qint64(5) << 0 << false;
    QTest::newRow("other generation") << "run-1" << qint64(6) << 0 << false;
    QTest::newRow("other segment") << "run-1" << qint64(5) << 1 << false;
}

void TestBridgeConnector::tokenEquality()
{
    QFETCH(QString, runId);
    QFETCH(qint64, generation);
    QFETCH(int, segmentIndex);
    QFETCH(bool, equal);

    CurrentSceneAutoRecordToken reference;
    reference.runId = QStringLiteral("run-1");
    reference.generation = 5;
    reference.segmentIndex = 0;
    CurrentSceneAutoRecordToken other;
    other.runId = runId;
    other.generation = generation;
    other.segmentIndex = segmentIndex;
    QCOMPARE(reference == other, equal);
    // Both operators are checked on the same pair, so they cannot drift apart.
    QCOMPARE(reference != other, !equal);
    // Two fresh tokens must be equal, so the number fields need fixed start values. A fresh token
    // must also differ from one that names a run.
    QVERIFY(CurrentSceneAutoRecordToken() == CurrentSceneAutoRecordToken());
    QVERIFY(!(CurrentSceneAutoRecordToken() == reference));
}

OCUVI_TEST_CLASS(TestBridgeConnector)

#include "tst_bridgeconnector.moc"
