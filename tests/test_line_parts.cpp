// SPDX-License-Identifier: MIT
// The parts of a line run that need no port: the ports --port values name (patterns, the same
// device named twice, paths that are not there), their by-id names, and the JSON and JUnit
// reports read back as a line's own systems read them.
#include "line/LineReport.h"
#include "line/PortPattern.h"

#include "FileSizeLimit.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <ctime>

using namespace velix::line;

namespace {

// The values and answers of a table name the test's folder as "@".
QString inFolder(QString text, const QString& folder)
{
    // Takes the text by value, so replacing every '@' with the folder path changes only this copy
    // and leaves the table's own value untouched.
    return text.replace(u'@', folder);
}

// Applies the single-text form to each entry in turn, so a table's list of values or expected
// ports is rewritten for this run's temporary folder.
QStringList inFolder(QStringList texts, const QString& folder)
{
    for (QString& text : texts)
        text = inFolder(text, folder);
    return texts;
}

// An attribute the element does not carry comes back as an empty string, so a missing attribute
// fails a comparison instead of stopping the test.
QString attribute(const QXmlStreamAttributes& attributes, const char* name)
{
    return attributes.value(QLatin1String(name)).toString();
}

// Two ports as a line leaves them: one ok with its by-id name and answers, one failed with a
// Korean failure and a character no XML file may hold.
std::vector<PortResult> twoPorts()
{
    // Both ports' times are offsets from this one start with milliseconds. The ok port ends 2345
    // ms later, which the reports give as 2.345 s, and the failed port runs from +5 ms to +3005
    // ms, which is 3.000 s.
    const QDateTime start(QDate(2026, 12, 13), QTime(20, 10, 0, 123));
    PortResult ok;
    ok.port = QStringLiteral("/dev/ttyUSB0");
    ok.byId = QStringLiteral("usb-FTDI_FT232R_A10K3XYZ-if00-port0");
    ok.unit = 1;
    ok.start = start;
    ok.end = start.addMSecs(2345);
    ok.ok = true;
    ok.answers = {QStringLiteral("RF 4096"), QStringLiteral("ID V 2.1")};
    // Five billion is above the largest 32-bit int (about 2.1 billion), so the JSON check at
    // toInteger shows that the count is carried as a 64-bit number.
    ok.bytesSent = 5'000'000'000;
    PortResult failed;
    failed.port = QStringLiteral("/dev/ttyUSB1");
    failed.unit = 2;
    failed.start = start.addMSecs(5);
    failed.end = start.addMSecs(3005);
    // The '<' and '&' must be escaped in XML, and the \x01 control character cannot appear in an
    // XML 1.0 document at all; the JUnit test expects it as U+FFFD.
    failed.failure = QStringLiteral("모듈이 답하지 않았습니다 <RF> & \x01");
    failed.answers = {QStringLiteral("ID V 2.1")};
    failed.bytesSent = 12;
    return {ok, failed};
}

} // namespace

class TestLineParts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void expandsPorts_data();
    void expandsPorts();
    void findsByIdName_data();
    void findsByIdName();
    void jsonReportReadsBack();
    void junitReportReadsBack();
    void writesReportWholeOrNotAtAll();

private:
    // One temporary folder serves every test slot and holds the files made in initTestCase. It is
    // removed when the test object is destroyed.
    QTemporaryDir m_folder;
};

