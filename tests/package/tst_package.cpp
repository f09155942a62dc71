// The Debian package: made once from `cmake --install` of this build by the
// packaging script, then read with dpkg-deb, checked by lintian, unpacked and
// started from another folder than the one it installs to.

#include "BuildPaths.h"
#include "TestSuite.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString Version = QStringLiteral(OCUVI_PROJECT_VERSION);

// The folders the package's files may lie in.
const QStringList PackageFolders{"./opt/ocuvi/",
                                 "./usr/lib/udev/rules.d/",
                                 "./usr/lib/modprobe.d/",
                                 "./usr/share/applications/",
                                 "./usr/share/icons/hicolor/64x64/apps/",
                                 "./usr/share/doc/ocuvi/",
                                 "./usr/share/lintian/overrides/"};

struct Run
{
    int exitCode = -1;
    QString output;   // standard output
    QString errors;   // standard error
};

Run run(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment = {})
{
    QProcess process;
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Run result;
    // A guard against a hung tool, never a limit on its time.
    if (!process.waitForFinished(TestSuite::guardMs(600000)) || process.exitStatus() != QProcess::NormalExit) {
        result.errors = program + QStringLiteral(" did not finish: ") + process.errorString();
        return result;
    }
    result.exitCode = process.exitCode();
    result.output = QString::fromUtf8(process.readAllStandardOutput());
    result.errors = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestPackage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void controlFieldsNameTheVersionAndDependencies();
    void maintainerScriptsOnlyReloadUdevAndTheDesktop();
    void layoutIsTheApplicationFolderAndTheDesktopFiles();
    void lintianFindsNoError();
    void unpackedStudioStartsFromAnotherFolder();
    void desktopEntryAndUdevRuleParse();
    void installedAndPurgedLeavesNoFile();

private:
    QTemporaryDir m_work;
    // The release key's public half the package is given.
    QString m_releaseKey;
    QString m_package;
    QString m_unpacked;
};

void TestPackage::initTestCase()
{
    QVERIFY(m_work.isValid());
    const QString privateKey = m_work.filePath(QStringLiteral("release.key"));
    m_releaseKey = m_work.filePath(QStringLiteral("release-public.pem"));
    QCOMPARE(run(QStringLiteral("openssl"), {"genpkey", "-algorithm", "ed25519", "-out", privateKey}).exitCode, 0);
    QCOMPARE(run(QStringLiteral("openssl"), {"pkey", "-in", privateKey, "-pubout", "-out", m_releaseKey}).exitCode, 0);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OCUVI_RELEASE_PUBLIC_KEY"), m_releaseKey);
    // gzip rather than xz: the same package, sooner.
    const Run made = run(BuildPaths::source(QStringLiteral("tools/package/make-deb.sh")),
                         {BuildPaths::binaryDir(), m_work.path(), QStringLiteral("gzip")}, environment);
    QVERIFY2(made.exitCode == 0, qPrintable(made.errors));
    m_package = made.output.trimmed();
    QCOMPARE(QFileInfo(m_package).fileName(), QStringLiteral("ocuvi_%1_amd64.deb").arg(Version));
    m_unpacked = m_work.filePath(QStringLiteral("unpacked"));
    const Run unpacked = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_package, m_unpacked});
    QVERIFY2(unpacked.exitCode == 0, qPrintable(unpacked.errors));
    const Run control = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-e"), m_package, m_unpacked + "/DEBIAN"});
    QVERIFY2(control.exitCode == 0, qPrintable(control.errors));
}

