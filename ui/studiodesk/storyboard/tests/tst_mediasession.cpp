/*
 * Drives one media session through short scripts written as table rows and compares the text of
 * each answer, so a whole sequence of calls reads as one line. QtTest takes the rows from the data
 * slot and runs the test slot once for each; that slot splits the script into steps, and a
 * dispatcher turns each step into a session call. The lookup helpers translate between the short
 * names in the scripts and the tokens, states, statuses and callbacks of the session. State
 * carries over from step to step within a row but not between rows.
 */
#include "studiodesk/storyboard/CurrentSceneMediaSession.h"

#include "TestSuite.h"

#include <QtTest>

namespace {

// The tokens of the table: A and B are two segments of one run, C another
// generation, X another run; the others are incomplete.
CurrentSceneAutoRecordToken tableToken(const QString &name)
{
    // The fields are run, generation and segment, so B differs from A only in the segment, and C
    // shares B's segment but not its generation. A name that is not listed yields a default token,
    // the same as "-".
    static const QHash<QString, CurrentSceneAutoRecordToken> tokens{
        {"A", {"run", 1, 0}},  {"B", {"run", 1, 1}},  {"C", {"run", 2, 1}}, {"X", {"other", 1, 1}},
        {"G0", {"run", 0, 0}}, {"S-", {"run", 1, -1}}, {"E", {"", 1, 0}},   {"-", {}},
    };
    return tokens.value(name);
}

QString tokenName(const CurrentSceneAutoRecordToken &token)
{
    // This list has to follow the table above by hand. A token that matches none of these names
    // prints as "-", so an entry left out here would look like the empty token in an answer.
    for (const char *name : {"A", "B", "C", "X", "G0", "S-", "E"}) {
        if (tableToken(name) == token)
            return name;
    }
    return "-";
}

const char *stateName(CurrentSceneMediaSession::State state)
{
    // Indexed directly by the enum value with no bounds check, so the order and number of names
    // must match the State enumerators.
    static const char *names[] = {"None", "Requested", "Idle", "Resetting", "Playing", "Stopping"};
    return names[state];
}

const char *statusName(CurrentSceneMediaSessionResult::Status status)
{
    // Same rule as for the states: a status added or moved in the enum needs the same change here,
    // or answers carry the wrong name.
    static const char *names[] = {"Accepted", "NoSession", "SenderMismatch", "StateMismatch", "Cancelled", "Duplicate"};
    return names[status];
}

CurrentSceneMediaCallback callbackKind(const QString &name)
{
    static const QHash<QString, CurrentSceneMediaCallback> kinds{
        {"Loaded", CurrentSceneMediaCallback::Loaded},   {"Error", CurrentSceneMediaCallback::Error},
        {"Started", CurrentSceneMediaCallback::Started}, {"Paused", CurrentSceneMediaCallback::Paused},
        {"Stopped", CurrentSceneMediaCallback::Stopped},
    };
    // An unlisted name gives the zero value of the enum instead of an error, so a new callback
    // needs its entry before a row uses it.
    return kinds.value(name);
}

// Runs one step ("op args") and gives its answer as text.
QString runStep(CurrentSceneMediaSession &session, const QStringList &words, QObject *p1, QObject *p2)
{
    // Any word other than p1 or p2, and also a missing word, becomes a null player; "n" is just
    // the readable spelling of that.
    const auto player = [&](int i) -> QObject * { return words.value(i) == "p1" ? p1 : words.value(i) == "p2" ? p2 : nullptr; };
    const auto token = [&](int i) { return tableToken(words.value(i)); };
    const auto source = [&](int i) { return words.value(i) == "-" ? QString() : words.value(i); };
    const QString &op = words.at(0);
    const auto yes = [](bool value) { return QString(value ? "true" : "false"); };
    // Only the exact word "hold" sets the last argument; a row that leaves it out passes false.
    // The "keep", "end" and "pending" flags below work the same way, so "drop" and "-" simply mean
    // false.
    if (op == "begin")
        return yes(session.begin(token(1), source(2), player(3), words.value(4) == "hold"));
    if (op == "handOver")
        return yes(session.handOver(token(1), source(2), player(3)));
    if (op == "segmentHandover")
        return yes(session.isSegmentHandover(token(1), source(2), player(3)));
    if (op == "confirm")
        return yes(session.confirmHandover(token(1), source(2), player(3)));
    // Outcomes are printed as the integer value of the returned enum, so renumbering those
    // enumerators changes the answers the rows must expect.
    if (op == "play")
        return QString::number(session.requestPlay(token(1), source(2), player(3)));
    if (op == "rewind")
        return QString::number(session.requestReset(token(1), source(2), player(3)));
    if (op == "stop")
        return QString::number(session.requestStop(token(1), source(2), player(3)));
    if (op == "cancel")
        return QString::number(session.cancelMatching(token(1), source(2), words.value(3) == "keep"));
    if (op == "eval") {
        // The status is joined with the token the session reports, which lets a row check whom a
        // callback was attributed to, as in "Cancelled@A" after the session itself has become
        // empty.
        const CurrentSceneMediaSessionResult result = session.evaluate(callbackKind(words.value(1)), player(2));
        return QString("%1@%2").arg(statusName(result.status), tokenName(result.token));
    }
    if (op == "loaded")
        return QString::number(session.onMediaLoaded(player(1)));
    if (op == "error")
        return QString::number(session.onMediaError(player(1)));
    if (op == "stopOutcome")
        return QString::number(session.stopOutcome(player(1)));
    if (op == "stopped")
        return QString::number(session.onMediaStopped(words.value(1) == "end", words.value(2) == "pending"));
    if (op == "animationFinished")
        return yes(session.onAnimationFinished(player(1)));
    if (op == "state")
        return QString("%1@%2").arg(stateName(session.state()), tokenName(session.token()));
    // These calls return nothing, so the step answers with an empty string and is written without
    // "=". Their effect shows only in later steps.
    if (op == "idle")
        session.markIdle();
    else if (op == "retarget")
        session.retargetSender(player(1));
    else if (op == "completeReset")
        session.completeReset();
    else if (op == "finish")
        session.finishActive();
    else if (op == "reset")
        session.reset(words.value(1) == "keep");
    else
        return "unknown step " + op;
    return QString();
}

} // namespace

