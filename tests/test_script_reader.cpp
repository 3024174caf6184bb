// SPDX-License-Identifier: MIT
// The one reader of scripts, for the panel and velix: what may stand at a script's name in
// each, the size limit (also on a pipe that never ends), and UTF-8 errors on their line.
#include "bitmap/ScriptReader.h"

#include "BmpFixture.h"

#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <thread>
#include <unistd.h>

using namespace velix::bitmap;

namespace {

enum class Stands { Text, Link, Pipe, EndlessPipe, Device, Folder, Missing };

} // namespace

Q_DECLARE_METATYPE(Stands)
Q_DECLARE_METATYPE(velix::bitmap::ScriptSource)

class TestScriptReader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { std::signal(SIGPIPE, SIG_IGN); }
    void reads_data();
    void reads();
};

// Each row: what stands at the name (a file holding `bytes`, a link to it, a pipe it comes
// through...), what the reader accepts, and the text, or the problem and its line.
void TestScriptReader::reads_data()
{
    QTest::addColumn<Stands>("stands");
    QTest::addColumn<ScriptSource>("accepts");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<int>("line");
    const auto file = ScriptSource::RegularFile;
    const auto pipe = ScriptSource::FileOrPipe;
    const QByteArray script = "CL 0\n# 벨릭스\n";
    const QString text = QStringLiteral("CL 0\n# 벨릭스\n");
    const QString tooLarge = QStringLiteral("스크립트 파일이 너무 큽니다 (16777216바이트까지)");
    QTest::newRow("a file") << Stands::Text << file << script << text << "" << 0;
    QTest::newRow("a link to a file") << Stands::Link << file << script << text << "" << 0;
    QTest::newRow("a byte-order mark is no text")
        << Stands::Text << pipe << "\xef\xbb\xbf" + script << text << "" << 0;
    QTest::newRow("a pipe, for velix") << Stands::Pipe << pipe << script << text << "" << 0;
    QTest::newRow("a pipe, for the panel")
        << Stands::Pipe << file << script << ""
        << "일반 파일이 아닙니다 (파이프나 장치는 읽지 않습니다)" << 0;
    QTest::newRow("a device, for velix")
        << Stands::Device << pipe << QByteArray() << ""
        << "일반 파일도 파이프도 아닙니다 (장치는 읽지 않습니다)" << 0;
    QTest::newRow("a device, for the panel")
        << Stands::Device << file << QByteArray() << ""
        << "일반 파일이 아닙니다 (파이프나 장치는 읽지 않습니다)" << 0;
    QTest::newRow("a folder") << Stands::Folder << pipe << QByteArray() << ""
                              << "열 수 없습니다: " + qt_error_string(EISDIR) << 0;
    QTest::newRow("nothing") << Stands::Missing << pipe << QByteArray() << ""
                             << "파일이 없습니다." << 0;
    QTest::newRow("the limit exactly") << Stands::Text << file << QByteArray(kMaxScriptBytes, '\n')
                                       << QString(kMaxScriptBytes, u'\n') << "" << 0;
    QTest::newRow("a byte past the limit")
        << Stands::Text << file << QByteArray(kMaxScriptBytes + 1, '\n') << "" << tooLarge << 0;
    QTest::newRow("a pipe past the limit")
        << Stands::Pipe << pipe << QByteArray(kMaxScriptBytes + 1, '#') << "" << tooLarge << 0;
    QTest::newRow("a pipe that never ends")
        << Stands::EndlessPipe << pipe << QByteArray() << "" << tooLarge << 0;
    // Lead bytes without their follower, a follower alone, an overlong form, a surrogate.
    QTest::newRow("not UTF-8 on line 3")
        << Stands::Text << pipe << QByteArray("CL 0\n\ntext \"\xc0\xdc\"\n") << ""
        << "UTF-8 글이 아닙니다" << 3;
    QTest::newRow("a byte alone on line 1")
        << Stands::Text << file << QByteArray("\x80\nCL 0\n") << ""
        << "UTF-8 글이 아닙니다" << 1;
    QTest::newRow("an overlong slash on line 2")
        << Stands::Text << pipe << QByteArray("CL 0\n\xc0\xaf\n") << ""
        << "UTF-8 글이 아닙니다" << 2;
    QTest::newRow("a surrogate at the end")
        << Stands::Pipe << pipe << QByteArray("CL 0\nCL 1\n\xed\xa0\x80") << ""
        << "UTF-8 글이 아닙니다" << 3;
}

void TestScriptReader::reads()
{
    QFETCH(Stands, stands);
    QFETCH(ScriptSource, accepts);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QString path = dir.filePath("s.velix");
    int pipeEnds[2] = {-1, -1};
    std::thread writer;
    switch (stands) {
    case Stands::Text:
        QVERIFY(writeFile(path, bytes));
        break;
    case Stands::Link:
        QVERIFY(writeFile(dir.filePath("real.velix"), bytes));
        QVERIFY(QFile::link(dir.filePath("real.velix"), path));
        break;
    case Stands::Pipe:
    case Stands::EndlessPipe:
        // As a shell's process substitution gives it: /dev/fd/N of a pipe being written.
        QCOMPARE(::pipe(pipeEnds), 0);
        path = QStringLiteral("/proc/self/fd/%1").arg(pipeEnds[0]);
        writer = std::thread([&, endless = stands == Stands::EndlessPipe]() mutable {
            const QByteArray chunk = endless ? QByteArray(65536, '#') : bytes;
            for (bool writing = true; writing; writing = endless) {
                for (qsizetype done = 0; writing && done < chunk.size();) {
                    const ssize_t n =
                        ::write(pipeEnds[1], chunk.constData() + done, size_t(chunk.size() - done));
                    writing = n > 0;
                    done += std::max<ssize_t>(n, 0);
                }
                endless = endless && writing;
            }
            ::close(pipeEnds[1]);
        });
        break;
    case Stands::Device:
        path = QStringLiteral("/dev/zero");
        break;
    case Stands::Folder:
        path = dir.path();
        break;
    case Stands::Missing:
        break;
    }

    const ScriptText read = readScriptFile(path, accepts);

    if (pipeEnds[0] >= 0) {
        // No reader left: the writer's next write fails and it ends.
        ::close(pipeEnds[0]);
        writer.join();
    }
    QTEST(read ? QString() : read.error().message, "problem");
    QTEST(read ? 0 : read.error().line, "line");
    QTEST(read ? *read : QString(), "text");
}

QTEST_GUILESS_MAIN(TestScriptReader)
#include "test_script_reader.moc"