// A folder standing in for /dev: ports as files, a folder a pattern also matches, and a by-id
// folder whose links lead to some of them, one device with two links, one link to nothing.
void TestLineParts::initTestCase()
{
    // A zone east of UTC, so that a local time written without its offset shows.
    qputenv("TZ", "KST-9");
    ::tzset();
    // Every later step builds inside this folder, so a folder that could not be made stops the
    // whole run here.
    QVERIFY(m_folder.isValid());
    QDir dev(m_folder.path());
    // ttyUSB10 sits beside ttyUSB2 so that counting order (2 before 10) can be told apart from
    // plain string order (10 before 2).
    for (const char* name : {"ttyUSB0", "ttyUSB1", "ttyUSB2", "ttyUSB10", "ttyACM0"}) {
        QFile port(dev.filePath(QString::fromLatin1(name)));
        QVERIFY(port.open(QIODevice::WriteOnly));
    }
    // This directory matches the pattern ttyUSB* but is not a port, so expansion must leave it
    // out. It is also a middle step in a by-id path in findsByIdName.
    QVERIFY(dev.mkdir(QStringLiteral("ttyUSB9.d")));
    QVERIFY(dev.mkdir(QStringLiteral("by-id")));
    const auto link = [&](const char* target, const char* name) {
        return QFile::link(QString::fromLatin1(target),
                           dev.filePath(QStringLiteral("by-id/") + QString::fromLatin1(name)));
    };
    // The link targets are relative to the by-id folder. usb-A and usb-A2 both lead to ttyUSB0,
    // which gives one device two names.
    QVERIFY(link("../ttyUSB0", "usb-A"));
    QVERIFY(link("../ttyUSB0", "usb-A2"));
    QVERIFY(link("../ttyUSB10", "usb-B"));
    // This link points to a file that does not exist, so it dangles.
    QVERIFY(link("../gone", "usb-dead"));
}

void TestLineParts::expandsPorts_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QStringList>("ports");
    QTest::addColumn<QString>("problem");
    const QString twice = QStringLiteral("과(와) 같은 장치입니다. 한 장치에는 한 번만 보냅니다");
    // With the pattern ttyUSB*, the ports come out as 0, 1, 2, 10, and the ttyUSB9.d directory is
    // skipped.
    QTest::newRow("a pattern, in counting order, without folders")
        << QStringList{"@/ttyUSB*"}
        << QStringList{"@/ttyUSB0", "@/ttyUSB1", "@/ttyUSB2", "@/ttyUSB10"} << "";
    // Each value expands in the order given: ttyUSB1? matches only ttyUSB10 (one more character),
    // then [02] gives 0 and 2.
    QTest::newRow("paths and patterns in the order given")
        << QStringList{"@/ttyACM0", "@/ttyUSB1?", "@/ttyUSB[02]"}
        << QStringList{"@/ttyACM0", "@/ttyUSB10", "@/ttyUSB0", "@/ttyUSB2"} << "";
    // A plain path is kept even when nothing is there; only a pattern with no match is an error.
    QTest::newRow("a path that is not there is kept")
        << QStringList{"@/ttyUSB7", "@/ttyACM0"} << QStringList{"@/ttyUSB7", "@/ttyACM0"} << "";
    QTest::newRow("a pattern that matches nothing")
        << QStringList{"@/ttyACM0", "@/ttyS*"} << QStringList{}
        << "--port @/ttyS*: 맞는 포트가 없습니다";
    // The only name this pattern matches is the dangling link, and that does not count as a port.
    QTest::newRow("a pattern that matches only a link to nothing")
        << QStringList{"@/by-id/usb-dead*"} << QStringList{}
        << "--port @/by-id/usb-dead*: 맞는 포트가 없습니다";
    // A duplicate is reported against the later value, followed by the earlier one it repeats. The
    // port list is then empty because the whole expansion fails.
    QTest::newRow("one path twice") << QStringList{"@/ttyUSB0", "@/ttyUSB0"} << QStringList{}
                                    << "--port @/ttyUSB0: @/ttyUSB0" + twice;
    QTest::newRow("a device by its by-id link and by its path")
        << QStringList{"@/by-id/usb-A", "@/ttyUSB0"} << QStringList{}
        << "--port @/ttyUSB0: @/by-id/usb-A" + twice;
    // When the later value is a pattern, the path it matched follows in parentheses, so the reader
    // sees which match clashed.
    QTest::newRow("a path that a later pattern matches too")
        << QStringList{"@/ttyUSB10", "@/by-id/usb-[B]"} << QStringList{}
        << "--port @/by-id/usb-[B] (@/by-id/usb-B): @/ttyUSB10" + twice;
    QTest::newRow("one pattern matching two links of one device")
        << QStringList{"@/by-id/usb-A*"} << QStringList{}
        << "--port @/by-id/usb-A* (@/by-id/usb-A2): @/by-id/usb-A" + twice;
    // Neither spelling exists on disk, yet by-id/../ttyUSB7 is still found to be ttyUSB7. The
    // duplicate check therefore cannot rely on resolving the file.
    QTest::newRow("a missing path named twice, spelled two ways")
        << QStringList{"@/ttyUSB7", "@/by-id/../ttyUSB7"} << QStringList{}
        << "--port @/by-id/../ttyUSB7: @/ttyUSB7" + twice;
}

