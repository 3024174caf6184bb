// SPDX-License-Identifier: MIT
// The module's side of the image transfer, without a terminal: the download and the direct
// load as the decoder sees them however the bytes are split, what the module answers and
// keeps, the records it finds in a received file, its baud-rate command and the line pacer.
#include "emulator/LinePacer.h"
#include "module/ImageRecords.h"
#include "module/ModuleCore.h"
#include "protocol/Decoder.h"

#include "Hex.h"
#include "ItemSummary.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>

using velix::module::DownloadState;
using velix::module::ModuleCore;
using velix::protocol::DecodedItem;
using velix::protocol::Decoder;
using velix::protocol::DropReason;

namespace {

const QByteArray kRequest = hex("1B 56 45 77 74 76 67 6C 75 6D");
const QByteArray kErase = "ErasE";
const QByteArray kClear = hex("1B 43 4C 00");

QByteArray block(char fill)
{
    return QByteArray(256, fill) + "WritE";
}

// The one well-formed 128 x 64 picture: its record, then the end marker; 1036 bytes.
QByteArray imageFile()
{
    QByteArray pixels(1024, '\0');
    for (int i = 0; i < pixels.size(); ++i)
        pixels[i] = char(i * 7);
    return hex("04 02 00 00 80 00 40 00") + pixels + hex("FF FF FF FF");
}

// The image file as the panel sends it: blocks of 256 bytes, the last one filled up.
QByteArrayList blocksOf(const QByteArray& file, char filler)
{
    QByteArrayList blocks;
    for (qsizetype at = 0; at <= file.size(); at += 256) {
        QByteArray b = file.mid(at, 256);
        blocks << b + QByteArray(256 - b.size(), filler);
    }
    return blocks;
}

QByteArray downloadOf(const QByteArray& file, char filler)
{
    const QByteArrayList blocks = blocksOf(file, filler);
    QByteArray stream = kRequest;
    stream += char(blocks.size() & 0xFF);
    stream += char(blocks.size() >> 8);
    stream += kErase;
    for (const QByteArray& b : blocks)
        stream += b + "WritE";
    return stream;
}

struct Fed
{
    QStringList summaries;
    QByteArray raw;
};

// A run of text ends with its feed, so neighbouring runs are joined before comparing.
Fed feedAll(Decoder& decoder, const QByteArrayList& feeds)
{
    std::vector<DecodedItem> items;
    Fed fed;
    for (const QByteArray& feed : feeds) {
        for (DecodedItem& item : decoder.feed(feed, 0)) {
            fed.raw += item.raw;
            const bool text = item.kind == velix::protocol::ItemKind::Text;
            if (text && !items.empty() && items.back().kind == item.kind)
                items.back().text += item.text;
            else
                items.push_back(std::move(item));
        }
    }
    for (const DecodedItem& item : items)
        fed.summaries << summary(item);
    return fed;
}

QByteArrayList byteByByte(const QByteArray& bytes)
{
    QByteArrayList out;
    for (char c : bytes)
        out << QByteArray(1, c);
    return out;
}

// Runs the stream through a decoder and a core together, as the host does.
QByteArray run(ModuleCore& core, Decoder& decoder, const QByteArray& stream, QStringList* notes)
{
    QByteArray answers;
    for (const DecodedItem& item : decoder.feed(stream, 0)) {
        const velix::module::Reaction reaction = core.react(item, decoder.pendingBytes());
        answers += reaction.answer;
        if (notes)
            *notes << reaction.note;
    }
    return answers;
}

} // namespace

class TestEmulatorDownload : public QObject
{
    Q_OBJECT

private slots:
    void decodeTails_data();
    void decodeTails();
    void downloadAnswersAndKeeps();
    void downloadEnds_data();
    void downloadEnds();
    void directLoadIsKept();
    void imageRecords_data();
    void imageRecords();
    void baudRateCommand();
    void pacerKeepsToTheLineRate_data();
    void pacerKeepsToTheLineRate();
    void pacerForgetsFlushedBytes();
};

