/*
 * Checks what DisplayDetector concludes from monitor EDIDs, using temporary folders laid out like
 * the system's connector folder and, for the last test, the EDID property of an XRandR output. The
 * cases cover the answers for given monitors, when a new scan is made, which connector files are
 * accepted, the path through VyoTouch, and the order of the two sources. Since a detector
 * remembers what it has seen, tests make a new detector wherever an earlier answer would get in
 * the way.
 */
#include "hardware/DisplayDetector.h"
#include "touch/VyoTouch.h"

#include "EdidFixture.h"
#include "TestSuite.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QX11Info>
#include <QtTest>

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <cstdlib>

class TestDisplayDetection : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with answers() by its name and runs that test once for each row.
    void answers_data();
    void answers();
    void vendorDisplaySeenAfterScreenChange();
    void connectorBlobs();
    void touchManagerAnswersFromTheSystemFolder();
    void outputPropertyWhenNoConnectorHasOne();
};

using EdidFixture::edid;

// The folder a detector scans.
class DisplayDetectorTestAccess
{
public:
    static QString connectorFolder(const DisplayDetector &detector) { return detector.m_connectorFolder; }
};

namespace {

// The outputs of the test display's X screen and its EDID property atom.
struct RandrOutputs
{
    xcb_connection_t *connection = QX11Info::connection();
    QVector<xcb_randr_output_t> outputs;
    xcb_atom_t edid = XCB_ATOM_NONE;

    // A failed reply leaves the outputs empty or the atom at XCB_ATOM_NONE, which the test takes
    // as its cue to skip.
    RandrOutputs()
    {
        auto *resources = xcb_randr_get_screen_resources_current_reply(
            connection, xcb_randr_get_screen_resources_current(connection, QX11Info::appRootWindow()), nullptr);
        if (resources) {
            const xcb_randr_output_t *first = xcb_randr_get_screen_resources_current_outputs(resources);
            // Copied because the list lies inside the reply that is freed next.
            outputs = QVector<xcb_randr_output_t>(
                first, first + xcb_randr_get_screen_resources_current_outputs_length(resources));
            std::free(resources);
        }
        // The 0 lets the server create the atom if no one has used the name yet, unlike a lookup
        // of existing names only.
        auto *atom = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, 4, "EDID"), nullptr);
        if (atom) {
            edid = atom->atom;
            std::free(atom);
        }
    }

    // Sets the property on the first output only, so outputs must not be empty. Waiting for the
    // check means the server holds the blob before a detector asks for it.
    bool setEdid(const QByteArray &blob)
    {
        xcb_void_cookie_t cookie = xcb_randr_change_output_property_checked(
            connection, outputs.first(), edid, XCB_ATOM_INTEGER, 8, XCB_PROP_MODE_REPLACE, uint32_t(blob.size()),
            blob.constData());
        xcb_generic_error_t *error = xcb_request_check(connection, cookie);
        std::free(error);
        return !error;
    }

    // Waits for the server as well, so the property is gone on return. An error is freed and
    // ignored, and free accepts the null of a success.
    void removeEdid()
    {
        std::free(xcb_request_check(connection,
                                    xcb_randr_delete_output_property_checked(connection, outputs.first(), edid)));
    }
};

}

void TestDisplayDetection::answers_data()
{
    QTest::addColumn<QList<QByteArray>>("monitors");
    QTest::addColumn<bool>("r583");
    QTest::addColumn<bool>("accelerate");
    QTest::addColumn<bool>("vendor");

    using namespace EdidFixture;
    QTest::newRow("no monitor") << QList<QByteArray>() << false << false << false;
    QTest::newRow("other makers only") << QList<QByteArray>{edid(foreignId, "P2422H"), edid(0x4c2d, "S24")}
                                       << false << false << false;
    // The foreign monitor comes first, so the detector has to look past the first EDID to find the
    // WK310.
    QTest::newRow("WK310 beside another") << QList<QByteArray>{edid(foreignId, "P2422H"),
                                                               edid(vendorId, "WK310")}
                                          << true << false << true;
    QTest::newRow("RN230") << QList<QByteArray>{edid(vendorId, "RN230")} << false << true << true;
    // The two board answers are independent and can both be true.
    QTest::newRow("both board kinds") << QList<QByteArray>{edid(vendorId, "WK320"), edid(vendorId, "RN24A")}
                                      << true << true << true;
    // The model name alone is not enough: the same RN name counts only with the vendor's
    // manufacturer id.
    QTest::newRow("RN21A of another maker") << QList<QByteArray>{edid(foreignId, "RN21A")} << false << false
                                            << false;
    // The opposite case: the right maker, but a model that belongs to neither board kind.
    QTest::newRow("vendor display of no board kind") << QList<QByteArray>{edid(vendorId, "VB550")} << false
                                                     << false << true;
    // 128 bytes of 'x' have the right length but no EDID header; they must not hide the good block
    // after them.
    QTest::newRow("a broken blob beside WK310") << QList<QByteArray>{QByteArray(128, 'x'), edid(vendorId, "WK310")}
                                                << true << false << true;
}

