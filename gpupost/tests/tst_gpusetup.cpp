/*
 * Checks how gpupost objects come by their OpenCL state: the static platform and device queries,
 * set-up on the first operation, its reuse by a second object, a changed device index and a
 * context made outside. Most verdicts are read from the log that objects write through
 * LogLines::callback(), together with a box blur compared with a separately computed result. The
 * log belongs to the whole process, so it is emptied before each test. Two tests need a process
 * whose OpenCL environment is new or different and run themselves again in a child.
 */
#include "GpuReference.h"
#include "LogLines.h"
#include "TestSuite.h"
#include "gpupost.h"

#include <CL/cl.h>

#include <QtTest>

#include <atomic>

namespace VYOAICL {

// Lets a test hand over a context or drop an object's resources at a moment of its own choosing,
// instead of waiting for an operation or an index change to do it.
struct GpupostAccess
{
    static int adopt(gpupost &post, cl_context context) { return post.InitGpuRes(context); }
    static void release(gpupost &post) { post.ReleaseGpuRes(); }
};

} // namespace VYOAICL

using namespace GpuReference;
using VYOAICL::GpupostAccess;
using VYOAICL::gpupost;

// Device choice by indexes, the shared set-up of the process, releases and
// an adopted outside context, on the machine's OpenCL platform.
class TestGpuSetup : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this by its name before each test function and each data row, so the line
    // counts of one row never include those of another.
    void init();
    void staticQueries();
    void noOpenClBeforeTheFirstOperation();
    void indexes_data();
    void indexes();
    void secondObjectReusesTheSharedSetup();
    void deviceIndexChange();
    void outsideContext_data();
    void outsideContext();
    void firstSetupsOfTheProcessLogTheirStart();
};

namespace {

// Width and height differ, so a blur that mixed up rows and columns would not match the reference.
constexpr int kSetupW = 7;
constexpr int kSetupH = 5;

// Looks at the first platform only and takes devices of any type when it has no GPU. The array
// holds two entries while count reports the number of devices found, so index must be 0 or 1. Null
// means there is no such device.
cl_device_id deviceAt(cl_uint index)
{
    cl_platform_id platform = nullptr;
    clGetPlatformIDs(1, &platform, nullptr);
    cl_device_id devices[2] = {};
    cl_uint count = 0;
    if (clGetDeviceIDs(platform, CL_DEVICE_TYPE_GPU, 2, devices, &count) != CL_SUCCESS)
        clGetDeviceIDs(platform, CL_DEVICE_TYPE_ALL, 2, devices, &count);
    return index < count ? devices[index] : nullptr;
}

// A box blur on the object: whether its result is the right one.
bool blursRight(gpupost &post)
{
    Image image = noise(kSetupW, kSetupH, 4, 5);
    uchar *result = post.BlurBox(image.data(), 3, kSetupW, kSetupH, 4);
    // A null result ends the check before maxDiff reads it. The limit is 0: each pixel must match
    // exactly, without a rounding tolerance.
    return result && maxDiff(result, separable(image, kSetupW, kSetupH, 4, Filter::Box, 3), 4) == 0;
}

} // namespace

void TestGpuSetup::init() { LogLines::clear(); }

void TestGpuSetup::staticQueries()
{
    const int platforms = gpupost::GetPlatformCount();
    QVERIFY(platforms >= 1);
    QVERIFY(gpupost::GetPlatformName(0) && *gpupost::GetPlatformName(0));
    QVERIFY(!gpupost::GetPlatformName(-1));
    // Valid indexes run from 0 to platforms - 1, so the count itself is the first one out of
    // range.
    QVERIFY(!gpupost::GetPlatformName(platforms));
    QVERIFY(gpupost::GetDeviceCount(0) >= 1);
    QCOMPARE(gpupost::GetDeviceCount(-1), -1);
    QCOMPARE(gpupost::GetDeviceCount(platforms), -1);
    QVERIFY(gpupost::GetDeviceName(0, 0) && *gpupost::GetDeviceName(0, 0));
    // A device index past the end gives an empty string, while a negative index or a bad platform
    // gives null; callers have to tell the two apart.
    QVERIFY(gpupost::GetDeviceName(0, 99));
    QCOMPARE(gpupost::GetDeviceName(0, 99), "");
    QVERIFY(!gpupost::GetDeviceName(-1, 0));
    QVERIFY(!gpupost::GetDeviceName(0, -1));
    QCOMPARE(gpupost::GetAiGpuClVer(), "1.25.10");
}

