// SPDX-License-Identifier: MIT
// The script language: every command of the table prints as a line that reads back to the
// same bytes, texts with their escapes, and each kind of error with its line, before anything
// of the script is taken.
#include "Hex.h"
#include "protocol/CommandTable.h"
#include "protocol/Packet.h"
#include "protocol/Script.h"
#include "protocol/ScriptText.h"

#include <QtTest>

using namespace velix::protocol;

namespace {

// The one item of a one-line script, or an empty item with the error in its path.
ScriptItem only(const QString& line, const QString& folder = QStringLiteral("/scripts"))
{
    // On failure the parser's message goes into `path`, so a test comparing bytes fails while the
    // message stays readable. A script with no item or several items yields an empty item.
    const Script script = parseScript(line, folder);
    if (!script.ok()) {
        ScriptItem failed;
        failed.path = script.error->message;
        return failed;
    }
    return script.items.size() == 1 ? script.items.front() : ScriptItem{};
}

} // namespace

class TestScript : public QObject
{
    Q_OBJECT
private slots:
    void everyCommandReadsBack();
    void lines_data();
    void lines();
    void printedAsHexWhenNothingElseIsExact_data();
    void printedAsHexWhenNothingElseIsExact();
    void errors_data();
    void errors();
    void otherItems();
    void shownNames_data();
    void shownNames();
};

// Each command at the bottom, the top and the middle of its parameters' ranges: printed,
// parsed, the same bytes; and the line printed again is the same line.
void TestScript::everyCommandReadsBack()
{
    // Every command of the table is tried except those whose tail is a BMP file.
    for (const CommandSpec& spec : commandTable()) {
        if (spec.tail == Tail::BmpFile)
            continue;
        for (int where = 0; where < 3; ++where) {
            std::vector<int> values;
            for (const ParamSpec& p : spec.params) {
                const Range r = rangeOf(p.kind);
                // `where` 0 takes each range's low end, 1 its high end, and 2 the midpoint with
                // integer division. For -128 to 127 the midpoint is -1 / 2, which truncates to 0.
                values.push_back(where == 0 ? r.lo : where == 1 ? r.hi : (r.lo + r.hi) / 2);
            }
            QByteArray packet = buildPacket(spec, values);
            // A zero-terminated text command gets the text "x" and its NUL after the values.
            if (spec.tail == Tail::ZeroTerminatedText)
                packet += QByteArray("x\0", 2);
            // RS is rebuilt with 0, 6 and 3 as its low, high and middle values. The error table
            // shows that RS 7 is refused.
            if (spec.key() == "RS")
                packet = buildPacket(spec, {where == 1   ? 6
                                            : where == 0 ? 0
                                                         : 3}); // 57600 is the top the port takes
            const QString line = printBytes(packet);
            // A line starting with "hex" means the printer fell back to raw bytes; every table
            // command must print as itself.
            QVERIFY2(!line.startsWith(QLatin1String("hex")), qPrintable(line));
            QCOMPARE(only(line).bytes, packet);
            // Parsing the line and printing it again must give the same text, so printing is
            // stable as well as exact.
            QCOMPARE(printBytes(only(line).bytes), line);
        }
    }
}

void TestScript::lines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("a command") << "LI 30 10 300 200" << hex("1b4c49 1e00 0a00 2c01 c800");
    QTest::newRow("lower case, blanks, a comment")
        << "  li\t30 10  300 200   # the frame" << hex("1b4c49 1e00 0a00 2c01 c800");
    QTest::newRow("signs") << "OF -128 +4" << hex("1b4f46 80ff 0400");
    QTest::newRow("brightness") << "VE 1023" << hex("1b5645 ff03");
    QTest::newRow("a query") << "RF" << hex("1b5246");
    QTest::newRow("text command, Korean, CR LF")
        << "PR \"잔트릭 ZANTRIX\\r\\n\"" << hex("1b5052 c0dcc6aeb8af205a414e54524958 0d0a 00");
    QTest::newRow("text command written close") << "DR\"a\"" << hex("1b4452 61 00");
    QTest::newRow("an empty text command") << "PR \"\"" << hex("1b5052 00");
    QTest::newRow("escapes") << "PR \"\\\"\\\\\\t\\x41# not a comment\""
                             << hex("1b5052 225c0941 23206e6f74206120636f6d6d656e74 00");
    // A text-layer line has no command prefix, and a lone \n is sent as CR LF.
    QTest::newRow("a lone line break goes as CR LF") << "text \"a\\nb\"" << hex("610d0a62");
    QTest::newRow("text layer") << "text \"Hello\\r\\n\"" << hex("48656c6c6f0d0a");
    QTest::newRow("back-space") << "backspace" << hex("08");
    QTest::newRow("raw bytes") << "hex 1B 43 4c 00" << hex("1b434c00");
    QTest::newRow("the rate command") << "RS 8" << hex("1b5253 08");
}