void TestEmulatorDownload::decodeTails_data()
{
    QTest::addColumn<QByteArrayList>("feeds");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("stillOpen"); // the stream ends inside a download

    const QByteArray head = hex("1B 42 44 0A 00 14 00 02");
    auto row = [](const char* name, QByteArrayList feeds, QStringList expected, bool open = false) {
        QTest::newRow(name) << feeds << expected << open;
    };

    row("download of two blocks", {kRequest + hex("02 00") + kErase + block('a') + block('\x1b')},
        {"request", "erase 2", "block 1/2", "block 2/2", "done 2/2"});
    row("request split where it parts from brightness",
        {hex("1B 56 45 77"), hex("74"), hex("76 67 6C"), hex("75 6D 01 00 45"),
         hex("72 61 73 45") + block('b') + kClear},
        {"request", "erase 1", "block 1/1", "done 1/1", "CL 0"});
    row("brightness with low byte 'w'", {hex("1B 56 45 77 01"), kClear}, {"VE 375", "CL 0"});
    row("brightness 'w', then the request", {hex("1B 56 45 77 00") + kRequest},
        {"VE 119", "request"}, true);
    row("'VEwt' and then not the request", {hex("1B 56 45 77 74 76 67 41") + kClear},
        {"VE 119", "text \"vgA\"", "CL 0"});
    row("most of the request, then a command", {hex("1B 56 45 77 74 76 67 6C 75 1B 43 4C 00")},
        {"VE 119", "text \"vglu\"", "CL 0"});
    row("block count 401 is taken", {kRequest + hex("91 01") + kErase}, {"request", "erase 401"},
        true);
    row("block count 0 is refused", {kRequest + hex("00 00") + kErase + kClear},
        {"request", "aborted (bad count) 0/0", "CL 0"});
    row("block count 402 is refused", {kRequest + hex("92 01") + kErase + kClear},
        {"request", "aborted (bad count) 0/402", "CL 0"});
    row("a command where ErasE should be", {kRequest + hex("01 00 45 72 61 73") + kClear},
        {"request", "aborted (wrong word) 0/1", "CL 0"});
    row("a block one byte short", {kRequest + hex("01 00") + kErase + block('c').mid(1) + kClear},
        {"request", "erase 1", "aborted (wrong word) 0/1", "text \"ritE\"", "CL 0"});
    row("a block one byte long", {kRequest + hex("02 00") + kErase + 'x' + block('d') + block('e')},
        {"request", "erase 2", "aborted (wrong word) 0/2",
         "text \"dWritE" + QString(256, 'e') + "WritE\""});

    // The direct load takes as many bytes as the BMP's own size field says.
    const QByteArray bmp = hex("42 4D 1E 00 00 00") + QByteArray(24, '\x1b');
    row("direct load", {head + bmp + kClear}, {"BD 10 20 2 bmp 30", "CL 0"});
    row("direct load split across feeds", {head.left(5), head.mid(5) + bmp.left(4), bmp.mid(4)},
        {"BD 10 20 2 bmp 30"});
    row("direct load of an empty file", {head + kClear},
        {"dropped (not bmp) 1B 42 44 0A 00 14 00 02", "CL 0"});
    row("direct load, then text that starts with B", {head + "Bonjour"},
        {"dropped (not bmp) 1B 42 44 0A 00 14 00 02", "text \"Bonjour\""});
    row("BMP size field below 26", {head + hex("42 4D 19 00 00 00") + kClear},
        {"dropped (size) 1B 42 44 0A 00 14 00 02 42 4D 19 00 00 00", "CL 0"});
}