// The data slot must be named after the test slot with "_data" added, since QtTest pairs them by
// name. Both must stay slots to be found.
class TestMediaSession : public QObject
{
    Q_OBJECT

private slots:
    void sequences_data();
    void sequences();
};

// Each row: steps separated by ";", an expected answer after "=".
// Tokens A/B (two segments of one run), C (another generation), X (another
// run); players p1, p2, n (none); sources s1, s2.
void TestMediaSession::sequences_data()
{
    QTest::addColumn<QString>("steps");
    // Common opening that leaves the session in Playing@A. It counts as three steps, so the first
    // step a row adds after it is reported as step 4 on failure. It must end with ";" to stay
    // separate from what follows.
    const QString playing = "begin A s1 p1 hold = true; idle; play A s1 p1 = 0; ";
    QTest::newRow("incomplete requests refused")
        << "begin G0 s1 p1 = false; begin S- s1 p1 = false; begin E s1 p1 = false; begin A - p1 = false;"
           "state = None@-";
    QTest::newRow("a repeated request while applying")
        << "begin A s1 p1 = true; begin A s1 p1 = false; idle; begin A s1 p1 = true; state = Requested@A";
    // B qualifies only with the same source and player. Once handOver has taken it, the same query
    // answers false, so a segment is handed over once.
    QTest::newRow("hand-over only to the run's next segment")
        << playing + "segmentHandover A s1 p1 = false; segmentHandover C s1 p1 = false;"
                     "segmentHandover X s1 p1 = false; segmentHandover B s2 p1 = false;"
                     "segmentHandover B s1 p2 = false; segmentHandover B s1 p1 = true; handOver B s1 p1 = true;"
                     "segmentHandover B s1 p1 = false";
    QTest::newRow("hand-over needs playing") << "begin A s1 p1 = true; idle; segmentHandover B s1 p1 = false";
    // The second Started is a duplicate, but a new play after the rewind makes Started acceptable
    // again: the mark belongs to the request, not to the token.
    QTest::newRow("started once per request")
        << playing + "eval Started p1 = Accepted@A; eval Started p1 = Duplicate@A; rewind A s1 p1 = 0;"
                     "play A s1 p1 = 0; eval Started p1 = Accepted@A";
    QTest::newRow("callbacks against the state")
        << "begin A s1 p1 = true; eval Paused p1 = StateMismatch@A; eval Loaded p1 = Accepted@A; idle;"
           "eval Loaded p1 = StateMismatch@A; eval Error p1 = StateMismatch@A";
    QTest::newRow("another player in any state")
        << "begin A s1 p1 = true; eval Loaded p2 = SenderMismatch@A; eval Loaded n = SenderMismatch@A; idle;"
           "play A s1 p1 = 0; eval Started p2 = SenderMismatch@A; loaded p2 = 1; error p2 = 1";
    QTest::newRow("loaded and error answers")
        << "begin A s1 p1 = true; loaded p1 = 0; error p1 = 0; idle; loaded p1 = 2; error p1 = 2";
    // A wrong source, token or player answers 1, while the right identity in an unsuitable state
    // answers 2, as for a second play or a second stop.
    QTest::newRow("requests need the session's identity")
        << playing + "play A s1 p1 = 2; play A s2 p1 = 1; play B s1 p1 = 1; play A s1 p2 = 1; stop A s1 p1 = 0;"
                     "stop A s1 p1 = 2";
    // After the cancel the state is already None, yet callbacks of p1 are still recognised as
    // cancelled. The first animationFinished ends that memory, so Started then finds no session
    // and a second call returns false.
    QTest::newRow("a cancel kept until its animation ends")
        << playing + "cancel A s1 keep = 0; state = None@-; eval Started p1 = Cancelled@A; loaded p1 = 3;"
                     "error p1 = 3; animationFinished p1 = true; eval Started p1 = NoSession@-;"
                     "animationFinished p1 = false";
    QTest::newRow("a cancel not kept")
        << playing + "cancel A s1 drop = 0; eval Started p1 = NoSession@-; animationFinished p1 = false";
    QTest::newRow("a new session hides the cancelled one")
        << playing + "cancel A s1 keep = 0; begin B s1 p2 = true; eval Loaded p1 = SenderMismatch@B";
    // After release the session still recognises a repeated Stopped as a duplicate of A, whereas
    // Started gets NoSession. The same stopOutcome call answers 0 the first time and 4 once
    // released.
    QTest::newRow("a late stop of a released session")
        << playing + "stop A s1 p1 = 0; eval Stopped p1 = Accepted@A; stopOutcome p1 = 0; state = None@-;"
                     "eval Stopped p1 = Duplicate@A; eval Started p1 = NoSession@-; stop A s1 p1 = 2;"
                     "stopOutcome p1 = 4; error p1 = 2";
    QTest::newRow("a requested stop from another player")
        << playing + "stop A s1 p1 = 0; stopOutcome p2 = 1; state = Stopping@A";
    // With B waiting, finish moves on to Requested@B instead of releasing, and the confirmation
    // then brings it to Idle@B without a separate idle step.
    QTest::newRow("the end carries on after a hand-over")
        << playing + "handOver B s1 p1 = true; finish; state = Requested@B; confirm B s1 p1 = true; state = Idle@B;"
                     "play B s1 p1 = 0";
    // Confirming early does not switch the token: the state stays Playing@A. A cancel that names
    // the waiting B still ends the whole session.
    QTest::newRow("a hand-over confirmed before the end")
        << playing + "handOver B s1 p1 = true; confirm A s1 p1 = false; confirm B s1 p1 = true; state = Playing@A;"
                     "cancel B s1 drop = 0; state = None@-";
    QTest::newRow("a cancel naming the next segment")
        << playing + "handOver B s1 p1 = true; cancel B s2 drop = 1; state = Playing@A; cancel B s1 keep = 0;"
                     "eval Started p1 = Cancelled@A";
    QTest::newRow("the end without a hand-over releases")
        << playing + "finish; state = None@-; eval Stopped p1 = Duplicate@A";
    // The order matters: before the Stopped callback is evaluated the stop answers 0, and after it
    // the answer is 2 with something pending. The next row gets 1 from the same call with nothing
    // pending.
    QTest::newRow("an unrequested stop")
        << playing + "stopped end - = 0; eval Stopped p1 = Accepted@A; stopped end pending = 2; state = None@-";
    QTest::newRow("the natural end")
        << playing + "eval Stopped p1 = Accepted@A; stopOutcome p1 = 2; stopped end - = 1; state = None@-";
    // Loaded, refused while idle, is accepted during a reset. Completing the reset returns to
    // Idle, and a second rewind accepts its own Stopped rather than calling it a duplicate.
    QTest::newRow("a rewind")
        << playing + "rewind A s1 p1 = 0; eval Loaded p1 = Accepted@A; eval Stopped p1 = Accepted@A; completeReset;"
                     "state = Idle@A; rewind A s1 p1 = 0; eval Stopped p1 = Accepted@A";
    // Retargeting takes effect while the request is being applied and is ignored once idle, so p2
    // remains the player and p1 is a mismatch at the end.
    QTest::newRow("the player replaced while applying")
        << "begin A s1 p1 = true; retarget p2; eval Loaded p2 = Accepted@A; idle; retarget p1;"
           "eval Loaded p1 = SenderMismatch@A";
}