void TestPackage::controlFieldsNameTheVersionAndDependencies()
{
    const Run info = run(QStringLiteral("dpkg-deb"), {QStringLiteral("--info"), m_package});
    QVERIFY2(info.exitCode == 0, qPrintable(info.errors));
    QVERIFY(info.output.contains(QRegularExpression(QStringLiteral("^ +\\d+ bytes, +\\d+ lines +\\* +postinst "),
                                                    QRegularExpression::MultilineOption)));
    QVERIFY(info.output.contains(QRegularExpression(QStringLiteral("^ +\\d+ bytes, +\\d+ lines +\\* +postrm "),
                                                    QRegularExpression::MultilineOption)));

    const auto field = [this](const char *name) {
        return run(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), m_package, QString::fromLatin1(name)})
            .output.trimmed();
    };
    QCOMPARE(field("Package"), QStringLiteral("ocuvi"));
    QCOMPARE(field("Version"), Version);
    QCOMPARE(field("Architecture"), QStringLiteral("amd64"));
    QVERIFY(field("Installed-Size").toInt() > 0);
    // From the programs' libraries, and from the list of what linking does not show.
    const QStringList depends = field("Depends").split(QStringLiteral(", "));
    const QStringList wanted{"libc6", "libqt5core5a", "libqt5webenginewidgets5", "libavcodec59", "libarchive13",
                             "qml-module-qtwebengine", "libqt5multimedia5-plugins"};
    for (const QString &name : wanted) {
        QVERIFY2(std::any_of(depends.begin(), depends.end(),
                             [&name](const QString &entry) { return entry.section(' ', 0, 0) == name; }),
                 qPrintable(name));
    }
    // Only what the studio opens: apt installs recommendations and theirs.
    const QStringList recommends = field("Recommends").split(QStringLiteral(", "));
    for (const char *name : {"gnome-keyring", "opencv-data"})
        QVERIFY2(recommends.contains(QLatin1String(name)), name);
    // dkms would pull the headers of another kernel than the running one.
    for (const char *name : {"onboard", "ffmpeg", "v4l2loopback-dkms", "dkms"})
        QVERIFY2(!recommends.contains(QLatin1String(name)), name);
    QCOMPARE(field("Suggests"), QStringLiteral("v4l2loopback-dkms"));
}

void TestPackage::maintainerScriptsOnlyReloadUdevAndTheDesktop()
{
    // Shell words that may start a line, the two programs, and the removal
    // of the updater's copy.
    static const QSet<QString> allowed{"set", "if", "then", "fi", "exit", "udevadm", "update-desktop-database", "rm"};
    for (const QString &script : {QStringLiteral("postinst"), QStringLiteral("prerm"), QStringLiteral("postrm")}) {
        const QString path = m_unpacked + "/DEBIAN/" + script;
        QVERIFY(QFileInfo(path).isExecutable());
        QCOMPARE(run(QStringLiteral("sh"), {QStringLiteral("-n"), path}).exitCode, 0);
        const QString text = readText(path);
        const bool reloads = script != QLatin1String("prerm");
        QCOMPARE(text.contains(QLatin1String("udevadm control --reload-rules")), reloads);
        QCOMPARE(text.contains(QLatin1String("update-desktop-database -q \"$DPKG_ROOT/usr/share/applications\"")),
                 reloads);
        // Only the updater's copy is removed, under the root dpkg works on.
        for (const QString &line : text.split('\n')) {
            if (line.trimmed().startsWith(QLatin1String("rm ")))
                QCOMPARE(line.trimmed(), QStringLiteral("rm -rf \"$DPKG_ROOT/opt/ocuvi/VyoUpdaterRun\""));
        }
        for (QString line : text.split('\n')) {
            line = line.trimmed();
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const QString word = line.section(' ', 0, 0);
            QVERIFY2(allowed.contains(word), qPrintable(script + ": " + line));
        }
    }
    QVERIFY(!QFileInfo::exists(m_unpacked + "/DEBIAN/preinst"));
}

