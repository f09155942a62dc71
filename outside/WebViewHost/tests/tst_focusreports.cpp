/*
 * Loads a page of fixed-position fields into a real web view, moves focus by script and compares
 * the focusedNodeChanged signals with the expected editable flag and rectangle. The page is
 * written to disk once, while Qt Test calls init() and cleanup() around every data row, so each
 * row starts on a freshly loaded page with empty spies. The tests go through run(), which returns
 * once the page has printed a marker, and only then read the spies. The console spy serves both
 * that marker and the check on forged text.
 */
#include "QCefManager.h"
#include "QCefWebPage.h"
#include "QCefWebView.h"

#include "TestSuite.h"
#include "WebEngineTestSetup.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// An upper limit, not a delay: the QTRY macros poll and go on as soon as their condition holds.
constexpr int kFocusTimeoutMs = 30000;

// Fields at fixed places; the page itself tries to silence and forge focus
// reports: it stops focus events at the window and replaces console.log
// once the watcher would have had its turn.
const char kFocusPage[] = R"HTML(<html><head><style>
* { box-sizing: border-box; margin: 0; }
.at { position: absolute; height: 30px; width: 100px; }
</style><script>
window.addEventListener('focusin', function(e) { e.stopImmediatePropagation(); }, true);
</script></head><body>
<input id="a" class="at" style="left:10px;top:20px">
<input id="b" class="at" style="left:10px;top:60px">
<button id="go" class="at" style="left:150px;top:20px">go</button>
<input id="ro1" class="at" style="left:10px;top:100px" readonly="readonly">
<input id="ro2" class="at" style="left:10px;top:140px" readonly="">
<input id="ro3" class="at" style="left:10px;top:180px" readonly="yes">
<iframe id="inner" style="position:absolute;left:200px;top:100px;width:200px;height:100px;border:0"
 srcdoc="<input id='c' style='position:absolute;left:5px;top:7px;width:50px;height:20px;margin:0;box-sizing:border-box'>">
</iframe>
</body></html>)HTML";

struct Focus
{
    bool editable;
    QRect bounds;
};

// Decodes the signals recorded from index from onwards, so a caller that noted the spy's size
// before a step gets that step's reports alone. Nothing new gives an empty list.
QList<Focus> reports(const QSignalSpy &spy, int from)
{
    QList<Focus> out;
    for (int i = from; i < spy.size(); ++i)
        out.append({spy.at(i).at(0).toBool(), spy.at(i).at(1).toRect()});
    return out;
}
}

class TestFocusReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sequenceIsReportedOncePerChange_data();
    void sequenceIsReportedOncePerChange();
    void readonlyAttribute_data();
    void readonlyAttribute();
    void forgedReportsAreOrdinaryConsoleOutput();

private:
    // Runs script in the page, then waits until the page has said so; focus
    // events and their reports come before that.
    void run(const QString &script);

    // Holds focus.html for as long as the test object lives; the folder is removed with it.
    QTemporaryDir m_dir;
    std::unique_ptr<QCefWebView> m_view;
    std::unique_ptr<QSignalSpy> m_focus;
    std::unique_ptr<QSignalSpy> m_managerFocus;
    std::unique_ptr<QSignalSpy> m_console;
    // Counts on across tests, so no two calls of run() wait for the same marker.
    int m_step = 0;
};