// However the bytes are cut into feeds, the same items come out, and every byte is in
// exactly one of them.
void TestEmulatorDownload::decodeTails()
{
    QFETCH(QByteArrayList, feeds);
    QFETCH(QStringList, expected);
    QFETCH(bool, stillOpen);

    const QByteArray all = feeds.join();
    for (const QByteArrayList& split : {feeds, QByteArrayList{all}, byteByByte(all)}) {
        Decoder decoder;
        const Fed fed = feedAll(decoder, split);
        QCOMPARE(fed.summaries, expected);
        QCOMPARE(decoder.inDownload(), stillOpen);
        QCOMPARE(fed.raw.size() + decoder.pendingBytes(), all.size());
        QVERIFY(all.startsWith(fed.raw));
    }
}

// The 1036-byte file of one 128 x 64 picture goes in five blocks, "05 00"; the module
// answers the request with 4B and six more times after the erase.
void TestEmulatorDownload::downloadAnswersAndKeeps()
{
    const QByteArray file = imageFile();
    const QByteArray stream = downloadOf(file, '\xAA');
    QCOMPARE(stream.mid(10, 2), hex("05 00"));

    // Cut where the line happened to cut it, as long as the whole stream arrives.
    QRandomGenerator random(7);
    ModuleCore core;
    Decoder decoder;
    QByteArray answers;
    for (qsizetype at = 0; at < stream.size();) {
        const qsizetype n = random.bounded(1, 300);
        answers += run(core, decoder, stream.mid(at, n), nullptr);
        at += n;
    }
    QCOMPARE(answers, hex("4B 4B 4B 4B 4B 4B 4B"));
    const velix::module::DownloadProgress& progress = core.downloadProgress();
    QCOMPARE(progress.state, DownloadState::Complete);
    QCOMPARE(progress.blockCount, 5);
    QCOMPARE(progress.blocksWritten, 5);
    QCOMPARE(progress.readyAnswers, 6);
    QCOMPARE(core.downloadedFile().size(), 1280);
    QCOMPARE(core.downloadedFile().left(1036), file);
    QCOMPARE(core.downloadedFile().mid(1036), QByteArray(244, '\xAA'));
    QCOMPARE(core.images().size(), 1u);
    QCOMPARE(core.images()[0].width, 128);
    QCOMPARE(core.images()[0].height, 64);
    QCOMPARE(core.images()[0].pixels, file.mid(8, 1024));

    // "B" "P" looks the picture up by its number.
    QStringList notes;
    run(core, decoder, hex("1B 42 50 32 00 32 00 00 02 1B 42 50 32 00 32 00 01 02"), &notes);
    QCOMPARE(notes,
             (QStringList{"이미지 0: 128×64, 1024바이트", "이미지 1 없음 (저장된 이미지 1개)"}));
}

void TestEmulatorDownload::downloadEnds_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<int>("reason");      // DropReason; None: ended by the decoder itself
    QTest::addColumn<int>("imagesAfter"); // before the erase the old picture stays

    const QByteArray erased = kRequest + hex("02 00") + kErase + block('f');
    QTest::newRow("silence before the erase")
        << kRequest + hex("02 00 45") << int(DropReason::Silence) << 1;
    QTest::newRow("silence in the second block")
        << erased + QByteArray(100, 'g') << int(DropReason::Silence) << 0;
    QTest::newRow("line closed after a block") << erased << int(DropReason::Closed) << 0;
    QTest::newRow("wrong word after a block")
        << erased + QByteArray(256, 'h') + "Write" << int(DropReason::None) << 0;
    QTest::newRow("count refused")
        << kRequest + hex("00 00") + kErase << int(DropReason::None) << 1;
}