void TestScript::lines()
{
    QFETCH(QString, line);
    QFETCH(QByteArray, bytes);
    const ScriptItem item = only(line);
    QVERIFY2(item.path.isEmpty(), qPrintable(item.path));
    QCOMPARE(item.bytes, bytes);
    // Printing the expected bytes and reading them back must reproduce them, even where the
    // printed line differs from the written one.
    QCOMPARE(only(printBytes(bytes)).bytes, bytes);
}

// Bytes that no command, text or back-space line writes exactly still have their line.
void TestScript::printedAsHexWhenNothingElseIsExact_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("unknown letters") << hex("1b5a5a01");
    QTest::newRow("a command cut short") << hex("1b4c491e00");
    QTest::newRow("a flag of 2") << hex("1b424c02");
    QTest::newRow("brightness with high bits") << hex("1b5645fffc");
    QTest::newRow("a rate the port cannot take") << hex("1b525307");
    // A lone LF cannot come from a text line, because \n reads back as CR LF, so only hex is
    // exact.
    QTest::newRow("a lone line feed") << hex("610a62");
    QTest::newRow("a lone lead byte") << hex("61 81");
    QTest::newRow("text command with a 0 inside") << hex("1b5052 61 00 62 00");
}

void TestScript::printedAsHexWhenNothingElseIsExact()
{
    QFETCH(QByteArray, bytes);
    const QString line = printBytes(bytes);
    QVERIFY2(line.startsWith(QLatin1String("hex ")), qPrintable(line));
    // A hex line still reads back to exactly the same bytes.
    QCOMPARE(only(line).bytes, bytes);
}

void TestScript::errors_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("says");
    // Blank lines count, so ZZ is reported on the third line.
    QTest::newRow("unknown command") << "CL 0\n\nZZ 1" << 3 << "ZZ";
    QTest::newRow("too few values") << "LI 1 2 3" << 1 << "LI";
    QTest::newRow("too many values") << "# frame\nBX 1 2 3 4 5" << 2 << "BX";
    QTest::newRow("a fraction") << "CL 1.5" << 1 << "1.5";
    QTest::newRow("out of range") << "LI 0 0 32768 0" << 1 << "32767";
    QTest::newRow("spacing below -128") << "OF -129 0" << 1 << "-128";
    QTest::newRow("a greyed rate") << "RS 7" << 1 << "RS";
    QTest::newRow("no closing quote") << "PR \"abc" << 1 << "";
    QTest::newRow("unknown escape") << "PR \"a\\q\"" << 1 << "\\q";
    QTest::newRow("short \\x") << "text \"\\x4\"" << 1 << "\\x4";
    QTest::newRow("outside code page 949") << "text \"ÿ€😀\"" << 1 << "";
    QTest::newRow("ESC in a text") << "PR \"\\x1B\"" << 1 << "";
    QTest::newRow("NUL in a text") << "text \"a\\x00\"" << 1 << "";
    // 4097 letters is over the text limit, and the message names that length.
    QTest::newRow("text too long") << "PR \"" + QString(4097, u'a') + "\"" << 1 << "4097";
    QTest::newRow("empty text for the layer") << "text \"\"" << 1 << "";
    QTest::newRow("junk after a text") << "PR \"a\" b" << 1 << "b";
    QTest::newRow("bad hex") << "hex 1B 4" << 1 << "4";
    QTest::newRow("hex of nothing") << "hex" << 1 << "hex";
    QTest::newRow("wait without time") << "wait" << 1 << "wait";
    // The longest wait is 3600000 ms, one hour, and the message gives that bound.
    QTest::newRow("wait too long") << "wait 3600001" << 1 << "3600000";
    QTest::newRow("direct load as a command") << "BD 0 0 2" << 1 << "load";
    QTest::newRow("load without a file") << "load" << 1 << "";
    QTest::newRow("download of nothing") << "download \"\"" << 1 << "";
    // The system would end the path at the NUL and load ok.bmp.
    QTest::newRow("NUL in a load's path") << "load \"ok.bmp\\x00.txt\"" << 1 << "NUL";
    QTest::newRow("NUL in a download's path") << "download \"pics\\x00/x\"" << 1 << "NUL";
    QTest::newRow("a quote for a command") << "\"LI\" 1 2 3 4" << 1 << "\"LI";
}