void TestFocusReports::initTestCase()
{
    QVERIFY(QCefManager::instance()->initCef(webEngineTestFolder() + "/focusreports", QString()));
    QFile file(m_dir.filePath("focus.html"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is closed, and so flushed, when it goes out of scope here, before the first test
    // loads it.
    file.write(kFocusPage);
}

void TestFocusReports::init()
{
    m_view.reset(new QCefWebView(false));
    // The spies are connected before the page loads, so a signal sent during loading is recorded
    // too.
    m_focus.reset(new QSignalSpy(m_view->page(), &QCefWebPage::focusedNodeChanged));
    m_managerFocus.reset(new QSignalSpy(QCefManager::instance(), &QCefManager::focusedNodeChanged));
    m_console.reset(new QSignalSpy(m_view->page(), &QCefWebPage::javaScriptConsoleMessage));
    QSignalSpy loaded(m_view->page(), &QCefWebPage::loadFinished);
    m_view->resize(640, 400);
    m_view->show();
    m_view->activateWindow();
    // Keyboard focus needs an active window, so this wait has to come before setFocus() below.
    QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
    m_view->load(m_dir.filePath("focus.html"));
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kFocusTimeoutMs);
    m_view->renderPage()->setFocus();
}

void TestFocusReports::cleanup()
{
    // The spies go before the view whose page they watch, so nothing from its teardown is
    // recorded.
    m_console.reset();
    m_managerFocus.reset();
    m_focus.reset();
    m_view.reset();
}

void TestFocusReports::run(const QString &script)
{
    // The first call waits for "step 1 done", the next for "step 2 done".
    const QString marker = QStringLiteral("step %1 done").arg(++m_step);
    // The timer prints the marker 50 ms after the script ran, behind the console output the script
    // itself caused. It uses console.info because one test replaces console.log. The two-argument
    // arg() fills both places in one pass, so a percent sign with a digit inside the script stays
    // as it is.
    m_view->page()->runJavaScript(QStringLiteral("%1; setTimeout(function() { console.info('%2'); }, 50);")
                                      .arg(script, marker));
    QTRY_VERIFY_WITH_TIMEOUT(!m_console->isEmpty() && m_console->last().at(1).toString() == marker,
                             kFocusTimeoutMs);
}

// Each row: a script, then the reports it brings (editable, x, y, width,
// height each), rows run in order on one page.
void TestFocusReports::sequenceIsReportedOncePerChange_data()
{
    // The two lists run in parallel: expected holds one entry for each script, and an invalid
    // QVariant() stands for a step that must bring no report.
    QTest::addColumn<QStringList>("scripts");
    QTest::addColumn<QVariantList>("expected");
    const QString a = "document.getElementById('a').focus()";
    const QString b = "document.getElementById('b').focus()";
    const QString go = "document.getElementById('go').focus()";
    const QString blur = "document.activeElement.blur()";
    const QString inner = "document.getElementById('inner').contentDocument.getElementById('c').focus()";
    // Packs the flag and the rectangle in the order in which the test unpacks them, at 0 and 1.
    const auto r = [](bool e, int x, int y, int w, int h) { return QVariantList{e, QRect(x, y, w, h)}; };
    // Moving from a to b brings nothing, because both are editable; going to the button and back
    // changes the flag and is reported each time. The blur ends with false and an empty rectangle.
    QTest::newRow("first change of a page, then fields and a button")
        << QStringList{go, a, b, go, a, blur}
        << QVariantList{r(false, 150, 20, 100, 30), r(true, 10, 20, 100, 30), QVariant(), r(false, 150, 20, 100, 30),
                        r(true, 10, 20, 100, 30), r(false, 0, 0, 0, 0)};
    // The frame sits at 200,100 and its field at 5,7 inside it; the report must say 5,7 and not
    // 205,107.
    QTest::newRow("field in a sub-frame, in the frame's coordinates")
        << QStringList{go, inner, go} << QVariantList{r(false, 150, 20, 100, 30), r(true, 5, 7, 50, 20),
                                                      r(false, 150, 20, 100, 30)};
    // Removing the field already reports false, so the button after it is silent, although the
    // same button is reported when it is a page's first focus.
    QTest::newRow("field removed while focused clears focus")
        << QStringList{a, "document.getElementById('a').remove()", go, b}
        << QVariantList{r(true, 10, 20, 100, 30), r(false, 0, 0, 0, 0), QVariant(), r(true, 10, 60, 100, 30)};
}

void TestFocusReports::sequenceIsReportedOncePerChange()
{
    QFETCH(QStringList, scripts);
    QFETCH(QVariantList, expected);
    for (int i = 0; i < scripts.size(); ++i) {
        const int before = m_focus->size();
        run(scripts.at(i));
        const QList<Focus> got = reports(*m_focus, before);
        if (!expected.at(i).isValid()) {
            QVERIFY2(got.isEmpty(), qPrintable(scripts.at(i)));
            continue;
        }
        const QVariantList want = expected.at(i).toList();
        QCOMPARE(got.size(), 1);
        QCOMPARE(got.first().editable, want.at(0).toBool());
        QCOMPARE(got.first().bounds, want.at(1).toRect());
    }
    // Every report of the page must also arrive through the manager, with the view it belongs to
    // as first argument. first() needs at least one report, which each row brings.
    QCOMPARE(m_managerFocus->size(), m_focus->size());
    QCOMPARE(m_managerFocus->first().at(0).value<QCefWebView *>(), m_view.get());
}

// The flag goes by the attribute's value: "readonly" alone makes a field not editable here, while
// an empty or other value is still reported as editable.
void TestFocusReports::readonlyAttribute_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("editable");
    QTest::newRow("readonly=readonly") << "ro1" << false;
    QTest::newRow("readonly empty") << "ro2" << true;
    QTest::newRow("readonly=yes") << "ro3" << true;
}

void TestFocusReports::readonlyAttribute()
{
    QFETCH(QString, field);
    QFETCH(bool, editable);
    run(QStringLiteral("document.getElementById('%1').focus()").arg(field));
    // Focus on a fresh page is its first change, so even the field that is not editable brings one
    // report.
    QCOMPARE(m_focus->size(), 1);
    QCOMPARE(m_focus->first().at(0).toBool(), editable);
}

// Without the view's token a page's text is console output like any other,
// and a page that replaced console.log still has its focus reported.
void TestFocusReports::forgedReportsAreOrdinaryConsoleOutput()
{
    const QString forged = QStringLiteral("00000000000000000000000000000000 1 1 2 3 4");
    // The order matters: the forged text goes out while console.log still works, then the function
    // is replaced, and only then does a real focus change follow.
    run(QStringLiteral("console.log('%1'); console.log = function() {}; document.getElementById('a').focus()")
            .arg(forged));
    // One report, for the real focus; a second one would mean that the printed text had been taken
    // for a report.
    QCOMPARE(m_focus->size(), 1);
    QCOMPARE(m_focus->first().at(0).toBool(), true);
    bool seen = false;
    for (const QList<QVariant> &message : qAsConst(*m_console))
        seen = seen || message.at(1).toString() == forged;
    QVERIFY(seen);
}

OCUVI_TEST_CLASS(TestFocusReports)

#include "tst_focusreports.moc"