// A download cut short leaves no half picture behind, answers nothing more, and the
// decoder is back at commands.
void TestEmulatorDownload::downloadEnds()
{
    QFETCH(QByteArray, stream);
    QFETCH(int, reason);
    QFETCH(int, imagesAfter);

    ModuleCore core;
    Decoder decoder;
    run(core, decoder, downloadOf(imageFile(), '\0'), nullptr);
    QCOMPARE(core.images().size(), 1u);

    QByteArray answers = run(core, decoder, stream, nullptr);
    if (reason != int(DropReason::None)) {
        const std::optional<DecodedItem> end = reason == int(DropReason::Silence)
                                                   ? decoder.expire(Decoder::kUnfinishedTimeoutMs)
                                                   : decoder.giveUp(DropReason::Closed);
        QVERIFY(end);
        answers += core.react(*end, 0).answer;
    }
    QCOMPARE(core.downloadProgress().state, DownloadState::Aborted);
    QVERIFY(core.downloadProgress().abortReason != DropReason::None);
    QCOMPARE(int(core.images().size()), imagesAfter);
    QCOMPARE(core.downloadedFile().isEmpty(), imagesAfter == 0);
    QVERIFY(!answers.contains(hex("4B 4B 4B 4B"))); // request, erase, one block at most
    QVERIFY(!decoder.inDownload());
    QCOMPARE(run(core, decoder, hex("1B 52 46"), nullptr), hex("00 10"));
}

void TestEmulatorDownload::directLoadIsKept()
{
    ModuleCore core;
    Decoder decoder;
    QVERIFY(!core.lastDirectLoad());
    const QByteArray bmp = hex("42 4D 20 00 00 00") + QByteArray(26, '\x42');
    run(core, decoder, hex("1B 42 44 2C 01 C8 00 01") + bmp, nullptr);
    run(core, decoder, hex("1B 42 44 00 00 00 00 02") + kClear, nullptr); // empty file
    QVERIFY(core.lastDirectLoad());
    QCOMPARE(core.lastDirectLoad()->x, 300);
    QCOMPARE(core.lastDirectLoad()->y, 200);
    QCOMPARE(core.lastDirectLoad()->layer, 1);
    QCOMPARE(core.lastDirectLoad()->bmp, bmp);
}

void TestEmulatorDownload::imageRecords_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("images"); // width x height, pixel bytes

    const char* one = "06 00 00 00 02 00 01 00 AA BB CC DD";
    auto row = [](const char* name, QByteArray file, QStringList images) {
        QTest::newRow(name) << file << images;
    };
    row("one record", hex(one) + hex("FF FF FF FF"), {"2x1 aabbccdd"});
    row("two records", hex(one) + hex("0C 00 00 00 03 00 02 00 11 22 33 44 FF FF FF FF"),
        {"2x1 aabbccdd", "3x2 11223344"});
    row("no end marker, zero filler", hex(one) + QByteArray(244, '\0'), {"2x1 aabbccdd"});
    row("only the end marker", hex("FF FF FF FF") + QByteArray(252, '\0'), {});
    row("record without pixels", hex("04 00 00 00 01 00 01 00 FF FF FF FF"), {"1x1 "});
    row("link word pointing back", hex(one) + hex("02 00 00 00 03 00 02 00 11 22 33 44"),
        {"2x1 aabbccdd"});
    row("link word inside its own head", hex("03 00 00 00 02 00 01 00 AA BB"), {});
    row("link word beyond the data", hex("00 01 00 00 02 00 01 00 AA BB CC DD"), {});
    row("negative link word", hex("FE FF FF FF 02 00 01 00 AA BB CC DD"), {});
    row("head cut short", hex("06 00 00 00 02 00"), {});
    row("nothing", QByteArray(), {});
}

void TestEmulatorDownload::imageRecords()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, images);

    QStringList got;
    for (const velix::module::StoredImage& image : velix::module::readImageRecords(file))
        got << QStringLiteral("%1x%2 %3")
                   .arg(image.width)
                   .arg(image.height)
                   .arg(QString::fromLatin1(image.pixels.toHex()));
    QCOMPARE(got, images);
}

