// SPDX-License-Identifier: MIT
// velix send on a production line: one script on many emulators at once, each its own
// process as a module on its own adapter would be, one of them failing; the result lines, the
// reports and the exit status; refusals before any port is opened; Ctrl+C on every port; and
// the rounds of --wait-for-ports as modules are plugged in and taken out.
#include "BmpFixture.h"
#include "Hex.h"
#include "PtyPair.h"
#include "VelixRun.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// velix-emulator as a module on an adapter: its own process, headless, unpaced, reached
// through a link in the test's folder, which it takes away when it ends (the module unplugged).
class Emulator
{
public:
    Emulator(const QString& link, const QStringList& faults)
    {
        m_process.start(QStringLiteral(VELIX_EMULATOR),
                        QStringList{QStringLiteral("--headless"), QStringLiteral("--no-pacing"),
                                    QStringLiteral("--link"), link} +
                            faults);
        m_link = link;
    }
    ~Emulator() { unplug(); }
    bool waitUntilPlugged()
    {
        QElapsedTimer clock;
        clock.start();
        while (!QFileInfo::exists(m_link) && clock.elapsed() < 10000)
            QTest::qWait(20);
        return QFileInfo::exists(m_link);
    }
    void unplug()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        m_process.waitForFinished(10000);
    }

private:
    QProcess m_process;
    QString m_link;
};

struct Line
{
    QTemporaryDir dir;
    std::vector<std::unique_ptr<Emulator>> emulators;

    QString path(const QString& name) const { return dir.filePath(name); }
    bool plug(const QString& name, const QStringList& faults = {})
    {
        emulators.push_back(std::make_unique<Emulator>(path(name), faults));
        return emulators.back()->waitUntilPlugged();
    }
};

QStringList lines(const QString& text)
{
    return text.split(u'\n', Qt::SkipEmptyParts);
}

QJsonArray jsonReport(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).array();
}

// Each test case of a JUnit report: its name, and its failure's message or "" when it passed.
QMap<QString, QString> junitCases(const QString& path)
{
    QFile file(path);
    QMap<QString, QString> cases;
    if (!file.open(QIODevice::ReadOnly))
        return cases;
    QXmlStreamReader xml(&file);
    QString current;
    while (!xml.atEnd() && !xml.hasError()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"testcase") {
            current = xml.attributes().value(QStringLiteral("name")).toString();
            cases.insert(current, QString());
        } else if (xml.name() == u"failure") {
            cases[current] = xml.attributes().value(QStringLiteral("message")).toString();
        }
    }
    return cases;
}

} // namespace

class TestCliLine : public QObject
{
    Q_OBJECT
private slots:
    void oneFailedPortEndsOnlyItself_data();
    void oneFailedPortEndsOnlyItself();
    void refusedBeforeAnyPortOpens_data();
    void refusedBeforeAnyPortOpens();
    void interruptStopsEveryPort();
    void roundsUntilInterrupted();
};

void TestCliLine::oneFailedPortEndsOnlyItself_data()
{
    QTest::addColumn<QStringList>("fault");
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QStringList>("goodAnswers");
    QTest::addColumn<QString>("says");
    QTest::newRow("falls silent") << QStringList{QStringLiteral("--silent-after"),
                                                 QStringLiteral("1")}
                                  << QByteArray("CL 0\nRF\nID\n")
                                  << QStringList{QStringLiteral("RF 4096"),
                                                 QStringLiteral("ID V 2.1")}
                                  << QStringLiteral("모듈이 답하지 않았습니다");
    QTest::newRow("hangs up in a download")
        << QStringList{QStringLiteral("--hang-up-at-block"), QStringLiteral("2")}
        << QByteArray("CL 0\ndownload \"pics\"\nRF\n") << QStringList{QStringLiteral("RF 4096")}
        << QStringLiteral("RS232C 통신 에러입니다");
    // No module behind the name: the open is refused, the other port runs all the same.
    QTest::newRow("not there") << QStringList{QStringLiteral("absent")} << QByteArray("CL 0\nRF\n")
                               << QStringList{QStringLiteral("RF 4096")}
                               << QStringLiteral("장치가 없습니다");
}