void TestDisplayDetection::answers()
{
    QFETCH(QList<QByteArray>, monitors);
    QFETCH(bool, r583);
    QFETCH(bool, accelerate);
    QFETCH(bool, vendor);

    QTemporaryDir drm;
    QVERIFY(drm.isValid());
    // Each monitor gets its own connector, numbered from 1: two monitors become card0-HDMI-A-1 and
    // card0-HDMI-A-2.
    for (int i = 0; i < monitors.size(); ++i)
        QVERIFY(EdidFixture::writeConnector(drm.path(), QStringLiteral("card0-HDMI-A-%1").arg(i + 1), monitors.at(i)));
    // One detector gives all three answers, so none of the questions may disturb the next.
    DisplayDetector detector(drm.path());
    QCOMPARE(detector.hasLumetraR583(), r583);
    QCOMPARE(detector.hasPainterAccelerate(), accelerate);
    QCOMPARE(detector.hasVyoDisplay(), vendor);
}

void TestDisplayDetection::vendorDisplaySeenAfterScreenChange()
{
    QTemporaryDir drm;
    QVERIFY(EdidFixture::writeConnector(drm.path(), QStringLiteral("card0-DP-1"),
                                        edid(EdidFixture::foreignId, "P2422H")));
    DisplayDetector detector(drm.path());
    QVERIFY(!detector.hasVyoDisplay());
    // Asked again on purpose: a "no" is kept as well, so the scan count below stays at 1.
    QVERIFY(!detector.hasVyoDisplay());
    QCOMPARE(detector.scanCount(), 1);

    // Plugged in, but no screen change told of it yet.
    QVERIFY(EdidFixture::writeConnector(drm.path(), QStringLiteral("card0-DP-2"),
                                        edid(EdidFixture::vendorId, "WK310")));
    QVERIFY(!detector.hasVyoDisplay());
    QCOMPARE(detector.scanCount(), 1);
    // Emitted by hand in place of a real hot-plug; the signal is what makes the detector's old
    // "no" stale.
    emit qGuiApp->screenAdded(QGuiApplication::primaryScreen());
    QVERIFY(detector.hasVyoDisplay());
    QCOMPARE(detector.scanCount(), 2);
    // That scan already saw the R583 head: its first call needs no scan.
    QVERIFY(detector.hasLumetraR583());
    QCOMPARE(detector.scanCount(), 2);

    // Unplugged: what was seen still counts.
    QVERIFY(QDir(drm.path() + QStringLiteral("/card0-DP-2")).removeRecursively());
    // The folder is removed before the signal, so a scan made now would no longer find the WK310.
    emit qGuiApp->screenRemoved(QGuiApplication::primaryScreen());
    QVERIFY(detector.hasVyoDisplay());
    QVERIFY(detector.hasLumetraR583());

    // Decided on the first call, kept after a later plug.
    QVERIFY(!detector.hasPainterAccelerate());
    // One scan more than before the unplugging, which the first hasPainterAccelerate question
    // accounts for at the latest.
    QCOMPARE(detector.scanCount(), 3);
    QVERIFY(EdidFixture::writeConnector(drm.path(), QStringLiteral("card0-DP-3"),
                                        edid(EdidFixture::vendorId, "RN230")));
    emit qGuiApp->screenAdded(QGuiApplication::primaryScreen());
    // This answer behaves unlike hasVyoDisplay: an RN230 would make it true on a new detector, yet
    // neither the signal nor the new file changes it or adds a scan.
    QVERIFY(!detector.hasPainterAccelerate());
    QCOMPARE(detector.scanCount(), 3);
}