void TestMediaSession::sequences()
{
    QFETCH(QString, steps);
    // Plain objects suffice because the rows tell players apart only by identity. They are
    // declared before the session and so outlive it, and all three are new for each row.
    QObject p1;
    QObject p2;
    CurrentSceneMediaSession session;
    int number = 0;
    // Skipping empty parts allows a trailing ";" in a row.
    for (const QString &step : steps.split(';', Qt::SkipEmptyParts)) {
        ++number;
        const QStringList sides = step.split('=');
        const QStringList words = sides.at(0).simplified().split(' ');
        const QString answer = runStep(session, words, &p1, &p2);
        // A step without "=" expects an empty string. A misspelt operation therefore fails even
        // there, since it answers "unknown step"; so does a step that returns a value but states
        // none.
        const QString expected = sides.value(1).trimmed();
        // A mismatch returns from the slot at once, so later steps of the row do not run on a
        // session that has already diverged.
        QVERIFY2(answer == expected, qPrintable(QString("step %1 \"%2\": %3, expected %4")
                                                    .arg(number).arg(step.trimmed(), answer, expected)));
    }
}

// The moc include below is needed because the Q_OBJECT class is declared in this source file
// rather than in a header.
OCUVI_TEST_CLASS(TestMediaSession)
#include "tst_mediasession.moc"
