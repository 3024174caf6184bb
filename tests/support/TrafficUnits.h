// SPDX-License-Identifier: MIT
#pragma once

// Scripts of traffic as the monitor's reader and model take it, and the lines the reader makes
// of the panel's commands, queries, downloads and direct loads: shared by the reader's test and
// the monitor's.
#include "Hex.h"
#include "link/SerialLink.h"

#include <QByteArray>
#include <QStringList>
#include <QTest>
#include <vector>

namespace traffic {

using velix::link::Direction;

// One step of a script of traffic.
struct Unit
{
    enum Kind { Write, WriteEach, Read, Dropped, Told, Batch } kind;
    QByteArray bytes;
    qsizetype dropped = 0;
    qint64 ms = 0;
    QString told;
};

// The time of a unit: the "@ms " it starts with, taken off it, or 1 ms after `previous`.
inline qint64 timeOf(QString& unit, qint64 previous)
{
    if (!unit.startsWith(u'@'))
        return previous + 1;
    const qsizetype blank = unit.indexOf(u' ');
    const qint64 ms = unit.mid(1, blank - 1).toLongLong();
    unit = unit.mid(blank + 1);
    return ms;
}

// A script of units: ">hex" is one write, ">1 hex" a write per byte, "<hex" an answer, "!n"
// n bytes the link dropped unasked, "#text" a message the status bar told, "|" a batch taken. A
// leading "@ms" sets the time; otherwise each unit comes 1 ms after the one before.
inline std::vector<Unit> parse(const QStringList& script)
{
    std::vector<Unit> units;
    qint64 ms = 0;
    for (QString unit : script) {
        ms = timeOf(unit, ms);
        const bool oneByOne = unit.startsWith(QStringLiteral(">1 "));
        const QByteArray bytes = QByteArray::fromHex(unit.mid(oneByOne ? 3 : 1).toLatin1());
        if (unit == u'|')
            units.push_back({Unit::Batch, {}, 0, ms, {}});
        else if (unit.startsWith(u'#'))
            units.push_back({Unit::Told, {}, 0, ms, unit.mid(1)});
        else if (unit.startsWith(u'!'))
            units.push_back({Unit::Dropped, {}, unit.mid(1).toLongLong(), ms, {}});
        else if (unit.startsWith(u'<'))
            units.push_back({Unit::Read, bytes, 0, ms, {}});
        else
            units.push_back({oneByOne ? Unit::WriteEach : Unit::Write, bytes, 0, ms, {}});
    }
    return units;
}

// Plays a script to a sink: the reader or the model.
template <typename Sink> void play(Sink& sink, const QStringList& script)
{
    for (const Unit& unit : parse(script)) {
        switch (unit.kind) {
        case Unit::Write:
            sink.take(Direction::Out, unit.bytes, unit.ms);
            break;
        case Unit::WriteEach:
            for (char c : unit.bytes)
                sink.take(Direction::Out, QByteArray(1, c), unit.ms);
            break;
        case Unit::Read:
            sink.take(Direction::In, unit.bytes, unit.ms);
            break;
        case Unit::Dropped:
            sink.dropped(unit.dropped, unit.ms);
            break;
        case Unit::Told:
            sink.told(unit.told, unit.ms);
            break;
        case Unit::Batch:
            sink.batch();
            break;
        }
    }
    sink.batch();
}

inline QString hexText(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// A download block as the panel writes it: bytes 0 to 255, one write each, then "WritE".
inline QStringList block()
{
    QByteArray data;
    for (int b = 0; b < 256; ++b)
        data.append(char(b));
    return {QStringLiteral(">1 ") + hexText(data), QStringLiteral(">5772697445")};
}

inline const QString kBlockHex =
    QStringLiteral("00 01 02 03 04 05 06 07 … FD FE FF 57 72 69 74 45 (261바이트)");

// A BMP file of 1086 bytes as far as its size field goes, then zeros.
inline QByteArray bmpFile()
{
    QByteArray file = hex("424d3e040000");
    file.append(1086 - file.size(), '\0');
    return file;
}

inline QStringList directLoadHead()
{
    return {QStringLiteral(">1b4244"), QStringLiteral(">3200320000")};
}

// The rows of what the reader makes of each script: "units" the script, "lines" the bodies of
// the lines.
inline void readerRows()
{
    QTest::addColumn<QStringList>("units");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("system command, a flag")
        << QStringList{">1b424c01"} << QStringList{"보냄  1B 42 4C 01  BL 백라이트 켬"};
    QTest::newRow("brightness is not the download request")
        << QStringList{">1b56450002"} << QStringList{"보냄  1B 56 45 00 02  VE 화면 밝기 512"};
    QTest::newRow("font command")
        << QStringList{">1b4653010100"}
        << QStringList{"보냄  1B 46 53 01 01 00  FS 글꼴 속성 굵게 1, 반전 켬, 밑줄 끔"};
    QTest::newRow("signed spacing")
        << QStringList{">1b4f46fdff0200"}
        << QStringList{"보냄  1B 4F 46 FD FF 02 00  OF 글자간격 가로 -3, 세로 2"};
    QTest::newRow("drawing with points")
        << QStringList{">1b4c491e000a002c01c800"}
        << QStringList{"보냄  1B 4C 49 1E 00 0A 00 2C 01 C8 00  LI 선 (30,10)-(300,200)"};
    QTest::newRow("image memory")
        << QStringList{">1b4250320032000200"}
        << QStringList{"보냄  1B 42 50 32 00 32 00 02 00  BP BMP 표시 (50,50) 번호 2, 레이어 0"};
    QTest::newRow("text command written as three units")
        << QStringList{">1b5052", ">c0dcc6aeb8af205a414e545249580d0a", ">00"}
        << QStringList{"보냄  1B 50 52 C0 DC C6 AE B8 AF 20 5A 41 4E 54 52 49 58 0D 0A 00  "
                       "PR 텍스트 겹쳐 표시 \"잔트릭 ZANTRIX\\r\\n\""};
    QTest::newRow("plain text and back-space")
        << QStringList{">4142", ">08"}
        << QStringList{"보냄  41 42  텍스트 \"AB\"", "보냄  08  백스페이스"};
    QTest::newRow("free space query, unsigned")
        << QStringList{">1b5246", "<e803", ">1b5246", "<ffff"}
        << QStringList{"보냄  1B 52 46  RF 버퍼 여유 묻기", "받음  E8 03  여유 공간 1000",
                       "보냄  1B 52 46  RF 버퍼 여유 묻기", "받음  FF FF  여유 공간 65535"};
    QTest::newRow("identification query")
        << QStringList{">1b4944", "<414243", "<41"}
        << QStringList{"보냄  1B 49 44  ID ID 묻기", "받음  41 42 43  ID 'B'",
                       "받음  41  묻지 않은 응답"};
    // At a slow rate a block takes over a second on the line before its answer comes; that
    // pause is no silence that ends the download.
    QTest::newRow("download")
        << QStringList{">1b5645777476676c756d", "<4b", ">0200", ">4572617345", "<4b"} + block() +
               QStringList{"@3000 <4b"} + block() + QStringList{"@5000 <4b"}
        << QStringList{"보냄  1B 56 45 77 74 76 67 6C 75 6D  다운로드 요청",
                       "받음  4B  다운로드 응답 K: 요청 받아들임",
                       "보냄  02 00 45 72 61 73 45  다운로드 지우기: 블록 2개",
                       "받음  4B  다운로드 응답 K: 블록 1/2 보낼 차례",
                       "보냄  " + kBlockHex + "  다운로드 블록 1/2",
                       "받음  4B  다운로드 응답 K: 블록 2/2 보낼 차례",
                       "보냄  " + kBlockHex +
                           "  다운로드 블록 2/2 · 다운로드 끝: 블록 2개, 512바이트",
                       "받음  4B  다운로드 응답 K: 마지막 블록까지 받음"};
    QTest::newRow("download refused")
        << QStringList{">1b5645777476676c756d", "<3f"}
        << QStringList{"보냄  1B 56 45 77 74 76 67 6C 75 6D  다운로드 요청",
                       "받음  3F  다운로드 응답 3F (K 아님): 요청 거절"};
    QTest::newRow("direct load")
        << directLoadHead() + QStringList{">1 " + hexText(bmpFile())}
        << QStringList{"보냄  1B 42 44 32 00 32 00 00  BD BMP 직접 로드 (50,50) 레이어 0",
                       "보냄  42 4D 3E 04 00 00 00 00 … 00 00 00 00 00 00 00 00 (256바이트)  "
                       "BD BMP 파일 바이트 1~256",
                       "보냄  00 00 00 00 00 00 00 00 … 00 00 00 00 00 00 00 00 (256바이트)  "
                       "BD BMP 파일 바이트 257~512",
                       "보냄  00 00 00 00 00 00 00 00 … 00 00 00 00 00 00 00 00 (256바이트)  "
                       "BD BMP 파일 바이트 513~768",
                       "보냄  00 00 00 00 00 00 00 00 … 00 00 00 00 00 00 00 00 (256바이트)  "
                       "BD BMP 파일 바이트 769~1024",
                       "보냄  00 00 00 00 00 00 00 00 … 00 00 00 00 00 00 00 00 (62바이트)  "
                       "BD BMP 파일 바이트 1025~1086 · BMP 끝 (모두 1086바이트)"};
    // The module gives the head up at once, but the panel still writes the file a byte at a
    // time: still a line per 256 bytes, not one per byte.
    QTest::newRow("direct load of no BMP")
        << directLoadHead() + QStringList{">1 " + hexText(QByteArray(300, 'x'))}
        << QStringList{"보냄  1B 42 44 32 00 32 00 00  BD BMP 직접 로드 (50,50) 레이어 0",
                       "보냄  78 78 78 78 78 78 78 78 … 78 78 78 78 78 78 78 78 (256바이트)  "
                       "BD BMP 파일 바이트 1~256 · 끝나지 않은 명령 BD 버림 (뒤따른 바이트가 "
                       "\"BM\"으로 시작하지 않음): 1B 42 44 32 00 32 00 00",
                       "보냄  78 78 78 78 78 78 78 78 … 78 78 78 78 78 78 78 78 (44바이트)  "
                       "BD BMP 파일 바이트 257~300"};
    // A device that streams unasked: a line for all its reads until something else comes.
    // The line taken already comes again with the count so far, to stand in for it.
    QTest::newRow("unasked bytes dropped")
        << QStringList{"!3072", "|", "!4096", "!5", "<41", "!7"}
        << QStringList{
               "받음  -  묻지 않은 응답 3072바이트 버림 (읽지 않은 바이트는 1024바이트까지 둠)",
               "받음  -  묻지 않은 응답 7173바이트 버림 (읽지 않은 바이트는 1024바이트까지 둠)",
               "받음  41  묻지 않은 응답",
               "받음  -  묻지 않은 응답 7바이트 버림 (읽지 않은 바이트는 1024바이트까지 둠)"};
    // What the status bar told the user is a line of its own, where it came among the bytes.
    const QString refusal = QStringLiteral("'LINE X2' 칸의 값이 범위를 벗어났습니다. 0부터 "
                                           "32767까지의 수를 넣으십시오. 보내지 않았습니다.");
    QTest::newRow("refusal between two writes")
        << QStringList{">1b424c01", "#" + refusal, ">1b424c00"}
        << QStringList{"보냄  1B 42 4C 01  BL 백라이트 켬", "알림  !  " + refusal,
                       "보냄  1B 42 4C 00  BL 백라이트 끔"};
    const QString lost = QStringLiteral("포트 /dev/ttyUSB0: 연결이 끊어졌습니다. 케이블이나 "
                                        "어댑터를 확인하십시오. 진행 중이던 통신은 멈췄습니다.");
    QTest::newRow("port lost in a direct load's file comes after its bytes")
        << directLoadHead() + QStringList{">1 " + hexText(bmpFile().left(300)), "#" + lost}
        << QStringList{"보냄  1B 42 44 32 00 32 00 00  BD BMP 직접 로드 (50,50) 레이어 0",
                       "보냄  42 4D 3E 04 00 00 00 00 … 00 00 00 00 00 00 00 00 (256바이트)  "
                       "BD BMP 파일 바이트 1~256",
                       "보냄  00 00 00 00 00 00 00 00 … 00 00 00 00 00 00 00 00 (44바이트)  "
                       "BD BMP 파일 바이트 257~300",
                       "알림  !  " + lost};
    // A command the panel left unfinished does not swallow the next one as its parameters.
    QTest::newRow("unfinished command given up after a silence")
        << QStringList{">1b4c491e00", "@2000 >1b424c01"}
        << QStringList{"보냄  1B 4C 49 1E 00  끝나지 않은 명령 LI 버림 (1초 동안 다음 바이트가 "
                       "없음): 1B 4C 49 1E 00",
                       "보냄  1B 42 4C 01  BL 백라이트 켬"};
}

} // namespace traffic