void TestGpuSetup::noOpenClBeforeTheFirstOperation()
{
    gpupost post(nullptr, LogLines::callback());
    QCOMPARE(post.GetClInitStatusCode(), 0);
    QCOMPARE(post.GetModel(), 1);
    // The whole log is compared, not searched, so one more line written by an early set-up would
    // fail the test.
    QCOMPARE(LogLines::all(), QStringLiteral("400 run into _initGpuRes v1.25.10.\n"));
}

void TestGpuSetup::indexes_data()
{
    QTest::addColumn<int>("platform");
    QTest::addColumn<int>("device");
    QTest::addColumn<QString>("line");
    // An object reads -1 as the first platform or device, whereas the static queries above refuse
    // it.
    QTest::newRow("negative indexes take the first device") << -1 << -1 << "EroDila _init success.";
    QTest::newRow("first device") << 0 << 0 << "EroDila _init success.";
    QTest::newRow("device out of range") << 0 << 99 << "Invalid device index provided for cl_util_get_device().";
    QTest::newRow("platform out of range") << 99 << 0 << "Invalid platform index provided for cl_util_get_device()";
}

void TestGpuSetup::indexes()
{
    QFETCH(int, platform);
    QFETCH(int, device);
    QFETCH(QString, line);
    gpupost post(nullptr, LogLines::callback(), platform, device);
    Image image = noise(kSetupW, kSetupH, 1, 3);
    // The operation has to return a result in the out-of-range rows too, so a failed set-up shows
    // only in the log.
    QVERIFY(post.Erosion(image.data(), 3, kSetupW, kSetupH, 1));
    QVERIFY2(LogLines::count(line) == 1, qPrintable(LogLines::all()));
    // The expected line also tells the outcome: "EroDila _init success." begins with EroDila, so
    // fails is false; both "Invalid ..." lines make it true, and then the failure line and the
    // error code must each appear once.
    const bool fails = !line.startsWith(QLatin1String("EroDila"));
    QCOMPARE(LogLines::count(QStringLiteral("EroDila _init failed.")), fails ? 1 : 0);
    QCOMPARE(LogLines::count(QStringLiteral("100 Error: CL_UTIL_INDEX_OUT_OF_RANGE")), fails ? 1 : 0);
    if (!fails)
        QVERIFY(blursRight(post));
}

void TestGpuSetup::secondObjectReusesTheSharedSetup()
{
    gpupost first;
    // This blur makes sure the shared set-up exists even when the test runs alone. The first
    // object has no log callback, so the lines counted below come from the second.
    QVERIFY(blursRight(first));
    gpupost second(nullptr, LogLines::callback());
    QVERIFY(blursRight(second));
    // The second object still runs its own _init once; what it must not repeat is making a context
    // or going to the program files, which the loop below looks for.
    QCOMPARE(LogLines::count(QStringLiteral("EroDila _init success.")), 1);
    for (const char *line : {"clCreateContext", "No suitable file", "_read_binary_file", "Binary file"})
        QVERIFY2(LogLines::count(QLatin1String(line)) == 0, qPrintable(LogLines::all()));
}

void TestGpuSetup::deviceIndexChange()
{
    gpupost post(nullptr, LogLines::callback(), 0, 0);
    QVERIFY(blursRight(post));
    // Setting the indexes already in use must not release anything, hence the count of 0.
    post.SetDeviceIndex(0, 0);
    QCOMPARE(LogLines::count(QStringLiteral("run into _releaseGpuRes.")), 0);
    // The device count is one past the last index: with two devices this asks for index 2. The
    // change alone releases the resources; the bad index is reported by the next operation.
    post.SetDeviceIndex(0, gpupost::GetDeviceCount(0));
    QCOMPARE(LogLines::count(QStringLiteral("run into _releaseGpuRes.")), 1);
    LogLines::clear();
    Image image = noise(kSetupW, kSetupH, 4, 5);
    QVERIFY(post.BlurBox(image.data(), 3, kSetupW, kSetupH, 4));
    QCOMPARE(LogLines::count(QStringLiteral("Invalid device index provided")), 1);
    // Back on the device: set up again, kernels made anew.
    post.SetDeviceIndex(0, 0);
    QVERIFY(blursRight(post));
    // Released directly, with the indexes unchanged: the next blur has to notice that and set up
    // again by itself.
    GpupostAccess::release(post);
    QVERIFY(blursRight(post));
}