void TestScript::errors()
{
    QFETCH(QString, script);
    QFETCH(int, line);
    QFETCH(QString, says);
    // A good "CL 0" line is put first, so every expected line number is one higher. The test also
    // checks that this earlier line is dropped.
    const Script parsed = parseScript(QStringLiteral("CL 0\n") + script, QStringLiteral("/s"));
    QVERIFY(!parsed.ok());
    QCOMPARE(parsed.error->line, line + 1);
    QVERIFY2(parsed.error->message.contains(says), qPrintable(parsed.error->message));
    QVERIFY(parsed.items.empty()); // the good line before it is not taken either
}

void TestScript::otherItems()
{
    // Lines ending in CR LF and in LF alone are both accepted in one script.
    const Script script = parseScript(QStringLiteral("wait 250\r\n"
                                                     "download \"pictures/\"\r\n"
                                                     "load \"../logo.bmp\"\n"
                                                     "load \"/abs/a.bmp\" 10 20 1 # placed\n"),
                                      QStringLiteral("/work/scripts"));
    QVERIFY(script.ok());
    QCOMPARE(script.items.size(), size_t(4));
    QCOMPARE(script.items[0].kind, ScriptItem::Kind::Wait);
    QCOMPARE(script.items[0].waitMs, 250);
    QCOMPARE(script.items[1].kind, ScriptItem::Kind::Download);
    // The download path is resolved against the script folder, and its trailing slash is dropped.
    QCOMPARE(script.items[1].path, QStringLiteral("/work/scripts/pictures"));
    QCOMPARE(script.items[1].line, 2);
    QCOMPARE(script.items[2].kind, ScriptItem::Kind::Load);
    // "../" climbs from /work/scripts to /work.
    QCOMPARE(script.items[2].path, QStringLiteral("/work/logo.bmp"));
    // A load with no placement takes kLoadX, kLoadY and kLoadLayer.
    QCOMPARE(script.items[2].values, (std::vector<int>{kLoadX, kLoadY, kLoadLayer}));
    QCOMPARE(script.items[3].values, (std::vector<int>{10, 20, 1}));

    QCOMPARE(printWait(250), QStringLiteral("wait 250"));
    QCOMPARE(
        printDownload(QStringLiteral("/work/scripts/pictures"), QStringLiteral("/work/scripts")),
        QStringLiteral("download \"pictures\""));
    // A path outside the folder is printed absolute.
    QCOMPARE(printLoad(QStringLiteral("/abs/a.bmp"), 10, 20, 1, QStringLiteral("/work/scripts")),
             QStringLiteral("load \"/abs/a.bmp\" 10 20 1"));
    // A name with a space must survive printing and parsing, so printLoad's quoting has to read
    // back exactly.
    const Script again = parseScript(printLoad(QStringLiteral("/work/scripts/x y.bmp"), 1, 2, 3,
                                               QStringLiteral("/work/scripts")),
                                     QStringLiteral("/work/scripts"));
    QCOMPARE(again.items.at(0).path, QStringLiteral("/work/scripts/x y.bmp"));
    QCOMPARE(again.items.at(0).values, (std::vector<int>{1, 2, 3}));
}

// A name is printed as it is unless it could pass for other text: a line break forges a line,
// an ESC or a C1 CSI drives the terminal, a quote or backslash makes it look escaped. Those are
// quoted with the script's escapes, which read back to the name.
void TestScript::shownNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "logo 1.bmp"
                           << "logo 1.bmp";
    QTest::newRow("Korean") << "그림.bmp"
                            << "그림.bmp";
    QTest::newRow("a line break") << "a\nTotal Size : 0h"
                                  << "\"a\\nTotal Size : 0h\"";
    QTest::newRow("ESC") << "\x1b[31mred.bmp"
                         << "\"\\x1b[31mred.bmp\"";
    QTest::newRow("C1 CSI and DEL")
        << QString::fromUtf16(u"a\u009b2Jb\u007f") << "\"a\\x9b2Jb\\x7f\"";
    QTest::newRow("a quote") << "\"x\".bmp"
                             << "\"\\\"x\\\".bmp\"";
    QTest::newRow("a backslash") << "a\\b"
                                 << "\"a\\\\b\"";
}

void TestScript::shownNames()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QCOMPARE(shownName(name), shown);
    // Only quoted names are read back, since a plain name is shown as it stands.
    if (shown != name)
        QCOMPARE(readQuoted(shown, 0)->text, name);
}

QTEST_APPLESS_MAIN(TestScript)
#include "test_script.moc"