// Two modules, one failing: the good one runs to its end with its answers, the other ends
// with the panel's words; the summary names it, the reports say the same, the status is 1.
void TestCliLine::oneFailedPortEndsOnlyItself()
{
    QFETCH(QStringList, fault);
    QFETCH(QByteArray, script);
    QFETCH(QStringList, goodAnswers);
    QFETCH(QString, says);
    Line line;
    QVERIFY(line.plug(QStringLiteral("good")));
    if (fault != QStringList{QStringLiteral("absent")})
        QVERIFY(line.plug(QStringLiteral("bad"), fault));
    QVERIFY(QDir(line.dir.path()).mkdir(QStringLiteral("pics")));
    QVERIFY(writeFile(line.path(QStringLiteral("pics/a.bmp")), bmp(320, 240)));
    QVERIFY(writeFile(line.path(QStringLiteral("check.velix")), script));

    const Run run = runVelix({QStringLiteral("send"), QStringLiteral("--port"),
                              line.path(QStringLiteral("good")), QStringLiteral("--port"),
                              line.path(QStringLiteral("bad")), QStringLiteral("--report"),
                              QStringLiteral("report.json"), QStringLiteral("--junit"),
                              QStringLiteral("report.xml"), QStringLiteral("check.velix")},
                             line.dir.path());
    QCOMPARE(run.exitCode, 1);
    const QStringList out = lines(run.out);
    QCOMPARE(out.size(), 3); // not a terminal: the result lines and the summary only
    const QString good = line.path(QStringLiteral("good"));
    const QString bad = line.path(QStringLiteral("bad"));
    const QString goodLine = out.filter(good + QStringLiteral(": ")).value(0);
    QVERIFY2(goodLine.startsWith(good + QStringLiteral(": 성공, ")) &&
                 goodLine.endsWith(goodAnswers.join(QStringLiteral(", "))),
             qPrintable(run.out));
    const QString badLine = out.filter(bad + QStringLiteral(": 실패")).value(0);
    QVERIFY2(badLine.contains(says), qPrintable(run.out));
    QVERIFY2(out.last().startsWith(QStringLiteral("포트 2개: 성공 1, 실패 1: %1: ").arg(bad)) &&
                 out.last().contains(says),
             qPrintable(out.last()));

    const QJsonArray report = jsonReport(line.path(QStringLiteral("report.json")));
    QCOMPARE(report.size(), 2);
    QCOMPARE(report[0][u"port"].toString(), good);
    QCOMPARE(report[0][u"result"].toString(), QStringLiteral("ok"));
    QCOMPARE(report[0][u"failure"].isNull(), true);
    QCOMPARE(report[0][u"answers"].toVariant().toStringList(), goodAnswers);
    QVERIFY(report[0][u"bytesSent"].toInteger() > 0);
    QVERIFY(QDateTime::fromString(report[0][u"start"].toString(), Qt::ISODateWithMs) <=
            QDateTime::fromString(report[0][u"end"].toString(), Qt::ISODateWithMs));
    QCOMPARE(report[1][u"port"].toString(), bad);
    QCOMPARE(report[1][u"result"].toString(), QStringLiteral("failed"));
    QVERIFY2(report[1][u"failure"].toString().contains(says),
             qPrintable(report[1][u"failure"].toString()));

    const QMap<QString, QString> cases = junitCases(line.path(QStringLiteral("report.xml")));
    QCOMPARE(cases.size(), 2);
    QCOMPARE(cases.value(good), QString());
    QVERIFY2(cases.value(bad).contains(says), qPrintable(cases.value(bad)));
}

void TestCliLine::refusedBeforeAnyPortOpens_data()
{
    QTest::addColumn<QStringList>(
        "ports"); // "pty" stands for a line's port, "link" for a link to it
    QTest::addColumn<QStringList>("more");
    QTest::addColumn<QString>("says");
    const QString pty = QStringLiteral("pty");
    QTest::newRow("a pattern matching nothing")
        << QStringList{pty, QStringLiteral("/dev/velix-none-*")} << QStringList{}
        << QStringLiteral("/dev/velix-none-*");
    QTest::newRow("the same port twice")
        << QStringList{pty, pty} << QStringList{} << QStringLiteral("--port");
    QTest::newRow("a link and the port it leads to")
        << QStringList{QStringLiteral("link"), pty} << QStringList{} << QStringLiteral("--port");
    QTest::newRow("waiting for no port")
        << QStringList{pty} << QStringList{QStringLiteral("--wait-for-ports"), QStringLiteral("0")}
        << QStringLiteral("--wait-for-ports");
    QTest::newRow("a script error on two ports")
        << QStringList{pty, QStringLiteral("other")}
        << QStringList{QStringLiteral("-e"), QStringLiteral("XX 1")} << QStringLiteral("-e:2");
}

// A wrong option or script, a pattern that finds no port, one device named twice: exit status
// 2, the reason, and not one byte on any line.
void TestCliLine::refusedBeforeAnyPortOpens()
{
    QFETCH(QStringList, ports);
    QFETCH(QStringList, more);
    QFETCH(QString, says);
    PtyPair wire;
    PtyPair other;
    QVERIFY(wire.isValid() && other.isValid());
    QTemporaryDir dir;
    QVERIFY(QFile::link(wire.slavePath(), dir.filePath(QStringLiteral("link"))));
    QStringList arguments{QStringLiteral("send")};
    for (const QString& port : ports) {
        arguments << QStringLiteral("--port")
                  << (port == u"pty"     ? wire.slavePath()
                      : port == u"other" ? other.slavePath()
                      : port == u"link"  ? dir.filePath(port)
                                         : port);
    }
    arguments << QStringLiteral("-e") << QStringLiteral("CL 0") << more;
    const Run run = runVelix(arguments, dir.path());
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(says), qPrintable(run.err));
    QCOMPARE(run.out, QString());
    QTest::qWait(50);
    QCOMPARE(wire.received(), QByteArray());
    QCOMPARE(other.received(), QByteArray());
}