void TestGpuSetup::outsideContext_data()
{
    QTest::addColumn<bool>("ownDevice");
    QTest::newRow("a context of the chosen device") << true;
    QTest::newRow("a context without the chosen device") << false;
}

void TestGpuSetup::outsideContext()
{
    QFETCH(bool, ownDevice);
    // PoCL offers a second CPU device when asked: the context then holds that
    // one, the object chooses the first.
    if (!ownDevice && !TestSuite::inChild()) {
        // PoCL reads POCL_DEVICES when it starts, too late for this process. In the child
        // inChild() is true, so the row passes this branch and runs the real test.
        const QString output = TestSuite::runInChild("TestGpuSetup", "outsideContext",
                                                     {QStringLiteral("POCL_DEVICES=pthread pthread")});
        QVERIFY_CHILD(output);
        return;
    }
    cl_device_id device = deviceAt(ownDevice ? 0 : 1);
    if (!device)
        QSKIP("the platform has a single device");
    cl_int error = CL_SUCCESS;
    cl_context context = clCreateContext(nullptr, 1, &device, nullptr, nullptr, &error);
    QVERIFY(context);
    // The test holds the one reference it made: the context ends when the
    // test lets go of it, neither before nor never.
    std::atomic<bool> destroyed{false};
    const auto onDestroyed = [](cl_context, void *flag) { static_cast<std::atomic<bool> *>(flag)->store(true); };
    // Registered before the object sees the context, so a release too many inside the block below
    // would be noticed.
    QCOMPARE(clSetContextDestructorCallback(context, onDestroyed, &destroyed), CL_SUCCESS);
    {
        // The block ends the object's life before destroyed is read, so the check also covers what
        // its destructor does.
        gpupost post(nullptr, LogLines::callback(), 0, 0);
        // Adoption returns 0 in both rows; a context without the chosen device is told only by the
        // log line checked below.
        QCOMPARE(GpupostAccess::adopt(post, context), 0);
        if (ownDevice) {
            QVERIFY(blursRight(post));
        } else {
            Image image = noise(kSetupW, kSetupH, 4, 5);
            QVERIFY(post.BlurBox(image.data(), 3, kSetupW, kSetupH, 4));
            QVERIFY2(LogLines::count(QStringLiteral("The adopted context does not hold the chosen device.")) == 1,
                     qPrintable(LogLines::all()));
        }
    }
    // The library never released the context it adopted, nor kept it.
    QVERIFY(!destroyed);
    QCOMPARE(clReleaseContext(context), CL_SUCCESS);
    // OpenCL may call the destructor callback asynchronously, so the flag is polled rather than
    // read once.
    QTRY_VERIFY(destroyed);
}

void TestGpuSetup::firstSetupsOfTheProcessLogTheirStart()
{
    // Earlier tests have already set up this process, so its first set-ups can only be seen in a
    // new one. The child prints its log for the parent to count.
    if (TestSuite::inChild()) {
        gpupost post(nullptr, LogLines::callback());
        Image mask = blob(8, 6, 1), image = noise(16, 12, 4, 2);
        VYOAICL::cl_sdk_image out = {16, 12, 0, nullptr};
        QVERIFY(post.MiniMaskLightWrapGray({8, 6, 1, mask.data()}, out, {16, 12, 4, image.data()},
                                           {16, 12, 4, image.data()}, 5, 1.0f, kCovX, kCovY, kWrap, false, false));
        std::printf("%s", qPrintable(LogLines::all()));
        return;
    }
    const QString output = TestSuite::runInChild("TestGpuSetup", "firstSetupsOfTheProcessLogTheirStart");
    QVERIFY_CHILD(output);
    // The banner and the platform choice come once per process, although the single operation in
    // the child leads to four set-ups.
    QCOMPARE(output.count(QStringLiteral("vyo-gpupost v1.25.10 Init ")), 1);
    QCOMPARE(output.count(QStringLiteral("Selected platform: ")), 1);
    QCOMPARE(output.count(QStringLiteral("EroDila _init success.")), 4);
    // The first three set-ups are timed, the fourth is not.
    QCOMPARE(output.count(QStringLiteral("gpupost::_Init() use time")), 3);
}

OCUVI_TEST_CLASS(TestGpuSetup)
#include "tst_gpusetup.moc"