void TestPackage::layoutIsTheApplicationFolderAndTheDesktopFiles()
{
    const Run contents = run(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), m_package});
    QVERIFY2(contents.exitCode == 0, qPrintable(contents.errors));
    // "-rwxr-xr-x root/root 175600 2026-01-01 12:00 ./opt/ocuvi/Ocuvi"
    QHash<QString, QString> modes;
    for (const QString &line : contents.output.split('\n', Qt::SkipEmptyParts)) {
        const QStringList columns = line.split(' ', Qt::SkipEmptyParts);
        QVERIFY2(columns.size() >= 6 && columns.at(1) == QLatin1String("root/root"), qPrintable(line));
        modes.insert(columns.at(5), columns.at(0));
    }
    const QStringList programs{"Ocuvi", "bgprobe", "faultdesk"};
    for (const QString &program : programs)
        QCOMPARE(modes.value("./opt/ocuvi/" + program), QStringLiteral("-rwxr-xr-x"));
    const QStringList data{"libstudiodesk.so", "libinstallkit.so", "qt.conf", "html/js/qwebchannel.js",
                           "defaultimages/recordplate.mp3", "updater-public-key.pem"};
    for (const QString &file : data)
        QCOMPARE(modes.value("./opt/ocuvi/" + file), QStringLiteral("-rw-r--r--"));
    // The udev rule where udev reads it, not below the prefix.
    const QStringList system{"./usr/lib/udev/rules.d/70-ocuvi-pens.rules", "./usr/share/applications/ocuvi.desktop",
                             "./usr/share/icons/hicolor/64x64/apps/ocuvi.png", "./usr/share/doc/ocuvi/copyright",
                             "./usr/share/doc/ocuvi/changelog.gz"};
    for (const QString &file : system)
        QVERIFY2(modes.value(file) == QLatin1String("-rw-r--r--"), qPrintable(file));

    // Everything else stays in the application folder; the build's own
    // stand-in service and its key never ship.
    for (auto it = modes.cbegin(); it != modes.cend(); ++it) {
        const QString path = it.key();
        const bool placed = std::any_of(PackageFolders.begin(), PackageFolders.end(),
                                        [&path](const QString &folder) { return path.startsWith(folder); });
        QVERIFY2(it.value().startsWith('d') || placed, qPrintable(path));
    }
    // No folder ships empty.
    for (auto it = modes.cbegin(); it != modes.cend(); ++it) {
        if (!it.value().startsWith('d'))
            continue;
        const QString folder = it.key();
        const bool holds = std::any_of(modes.keyBegin(), modes.keyEnd(), [&folder](const QString &path) {
            return path != folder && path.startsWith(folder);
        });
        QVERIFY2(holds, qPrintable(folder));
    }
    QVERIFY(!modes.contains("./opt/ocuvi/ocuvi-localservice"));
    QVERIFY(!modes.contains("./opt/ocuvi/player-script-key"));
    // The key the installed updater checks descriptions with is the release's.
    QCOMPARE(readText(m_unpacked + "/opt/ocuvi/updater-public-key.pem"), readText(m_releaseKey));
}

void TestPackage::lintianFindsNoError()
{
    // lintian's own scratch files stay in the test's folder.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString scratch = m_work.filePath(QStringLiteral("lintian"));
    QVERIFY(QDir().mkpath(scratch));
    environment.insert(QStringLiteral("TMPDIR"), scratch);
    const Run lintian = run(QStringLiteral("lintian"), {QStringLiteral("--fail-on"), QStringLiteral("error"),
                                                        QStringLiteral("--display-level"), QStringLiteral(">=warning"),
                                                        m_package},
                            environment);
    // Warnings are shown for the log; errors fail.
    if (!lintian.output.isEmpty())
        qInfo().noquote() << "lintian:\n" << lintian.output;
    QVERIFY2(lintian.exitCode == 0, qPrintable(lintian.output + lintian.errors));
    QVERIFY(!lintian.output.contains(QRegularExpression(QStringLiteral("^E: "), QRegularExpression::MultilineOption)));
}

void TestPackage::unpackedStudioStartsFromAnotherFolder()
{
    // No display and no build folder on the library path: the studio finds
    // its libraries beside itself.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("LD_LIBRARY_PATH"));
    const QString studio = m_unpacked + "/opt/ocuvi/Ocuvi";
    const Run version = run(studio, {QStringLiteral("--version")}, environment);
    QVERIFY2(version.exitCode == 0, qPrintable(version.errors));
    QCOMPARE(version.output, QStringLiteral("Ocuvi %1\n").arg(Version));

    // Every library of the project it loads comes from the unpacked folder.
    const Run libraries = run(QStringLiteral("ldd"), {studio}, environment);
    QCOMPARE(libraries.exitCode, 0);
    QVERIFY2(!libraries.output.contains(QLatin1String("not found")), qPrintable(libraries.output));
    const QString folder = QFileInfo(studio).canonicalPath();
    int own = 0;
    for (const QString &line : libraries.output.split('\n', Qt::SkipEmptyParts)) {
        const QString name = line.trimmed().section(' ', 0, 0);
        if (!QFileInfo::exists(folder + '/' + name))
            continue;
        ++own;
        QVERIFY2(line.contains(" => " + folder + '/' + name + ' '), qPrintable(line));
    }
    QVERIFY(own >= 10);
}