void TestLineParts::expandsPorts()
{
    QFETCH(QStringList, values);
    QFETCH(QStringList, ports);
    QFETCH(QString, problem);
    const QString folder = m_folder.path();
    const velix::base::Result<QStringList> expanded = expandPorts(inFolder(values, folder));
    // A successful expansion is compared against an empty problem and a failed one against no
    // ports. Each row checks both outcomes with the same two lines.
    QCOMPARE(expanded ? QString() : expanded.error(), inFolder(problem, folder));
    QCOMPARE(expanded ? *expanded : QStringList(), inFolder(ports, folder));
}

void TestLineParts::findsByIdName_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("byIdFolder");
    QTest::addColumn<QString>("name");
    QTest::newRow("a device with a link") << "@/ttyUSB10"
                                          << "@/by-id"
                                          << "usb-B";
    // Of two links to one device, usb-A is returned before usb-A2.
    QTest::newRow("a device with two links: the first by name") << "@/ttyUSB0"
                                                                << "@/by-id"
                                                                << "usb-A";
    QTest::newRow("a port named by a link keeps that link's name") << "@/by-id/usb-A2"
                                                                   << "@/by-id"
                                                                   << "usb-A2";
    // The path first goes into ttyUSB9.d and back up, and it still resolves to the link's own
    // name.
    QTest::newRow("a port named by another path to a link") << "@/ttyUSB9.d/../by-id/usb-A2"
                                                            << "@/by-id"
                                                            << "usb-A2";
    QTest::newRow("a device without a link") << "@/ttyUSB1"
                                             << "@/by-id"
                                             << "";
    QTest::newRow("a port that is not there") << "@/ttyUSB7"
                                              << "@/by-id"
                                              << "";
    // A by-id folder that does not exist gives an empty name rather than an error.
    QTest::newRow("no by-id folder") << "@/ttyUSB0"
                                     << "@/by-path"
                                     << "";
}

void TestLineParts::findsByIdName()
{
    QFETCH(QString, port);
    QFETCH(QString, byIdFolder);
    const QString folder = m_folder.path();
    // QTEST compares the result with the row's "name" column.
    QTEST(byIdName(inFolder(port, folder), inFolder(byIdFolder, folder)), "name");
}