void TestEmulatorDownload::baudRateCommand()
{
    ModuleCore core;
    Decoder decoder;
    QCOMPARE(core.baudRate(), 19200);
    QStringList notes;
    run(core, decoder, hex("1B 52 53 08"), &notes);
    QCOMPARE(core.baudRate(), 115200);
    run(core, decoder, hex("1B 52 53 0A"), &notes); // no such index: the rate stays
    QCOMPARE(core.baudRate(), 115200);
    run(core, decoder, hex("1B 52 53 04"), &notes);
    QCOMPARE(core.baudRate(), 28800);
    QCOMPARE(notes, (QStringList{"모듈 속도 115200", "없는 속도 번호라 모듈 속도는 115200 그대로",
                                 "모듈 속도 28800"}));
}

void TestEmulatorDownload::pacerKeepsToTheLineRate_data()
{
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("lookEveryUs");
    QTest::newRow("2400, looking every millisecond") << 2400 << 1000;
    QTest::newRow("2400, looking seldom") << 2400 << 250'000;
    QTest::newRow("115200, looking every 30 us") << 115200 << 30;
    QTest::newRow("230400, looking every 3 ms") << 230400 << 3000;
}

// Two blocks of 261 bytes, the second written 5 ms after the first was all taken. A byte is
// never taken before it could have crossed the line (10 bits a byte, one after the other),
// whoever looks as often as they like takes it at once, and the 5 ms the line stood idle
// buy the second block nothing.
void TestEmulatorDownload::pacerKeepsToTheLineRate()
{
    QFETCH(int, baud);
    QFETCH(int, lookEveryUs);
    const double byteNs = 1e10 / baud;
    const qint64 step = lookEveryUs * 1000LL;
    constexpr qsizetype kBlock = 261;

    velix::emulator::LinePacer pacer;
    qint64 writtenAt[2] = {0, -1};
    qint64 doneAt[2] = {-1, -1};
    qsizetype written = kBlock;
    qsizetype taken = 0;
    for (qint64 now = 0; doneAt[1] < 0 && now < 10'000'000'000; now += step) {
        if (doneAt[0] >= 0 && writtenAt[1] < 0 && now >= doneAt[0] + 5'000'000) {
            writtenAt[1] = now;
            written += kBlock;
        }
        const qsizetype n = pacer.look(now, written - taken, baud);
        const int block = writtenAt[1] < 0 ? 0 : 1;
        // Bytes of this block taken by now are no more than the line could have carried.
        QVERIFY(taken + n - block * kBlock <= qsizetype((now - writtenAt[block]) / byteNs) + 1);
        pacer.take(n);
        taken += n;
        if (taken == (block + 1) * kBlock && doneAt[block] < 0)
            doneAt[block] = now;
        if (const auto next = pacer.nextLookIn(now, baud))
            QVERIFY(*next <= qint64(velix::emulator::LinePacer::kBytesPerWake * byteNs) + 1);
    }
    for (int block : {0, 1}) {
        const double crossing = (doneAt[block] - writtenAt[block]) / (kBlock * byteNs);
        QVERIFY2(crossing >= 0.99, qPrintable(QString::number(crossing)));
        if (lookEveryUs * 1000.0 < byteNs)
            QVERIFY2(crossing <= 1.01, qPrintable(QString::number(crossing)));
    }
}

// Bytes the panel flushes from the terminal unread leave the line empty, so the host waits
// for new data instead of waking for bytes that will never come.
void TestEmulatorDownload::pacerForgetsFlushedBytes()
{
    velix::emulator::LinePacer pacer;
    QCOMPARE(pacer.look(0, 100, 19200), qsizetype(0));
    QVERIFY(pacer.nextLookIn(0, 19200));
    QCOMPARE(pacer.look(1'000'000, 0, 19200), qsizetype(0));
    QVERIFY(!pacer.nextLookIn(1'000'000, 19200));
    // New bytes after that start on an idle line: the first one crosses in one byte's time.
    QCOMPARE(pacer.look(50'000'000, 3, 19200), qsizetype(0));
    QCOMPARE(pacer.look(50'000'000 + 521'000, 3, 19200), qsizetype(1));
}

QTEST_GUILESS_MAIN(TestEmulatorDownload)
#include "test_emulator_download.moc"