void TestPackage::desktopEntryAndUdevRuleParse()
{
    const QString entry = m_unpacked + "/usr/share/applications/ocuvi.desktop";
    const Run validated = run(QStringLiteral("desktop-file-validate"), {entry});
    QVERIFY2(validated.exitCode == 0 && validated.output.isEmpty(), qPrintable(validated.output + validated.errors));
    QHash<QString, QString> keys;
    for (const QString &line : readText(entry).split('\n'))
        keys.insert(line.section('=', 0, 0), line.section('=', 1));
    QCOMPARE(keys.value("Name"), QStringLiteral("Ocuvi"));
    QCOMPARE(keys.value("Exec"), QStringLiteral("/opt/ocuvi/Ocuvi %u"));
    // The icon is found by that name in the icon theme.
    QCOMPARE(keys.value("Icon"), QStringLiteral("ocuvi"));
    QVERIFY(QFileInfo::exists(m_unpacked + "/usr/share/icons/hicolor/64x64/apps/ocuvi.png"));

    // Each rule: comma-separated keys with an operator and a quoted value.
    static const QRegularExpression pair(
        QStringLiteral("^[A-Z_]+(\\{[^{}\"]+\\})?(==|!=|\\+=|-=|:=|=)\"[^\"]*\"$"));
    const QString rules = readText(m_unpacked + "/usr/lib/udev/rules.d/70-ocuvi-pens.rules");
    int count = 0;
    for (const QString &line : rules.split('\n')) {
        if (line.trimmed().isEmpty() || line.trimmed().startsWith('#'))
            continue;
        ++count;
        for (const QString &part : line.split(','))
            QVERIFY2(pair.match(part.trimmed()).hasMatch(), qPrintable(part));
        QVERIFY(line.contains(QLatin1String("SUBSYSTEM==\"hidraw\"")) && line.contains(QLatin1String("TAG+=\"uaccess\"")));
    }
    QCOMPARE(count, 1);
}

// Installed into a root of its own, the updater's copy made beside the
// studio as an update makes it, then purged: nothing of the package or the
// updater stays. The scripts run outside that root, told it by DPKG_ROOT.
void TestPackage::installedAndPurgedLeavesNoFile()
{
    QTemporaryDir root;
    for (const char *folder : {"var/lib/dpkg/info", "var/lib/dpkg/updates", "var/lib/dpkg/triggers"})
        QVERIFY(QDir(root.path()).mkpath(QLatin1String(folder)));
    QFile status(root.filePath(QStringLiteral("var/lib/dpkg/status")));
    QVERIFY(status.open(QIODevice::WriteOnly));
    status.close();
    const QStringList dpkg{"--root", root.path(), "--log=/dev/null", "--force-depends", "--force-script-chrootless",
                           "--force-not-root"};
    const Run installed = run(QStringLiteral("dpkg"), dpkg + QStringList{"-i", m_package});
    QVERIFY2(installed.exitCode == 0, qPrintable(installed.errors));
    QVERIFY(QFileInfo::exists(root.filePath(QStringLiteral("opt/ocuvi/Ocuvi"))));
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("opt/ocuvi/VyoUpdaterRun/lib")));
    QFile copy(root.filePath(QStringLiteral("opt/ocuvi/VyoUpdaterRun/VyoUpdater")));
    QVERIFY(copy.open(QIODevice::WriteOnly) && copy.write("updater") == 7);
    copy.close();

    const Run purged = run(QStringLiteral("dpkg"), dpkg + QStringList{"--purge", QStringLiteral("ocuvi")});
    QVERIFY2(purged.exitCode == 0, qPrintable(purged.errors));
    // The applications folder keeps the desktop's cache; the studio's folder goes whole.
    QVERIFY2(!purged.errors.contains(QLatin1String("/opt/ocuvi")), qPrintable(purged.errors));
    QStringList left;
    QDirIterator files(root.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = QDir(root.path()).relativeFilePath(files.next());
        // dpkg's own records, and the desktop's cache of the applications
        // folder, which update-desktop-database keeps for every package.
        if (path.startsWith(QLatin1String("var/lib/dpkg")) || path == QLatin1String("usr/share/applications/mimeinfo.cache")
            || files.fileInfo().isDir())
            continue;
        left.append(path);
    }
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
    QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("opt/ocuvi"))));
}

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