// What a line's system reads of the JSON report: each port's fields, the times with their
// offset (the test runs in a zone 9 hours east of UTC) and back to the same moment.
void TestLineParts::jsonReportReadsBack()
{
    const std::vector<PortResult> results = twoPorts();
    QJsonParseError error{};
    // The parse error is checked before the document is used, so a malformed report fails with a
    // parse error rather than with missing fields.
    const QJsonDocument document = QJsonDocument::fromJson(jsonReport(results), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QVERIFY(document.isArray());
    const QJsonArray ports = document.array();
    QCOMPARE(ports.size(), 2);

    const QJsonObject ok = ports[0].toObject();
    QCOMPARE(ok["port"].toString(), QStringLiteral("/dev/ttyUSB0"));
    QCOMPARE(ok["byId"].toString(), results[0].byId);
    QCOMPARE(ok["unit"].toInt(), 1);
    // The +09:00 offset comes from the TZ setting made in initTestCase. 00.123 plus 2.345 s gives
    // the end time 02.468.
    QCOMPARE(ok["start"].toString(), QStringLiteral("2026-12-13T20:10:00.123+09:00"));
    QCOMPARE(ok["end"].toString(), QStringLiteral("2026-12-13T20:10:02.468+09:00"));
    // Reading the string back must give the same moment as the result's end time. The offset is
    // what makes that possible.
    QCOMPARE(QDateTime::fromString(ok["end"].toString(), Qt::ISODateWithMs), results[0].end);
    QCOMPARE(ok["seconds"].toDouble(), 2.345);
    QCOMPARE(ok["result"].toString(), QStringLiteral("ok"));
    // A port that passed still has a "failure" key, set to null rather than left out. Likewise, a
    // port without a by-id name has byId set to null.
    QVERIFY(ok["failure"].isNull());
    QCOMPARE(ok["answers"].toArray(), QJsonArray({"RF 4096", "ID V 2.1"}));
    QCOMPARE(ok["bytesSent"].toInteger(), 5'000'000'000);

    const QJsonObject failed = ports[1].toObject();
    QCOMPARE(failed["port"].toString(), QStringLiteral("/dev/ttyUSB1"));
    QVERIFY(failed["byId"].isNull());
    QCOMPARE(failed["unit"].toInt(), 2);
    QCOMPARE(failed["seconds"].toDouble(), 3.0);
    QCOMPARE(failed["result"].toString(), QStringLiteral("failed"));
    QCOMPARE(failed["failure"].toString(), results[1].failure);
    QCOMPARE(failed["answers"].toArray(), QJsonArray({"ID V 2.1"}));
    QCOMPARE(failed["bytesSent"].toInteger(), 12);
}

// What a JUnit reader takes: the suite's counts and its span (the ports ran side by side), a
// test case per port, the failure's text (Korean, and with a character XML cannot hold
// replaced, not breaking the file), and the answers in the case's output.
void TestLineParts::junitReportReadsBack()
{
    const std::vector<PortResult> results = twoPorts();
    const QByteArray bytes = junitReport(results);
    QVERIFY(bytes.startsWith(R"(<?xml version="1.0" encoding="UTF-8"?>)"));
    QXmlStreamReader xml(bytes);
    QXmlStreamAttributes suite;
    QList<QXmlStreamAttributes> cases;
    QStringList failures;
    QStringList outputs;
    QStringList path;
    // The loop stops on an XML error as well as at the end, which is why hasError is checked once
    // the loop has finished.
    while (xml.readNext() != QXmlStreamReader::Invalid && !xml.atEnd()) {
        if (xml.isStartElement()) {
            // The path records how deeply elements are nested. This way attributes are taken only
            // from elements at exactly the listed depth.
            path << xml.name().toString();
            const QString at = path.join(u'/');
            if (at == u"testsuites/testsuite") {
                suite = xml.attributes();
            } else if (at == u"testsuites/testsuite/testcase") {
                cases << xml.attributes();
            } else if (at == u"testsuites/testsuite/testcase/failure") {
                failures << attribute(xml.attributes(), "message");
            } else if (at == u"testsuites/testsuite/testcase/system-out") {
                // Reads on to the element's end.
                outputs << xml.readElementText();
                // readElementText has already consumed the closing system-out tag, so no end
                // element arrives for it. Without this pop, every later path would carry a stale
                // "system-out".
                path.removeLast();
            }
        } else if (xml.isEndElement()) {
            path.removeLast();
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(attribute(suite, "name"), QStringLiteral("velix send"));
    QCOMPARE(attribute(suite, "tests"), QStringLiteral("2"));
    QCOMPARE(attribute(suite, "failures"), QStringLiteral("1"));
    QCOMPARE(attribute(suite, "errors"), QStringLiteral("0"));
    // The suite's time runs from the earliest start (0 ms) to the latest end (3005 ms), giving
    // 3.005. Adding the two cases (2.345 + 3.000) would give 5.345 instead.
    QCOMPARE(attribute(suite, "time"), QStringLiteral("3.005"));
    // The timestamp is the first port's local start, with no offset and no milliseconds.
    QCOMPARE(attribute(suite, "timestamp"), QStringLiteral("2026-12-13T20:10:00"));
    QCOMPARE(cases.size(), 2);
    QCOMPARE(attribute(cases[0], "name"),
             QStringLiteral("/dev/ttyUSB0 (usb-FTDI_FT232R_A10K3XYZ-if00-port0)"));
    QCOMPARE(attribute(cases[0], "classname"), QStringLiteral("velix.send"));
    QCOMPARE(attribute(cases[0], "time"), QStringLiteral("2.345"));
    QCOMPARE(attribute(cases[1], "name"), QStringLiteral("/dev/ttyUSB1"));
    QCOMPARE(attribute(cases[1], "time"), QStringLiteral("3.000"));
    // The escaped '<' and '&' read back as themselves, and the control character reads back as
    // U+FFFD.
    QCOMPARE(failures, QStringList{QStringLiteral("모듈이 답하지 않았습니다 <RF> & \uFFFD")});
    QCOMPARE(outputs.size(), 2);
    QVERIFY(outputs[0].startsWith(u"RF 4096\nID V 2.1\n"));
    QVERIFY(outputs[0].contains(u"5000000000"));
    QVERIFY(outputs[1].startsWith(u"ID V 2.1\n"));

    // Numbered by unit where a port serves module after module.
    QXmlStreamReader numbered(junitReport(results, CaseNames::Units));
    QStringList names;
    while (numbered.readNext() != QXmlStreamReader::Invalid && !numbered.atEnd()) {
        if (numbered.isStartElement() && numbered.name() == u"testcase")
            names << attribute(numbered.attributes(), "name");
    }
    // With CaseNames::Units, each case name starts with the port's unit number and a dot.
    QCOMPARE(names,
             QStringList({QStringLiteral("1. /dev/ttyUSB0 (usb-FTDI_FT232R_A10K3XYZ-if00-port0)"),
                          QStringLiteral("2. /dev/ttyUSB1")}));
}

void TestLineParts::writesReportWholeOrNotAtAll()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("report.json"));
    const QByteArray report = jsonReport(twoPorts());
    // Writing an old report first gives the failing write something it must leave untouched.
    QVERIFY(writeReport(path, "old report\n"));

    {
        // As a disk that fills up half way through the report.
        const FileSizeLimit limit(64);
        // The write fails under the size limit. Its error starts with the Korean message, the path
        // and a newline, followed by further text.
        const velix::base::Result<void> written = writeReport(path, report);
        QVERIFY(!written);
        QVERIFY2(written.error().startsWith(QStringLiteral("보고서를 저장하지 못했습니다: ") +
                                            path + u'\n'),
                 qPrintable(written.error()));
    }
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // After the failed write, the old report is still complete.
    QCOMPARE(kept.readAll(), QByteArray("old report\n"));
    // The failed write leaves no other file in the folder.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"report.json"});

    // Once the limit has gone out of scope, the same report writes in full and replaces the old
    // one.
    QVERIFY(writeReport(path, report));
    QFile replaced(path);
    QVERIFY(replaced.open(QIODevice::ReadOnly));
    QCOMPARE(replaced.readAll(), report);
}

// QTEST_GUILESS_MAIN creates a QCoreApplication, with no GUI, and runs each private slot in order.
QTEST_GUILESS_MAIN(TestLineParts)
#include "test_line_parts.moc"