void TestDisplayDetection::connectorBlobs()
{
    QTemporaryDir drm;
    const QByteArray base = edid(EdidFixture::vendorId, "WK310");
    // A 256-byte blob, base block plus one extension, which has to come back whole and not cut to
    // 128 bytes.
    const QByteArray withExtension = base + QByteArray(128, '\x02');
    QVERIFY(EdidFixture::writeConnector(drm.path(), QStringLiteral("card0-DP-1"), QByteArray()));
    QVERIFY(EdidFixture::writeConnector(drm.path(), QStringLiteral("card0-DP-2"), withExtension));
    // These two sizes pin the limit: 1025 bytes are refused and 1024 are accepted.
    QVERIFY(EdidFixture::writeConnector(drm.path(), QStringLiteral("card0-DP-3"), QByteArray(1025, '\0')));
    QVERIFY(EdidFixture::writeConnector(drm.path(), QStringLiteral("card0-DP-4"), QByteArray(1024, '\1')));
    // Not connectors: the card itself and a folder of another name.
    QVERIFY(EdidFixture::writeConnector(drm.path(), QStringLiteral("card0"), base));
    QVERIFY(EdidFixture::writeConnector(drm.path(), QStringLiteral("renderD128"), base));

    const QList<QByteArray> blobs = DisplayDetector::connectorEdids(drm.path());
    // Only DP-2 and DP-4 remain, in that order; the empty DP-1 is dropped. DP-4 is no valid EDID,
    // which shows that this step does not judge content.
    QCOMPARE(blobs, (QList<QByteArray>{withExtension, QByteArray(1024, '\1')}));
    // A folder that does not exist gives an empty list.
    QVERIFY(DisplayDetector::connectorEdids(drm.path() + QStringLiteral("/missing")).isEmpty());
}

void TestDisplayDetection::touchManagerAnswersFromTheSystemFolder()
{
    // The detector behind VyoTouch is shared by the whole process and keeps its answers, so the
    // checks run in a child process. The parent only verifies that the child passed.
    if (!TestSuite::inChild()) {
        QVERIFY_CHILD(TestSuite::runInChild("TestDisplayDetection", "touchManagerAnswersFromTheSystemFolder"));
        return;
    }
    // Has to come before the folder is replaced below, as it checks the default.
    QCOMPARE(DisplayDetectorTestAccess::connectorFolder(DisplayDetector::shared()), QStringLiteral("/sys/class/drm"));
    QTemporaryDir drm;
    QVERIFY(EdidFixture::writeConnector(drm.path(), QStringLiteral("card1-eDP-1"),
                                        edid(EdidFixture::vendorId, "RN22A")));
    // Set before the first VyoTouch question, because a positive answer would stay. The RN22A then
    // gives the accelerate and vendor answers but not R583.
    DisplayDetector::shared().setConnectorFolder(drm.path());
    QVERIFY(!VyoTouch::hasLumetraR583());
    QVERIFY(VyoTouch::hasPainterAccelerate());
    QVERIFY(VyoTouch::hasVyoDisplay());
}

void TestDisplayDetection::outputPropertyWhenNoConnectorHasOne()
{
    RandrOutputs randr;
    if (randr.outputs.isEmpty() || randr.edid == XCB_ATOM_NONE)
        QSKIP("The test display has no XRandR output");
    QVERIFY(randr.setEdid(edid(EdidFixture::vendorId, "WK320")));

    QTemporaryDir drm;
    // A connector with an empty file counts as having no EDID, which is what sends the detector to
    // the output property.
    QVERIFY(EdidFixture::writeConnector(drm.path(), QStringLiteral("card0-DP-1"), QByteArray()));
    DisplayDetector detector(drm.path());
    // The answer is stored and the property removed before QVERIFY, which returns from the test on
    // failure and would otherwise leave the fake EDID on the server.
    const bool r583 = detector.hasLumetraR583();
    randr.removeEdid();
    QVERIFY(r583);
    // The property is gone by now, so this rests on what the earlier scan saw.
    QVERIFY(detector.hasVyoDisplay());

    // A connector with an EDID is read alone.
    QVERIFY(randr.setEdid(edid(EdidFixture::vendorId, "WK320")));
    QVERIFY(EdidFixture::writeConnector(drm.path(), QStringLiteral("card0-DP-2"),
                                        edid(EdidFixture::foreignId, "P2422H")));
    // A new detector is needed, since the first one has already seen a vendor display and would go
    // on saying so.
    DisplayDetector systemFirst(drm.path());
    const bool r583FromProperty = systemFirst.hasLumetraR583();
    randr.removeEdid();
    // The WK320 was still in the property when asked, so a "no" shows that the foreign connector's
    // EDID kept the property from being used.
    QVERIFY(!r583FromProperty);
}

OCUVI_TEST_CLASS(TestDisplayDetection)
#include "tst_displaydetection.moc"