// Ctrl+C (SIGTERM here) during a long pause: every port stops there, what came before the
// pause is out on each line and nothing after it; each port is failed as stopped, status 1.
void TestCliLine::interruptStopsEveryPort()
{
    PtyPair first;
    PtyPair second;
    QVERIFY(first.isValid() && second.isValid());
    QProcess process;
    QSignalSpy finished(&process, &QProcess::finished);
    process.start(QStringLiteral(VELIX_CLI),
                  {QStringLiteral("send"), QStringLiteral("--port"), first.slavePath(),
                   QStringLiteral("--port"), second.slavePath(), QStringLiteral("-e"),
                   QStringLiteral("CL 0"), QStringLiteral("-e"), QStringLiteral("wait 60000"),
                   QStringLiteral("-e"), QStringLiteral("CL 1")});
    QTRY_COMPARE(first.received(), hex("1B434C00"));
    QTRY_COMPARE(second.received(), hex("1B434C00"));
    process.terminate();
    QVERIFY(finished.wait(5000));
    QCOMPARE(process.exitCode(), 1);
    const QStringList out = lines(QString::fromUtf8(process.readAllStandardOutput()));
    QCOMPARE(out.size(), 3);
    QCOMPARE(out.filter(QStringLiteral(": 실패, ")).size(), 2);
    QVERIFY2(out.last().startsWith(QStringLiteral("포트 2개: 성공 0, 실패 2: ")),
             qPrintable(out.last()));
    QTest::qWait(50);
    QCOMPARE(first.received(), hex("1B434C00"));
    QCOMPARE(second.received(), hex("1B434C00"));
}

// --wait-for-ports 2: nothing until the second module is in; both run; the next pair runs only
// once the first pair is out; Ctrl+C ends it with the modules counted over the rounds, and the
// report holds every one of them.
void TestCliLine::roundsUntilInterrupted()
{
    Line line;
    QProcess process;
    process.setWorkingDirectory(line.dir.path());
    QSignalSpy finished(&process, &QProcess::finished);
    QString out;
    const auto readOut = [&process, &out] {
        out += QString::fromUtf8(process.readAllStandardOutput());
        return out;
    };
    process.start(QStringLiteral(VELIX_CLI),
                  {QStringLiteral("send"), QStringLiteral("--wait-for-ports"), QStringLiteral("2"),
                   QStringLiteral("--port"), line.path(QStringLiteral("module-*")),
                   QStringLiteral("--report"), QStringLiteral("units.json"),
                   QStringLiteral("--junit"), QStringLiteral("units.xml"), QStringLiteral("-e"),
                   QStringLiteral("CL 0"), QStringLiteral("-e"), QStringLiteral("RF")});
    QVERIFY(process.waitForStarted());
    QVERIFY(line.plug(QStringLiteral("module-1")));
    QTest::qWait(1500); // one module alone is not a set
    QCOMPARE(readOut(), QString());
    QVERIFY(line.plug(QStringLiteral("module-2")));
    QTRY_VERIFY_WITH_TIMEOUT(readOut().contains(QStringLiteral("포트 2개: 성공 2")), 10000);
    QVERIFY2(out.contains(QStringLiteral("1. ")) && out.contains(QStringLiteral("2. ")),
             qPrintable(out));

    // The third module comes while the second is still in: no round until the pair is out.
    line.emulators[0]->unplug();
    QVERIFY(line.plug(QStringLiteral("module-3")));
    QTest::qWait(1500);
    QVERIFY2(!readOut().contains(QStringLiteral("3. ")), qPrintable(out));
    line.emulators[1]->unplug();
    line.emulators[2]->unplug();
    QVERIFY(line.plug(QStringLiteral("module-4")));
    QVERIFY(line.plug(QStringLiteral("module-5")));
    QTRY_VERIFY_WITH_TIMEOUT(readOut().count(QStringLiteral("포트 2개: 성공 2")) == 2, 10000);
    QVERIFY2(out.contains(QStringLiteral("3. ")) && out.contains(QStringLiteral("4. ")),
             qPrintable(out));

    process.terminate();
    QVERIFY(finished.wait(5000));
    QCOMPARE(process.exitCode(), 0);
    QVERIFY2(readOut().trimmed().endsWith(QStringLiteral("모듈 4개: 성공 4")), qPrintable(out));
    const QJsonArray report = jsonReport(line.path(QStringLiteral("units.json")));
    QCOMPARE(report.size(), 4);
    QCOMPARE(report[3][u"unit"].toInt(), 4);
    QCOMPARE(report[3][u"answers"].toVariant().toStringList(),
             QStringList{QStringLiteral("RF 4096")});
    // A port may serve module after module: each test case is named by its module's number.
    const QStringList cases = junitCases(line.path(QStringLiteral("units.xml"))).keys();
    QCOMPARE(cases.size(), 4);
    for (int unit = 1; unit <= 4; ++unit)
        QVERIFY2(cases[unit - 1].startsWith(QStringLiteral("%1. ").arg(unit)),
                 qPrintable(cases.join(u',')));
}

QTEST_MAIN(TestCliLine)
#include "test_cli_line.moc"
