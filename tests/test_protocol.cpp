// SPDX-License-Identifier: MIT
// Packet encoding, field reading and module text: pure functions, no window, no port.
#include "protocol/CommandTable.h"
#include "protocol/FieldReader.h"
#include "protocol/ModuleText.h"
#include "protocol/Packet.h"
#include "protocol/QueryAnswer.h"

#include "Hex.h"

#include <QtTest>

using namespace velix::protocol;

// Registering ParamKind and CommandId as metatypes lets them be QTest columns and QFETCH targets;
// addColumn<ParamKind> and addColumn<CommandId> need it to compile.
Q_DECLARE_METATYPE(velix::protocol::ParamKind)
Q_DECLARE_METATYPE(velix::protocol::CommandId)

class TestProtocol : public QObject
{
    Q_OBJECT
private slots:
    void fieldToBytes_data();
    void fieldToBytes();
    void packetsFromTable_data();
    void packetsFromTable();
    void tableLengthsAndDecoding();
    void refusalNamesHeadingAndRange();
    void moduleText_data();
    void moduleText();
    void unsendableTextIsRefused_data();
    void unsendableTextIsRefused();
    void commandTextBound_data();
    void commandTextBound();
    void queryAnswers_data();
    void queryAnswers();
};

// Each row: the text of a field, the kind of its parameter, and either the bytes the
// parameter gives on the wire or an empty expectation with the problem that refuses it.
void TestProtocol::fieldToBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<ParamKind>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("problem"); // -1 none, else FieldProblem

    // Problems travel as plain ints so that -1 can mean the text was accepted. Each expected
    // FieldProblem is compared as its int, so the enum needs no metatype of its own.
    const int none = -1, empty = int(FieldProblem::Empty), nan = int(FieldProblem::NotNumber),
              range = int(FieldProblem::OutOfRange);
    const auto B = ParamKind::Byte, W = ParamKind::Word, S = ParamKind::SignedSpacing;
    // On rows that expect a refusal, hex is empty and problem names the reason. On accepted rows,
    // problem is -1 and hex holds the parameter's bytes.
    struct Row
    {
        const char* name;
        const char* text;
        ParamKind kind;
        const char* hex;
        int problem;
    };
    // Rounding is half to even and comes before the range check. So 2.5 gives 2, 3.5 gives 4, -0.5
    // gives 0 and is accepted, while 255.5 rounds to 256 and is refused. A Word holds 0..32767 and
    // a SignedSpacing holds -128..127, both as two bytes with the low byte first: 300 is 2c01 and
    // -1 is ffff. Outer blanks are trimmed. Inner blanks, hex, exponents, commas and full-width
    // digits are not numbers.
    const Row rows[] = {
        {"8-bit 0", "0", B, "00", none},
        {"8-bit 255", "255", B, "ff", none},
        {"8-bit 256", "256", B, "", range},
        {"8-bit -1", "-1", B, "", range},
        {"8-bit 2.5 to even", "2.5", B, "02", none},
        {"8-bit 3.5 to even", "3.5", B, "04", none},
        {"8-bit 2.51 up", "2.51", B, "03", none},
        {"8-bit 254.5 to even", "254.5", B, "fe", none},
        {"8-bit 255.5 rounds out", "255.5", B, "", range},
        {"8-bit -0.5 is 0", "-0.5", B, "00", none},
        {"8-bit blanks", "  7 ", B, "07", none},
        {"8-bit plus sign", "+9", B, "09", none},
        {"8-bit leading zeros", "0010", B, "0a", none},
        {"8-bit .5", ".5", B, "00", none},
        {"8-bit empty", "", B, "", empty},
        {"8-bit blanks only", "   ", B, "", empty},
        {"8-bit letters", "abc", B, "", nan},
        {"8-bit hex", "0x10", B, "", nan},
        {"8-bit trailing letter", "12a", B, "", nan},
        {"8-bit inner blank", "1 2", B, "", nan},
        {"8-bit lone sign", "-", B, "", nan},
        {"8-bit lone point", ".", B, "", nan},
        {"8-bit comma decimal", "2,5", B, "", nan},
        {"8-bit exponent", "1e2", B, "", nan},
        {"8-bit full-width digit", "\xef\xbc\x91", B, "", nan},
        {"16-bit 0", "0", W, "0000", none},
        {"16-bit 255", "255", W, "ff00", none},
        {"16-bit 256", "256", W, "0001", none},
        {"16-bit 300", "300", W, "2c01", none},
        {"16-bit 32767", "32767", W, "ff7f", none},
        {"16-bit 32768", "32768", W, "", range},
        {"16-bit 32767.5 rounds out", "32767.5", W, "", range},
        {"16-bit 32766.5 to even", "32766.5", W, "fe7f", none},
        {"16-bit negative", "-1", W, "", range},
        {"16-bit huge", "99999999999999999999", W, "", range},
        {"16-bit letters", "x", W, "", nan},
        {"16-bit empty", "", W, "", empty},
        {"spacing 1", "1", S, "0100", none},
        {"spacing -1", "-1", S, "ffff", none},
        {"spacing -128", "-128", S, "80ff", none},
        {"spacing 127", "127", S, "7f00", none},
        {"spacing 0", "0", S, "0000", none},
        {"spacing -2.5 to even", "-2.5", S, "feff", none},
        {"spacing 128", "128", S, "", range},
        {"spacing -129", "-129", S, "", range},
    };
    // fromUtf8 turns the full-width digit's three UTF-8 bytes into a single character before
    // readField sees it.
    for (const Row& r : rows)
        QTest::newRow(r.name) << QString::fromUtf8(r.text) << r.kind << hex(r.hex) << r.problem;
}

void TestProtocol::fieldToBytes()
{
    QFETCH(QString, text);
    QFETCH(ParamKind, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(int, problem);

    // rangeOf(kind) supplies the bounds, so the same text can pass as a Word and fail as a Byte
    // (256, for one). A refused row stops once its problem matches and never builds bytes.
    const FieldValue v = readField(text, rangeOf(kind));
    if (problem >= 0) {
        QVERIFY(!v.ok());
        // Dereferencing the optional problem is sound here because the check above has just shown
        // the value is not ok.
        QCOMPARE(int(*v.problem), problem);
        return;
    }
    QVERIFY2(v.ok(), qPrintable(text));
    // The three leading bytes stand in front of the first parameter, as in every packet of
    // packetsFromTable; the RF query, which has no parameters, is exactly three bytes. Writing at
    // offset 3 exercises put8, put16 and putSignedSpacing where buildPacket would use them.
    QByteArray packet(3 + sizeOf(kind), '\0');
    if (kind == ParamKind::Byte)
        put8(packet, 3, v.value);
    else if (kind == ParamKind::Word)
        put16(packet, 3, v.value);
    else
        putSignedSpacing(packet, 3, v.value);
    // Only the parameter's bytes are compared. Comparing them as hex makes a mismatch readable in
    // the failure message.
    QCOMPARE(packet.mid(3).toHex(), bytes.toHex());
}

// Each row pairs a command's two-letter key and its values with the whole packet. Byte parameters
// take one byte and Word parameters two, low byte first: in "line", 300 becomes 2c01 and 200
// becomes c800. A spacing of -1 in "OF" becomes ffff.
void TestProtocol::packetsFromTable_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("clear all pages") << "CL" << QList<int>{0} << hex("1b434c00");
    QTest::newRow("brightness 300") << "VE" << QList<int>{300} << hex("1b56452c01");
    QTest::newRow("brightness 500") << "VE" << QList<int>{500} << hex("1b5645f401");
    QTest::newRow("brightness 200") << "VE" << QList<int>{200} << hex("1b5645c800");
    QTest::newRow("backlight on") << "BL" << QList<int>{1} << hex("1b424c01");
    QTest::newRow("layers") << "PM" << QList<int>{1, 1, 0} << hex("1b504d010100");
    QTest::newRow("spacing -1, 4") << "OF" << QList<int>{-1, 4} << hex("1b4f46ffff0400");
    QTest::newRow("buffer query") << "RF" << QList<int>{} << hex("1b5246");
    QTest::newRow("identification") << "ID" << QList<int>{} << hex("1b4944");
    QTest::newRow("baud 115200") << "RS" << QList<int>{8} << hex("1b525308");
    QTest::newRow("line") << "LI" << QList<int>{30, 10, 300, 200} << hex("1b4c491e000a002c01c800");
    QTest::newRow("box fill") << "BF" << QList<int>{90, 40, 290, 180, 0}
                              << hex("1b42465a0028002201b40000");
    QTest::newRow("arc") << "AR" << QList<int>{200, 50, 30, 10, 200}
                         << hex("1b4152c80032001e000a00c800");
    QTest::newRow("font attributes") << "FS" << QList<int>{1, 1, 1} << hex("1b4653010101");
    QTest::newRow("logical pop") << "PO" << QList<int>{50, 120, 1, 0} << hex("1b504f320078000100");
    QTest::newRow("fast paste") << "HP" << QList<int>{5, 120, 1} << hex("1b48500500780001");
    // The two string literals are joined by the compiler into one hex string.
    QTest::newRow("show image") << "BP" << QList<int>{50, 50, 0, 2}
                                << hex("1b425032003200"
                                       "0002");
}

void TestProtocol::packetsFromTable()
{
    QFETCH(QString, key);
    QFETCH(QList<int>, values);
    QFETCH(QByteArray, bytes);
    // The table entry found by key drives both directions: buildPacket encodes with it, and
    // decodeParams must read the same values back from the packet it built.
    const CommandSpec& spec = command(key.toStdString());
    const QByteArray packet = buildPacket(spec, values);
    QCOMPARE(packet.toHex(' '), bytes.toHex(' '));
    // decodeParams returns std::vector<int>, so the QList of values is copied into one for the
    // comparison.
    QCOMPARE(decodeParams(spec, packet), std::vector<int>(values.begin(), values.end()));
}

// The lengths every packet must have on the wire, and the letters that are two letters,
// whether the table names them as a mnemonic or as a pair.
void TestProtocol::tableLengthsAndDecoding()
{
    // The map holds 41 commands with their full packet lengths. Together with the size comparison
    // below, this means the table has neither more nor fewer commands than these.
    const QMap<QString, int> lengths = {
        {"CL", 4},  {"VE", 5}, {"BL", 4}, {"PM", 6},  {"PG", 4},  {"OM", 4},  {"WM", 4},
        {"RF", 3},  {"FO", 5}, {"FS", 6}, {"OF", 7},  {"LO", 5},  {"CM", 4},  {"CS", 4},
        {"GL", 7},  {"PR", 3}, {"DR", 3}, {"ID", 3},  {"SC", 4},  {"DS", 5},  {"LS", 4},
        {"LI", 11}, {"LT", 7}, {"CI", 9}, {"CF", 9},  {"EL", 11}, {"EF", 11}, {"BX", 11},
        {"BF", 12}, {"PS", 7}, {"PA", 7}, {"AR", 13}, {"PU", 12}, {"HU", 12}, {"PO", 9},
        {"PP", 9},  {"HO", 8}, {"HP", 8}, {"BP", 9},  {"RS", 4},  {"BD", 8}};
    QCOMPARE(int(commandTable().size()), lengths.size());
    for (auto it = lengths.begin(); it != lengths.end(); ++it) {
        // The keys are all ASCII letters, so toLatin1 gives the exact bytes that findCommand
        // matches.
        const CommandSpec* spec = findCommand(it.key()[0].toLatin1(), it.key()[1].toLatin1());
        QVERIFY2(spec, qPrintable(it.key()));
        // The length the table declares and the size of the packet startPacket allocates must
        // agree for every command.
        QCOMPARE(spec->length(), it.value());
        QCOMPARE(startPacket(*spec).size(), it.value());
    }
    // The reply sizes checked here are 2 bytes for the free-space query and 3 for identification.
    // readAnswer in queryAnswers depends on these sizes.
    QCOMPARE(command(CommandId::FreeSpace).answer.bytes, 2);
    QCOMPARE(command(CommandId::FreeSpace).answer.kind, AnswerKind::FreeSpace);
    QCOMPARE(command(CommandId::Identify).answer.bytes, 3);
    QCOMPARE(command(CommandId::Identify).answer.kind, AnswerKind::Identify);
    QCOMPARE(command(CommandId::TextOver).tail, Tail::ZeroTerminatedText);
    QCOMPARE(command(CommandId::LoadBmp).tail, Tail::BmpFile);
    // An unknown pair is not found, and a letter that begins no command is not taken as the start
    // of one.
    QVERIFY(!findCommand('Z', 'Z'));
    QVERIFY(!startsCommand('Z'));
}

void TestProtocol::refusalNamesHeadingAndRange()
{
    // Both messages must name the heading they were given and the range of that kind, for the
    // signed kind as well as the byte kind.
    const QString m = fieldProblemMessage(QStringLiteral("페이지"), rangeOf(ParamKind::Byte),
                                          FieldProblem::OutOfRange);
    QVERIFY2(m.contains(QStringLiteral("페이지")) && m.contains(QStringLiteral("0부터 255까지")),
             qPrintable(m));
    const QString s = fieldProblemMessage(QStringLiteral("X축 간격"),
                                          rangeOf(ParamKind::SignedSpacing), FieldProblem::Empty);
    QVERIFY2(s.contains(QStringLiteral("-128부터 127까지")), qPrintable(s));

    // A row may narrow its parameter below the kind's range: the field keeps to the row's.
    const Range narrowed{1, 8};
    // A value that fits the kind's 0..255 range is still refused when it lies outside the row's
    // narrower range.
    QCOMPARE(readField(u"9", narrowed).problem, std::optional(FieldProblem::OutOfRange));
    QCOMPARE(readField(u"8", narrowed).value, 8);
    QVERIFY(fieldRangeText(narrowed).contains(QStringLiteral("1부터 8까지")));
}

void TestProtocol::moduleText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // The text field holds LF; the module gets CR LF, 16 bytes for the default text.
    QTest::newRow("default text") << QStringLiteral("잔트릭 ZANTRIX\n")
                                  << hex("c0dcc6aeb8af205a414e545249580d0a");
    // A CR LF that is already in the text stays as it is; it is not turned into CR CR LF.
    QTest::newRow("CR LF kept") << QStringLiteral("a\r\nb") << hex("610d0a62");
    QTest::newRow("leading LF") << QStringLiteral("\n") << hex("0d0a");
    // A syllable from the extended part of code page 949 still encodes as two bytes.
    QTest::newRow("extended syllable") << QStringLiteral("똠") << hex("8c63");
    // Backslash and tilde each stay a single ASCII byte.
    QTest::newRow("backslash stays ASCII") << QStringLiteral("\\~") << hex("5c7e");
    // Empty text encodes as ok, with no bytes.
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestProtocol::moduleText()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const ModuleText t = encodeForModule(text);
    QVERIFY(t.ok());
    QCOMPARE(t.bytes.toHex(' '), bytes.toHex(' '));
    // These decode checks do not depend on the row. A lone lead byte with no second byte decodes
    // to the replacement character instead of being dropped.
    QCOMPARE(decodeFromModule(hex("42")), QStringLiteral("B"));
    QCOMPARE(decodeFromModule(hex("b0a1")), QStringLiteral("가"));
    QCOMPARE(decodeFromModule(hex("b0")), QString(QChar::ReplacementCharacter));
}

void TestProtocol::unsendableTextIsRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("named"); // how the message names the character
    QTest::newRow("not in code page 949")
        << QStringLiteral("가😀나") << QStringLiteral("😀") << QStringLiteral("😀");
    // A pasted 0 would end the text of "P" "R" early and put the rest on the text layer.
    QTest::newRow("NUL") << QStringLiteral("ab") + QChar(0) + QStringLiteral("x")
                         << QString(QChar(0)) << QStringLiteral("U+0000");
    // A pasted ESC would start a command in the middle of the text.
    QTest::newRow("ESC") << QStringLiteral("가") + QChar(0x1B) + QStringLiteral("CL")
                         << QString(QChar(0x1B)) << QStringLiteral("U+001B");
    // The refused character is found from where the encoded bytes stop making sense: after
    // two-byte characters, after a line break that became two, the first of several.
    QTest::newRow("after two-byte characters")
        << QStringLiteral("가나다é라") << QStringLiteral("é") << QStringLiteral("é");
    QTest::newRow("after a line break")
        << QStringLiteral("a\nb\n\nĀ") << QStringLiteral("Ā") << QStringLiteral("Ā");
    QTest::newRow("first of several")
        << QStringLiteral("가😀é") << QStringLiteral("😀") << QStringLiteral("😀");
    // The refused character must still be located correctly after 100,000 two-byte characters.
    QTest::newRow("after 100,000 characters")
        << QString(100000, QChar(0xAC00)) + QStringLiteral("é") << QStringLiteral("é")
        << QStringLiteral("é");
    // Half a character, pasted at the end: the encoder would keep it back and say nothing.
    QTest::newRow("lone surrogate at the end")
        << QStringLiteral("가") + QChar(0xD83D) << QString(QChar(0xD83D)) << QString(QChar(0xD83D));
}

void TestProtocol::unsendableTextIsRefused()
{
    QFETCH(QString, text);
    QFETCH(QString, refused);
    QFETCH(QString, named);
    // A refused text has no bytes at all, so a partial text can never be sent. refused holds the
    // offending character itself, and reason() must give the same message that refusedTextMessage
    // builds from it.
    const ModuleText t = encodeForModule(text);
    QVERIFY(!t.ok());
    QCOMPARE(t.refused, refused);
    QVERIFY(t.bytes.isEmpty());
    const QString message = t.reason();
    QVERIFY2(message.contains(named), qPrintable(message));
    QCOMPARE(message, refusedTextMessage(t.refused));
}

void TestProtocol::commandTextBound_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("bytes"); // as the module would get them

    // The byte counts are measured after encoding. 2048 two-byte syllables make 4096 bytes, and a
    // line break becomes CR LF, so 4095 letters plus one line break make 4097.
    QTest::newRow("4096 bytes") << QString(4096, u'a') << qsizetype(4096);
    QTest::newRow("4097 bytes") << QString(4097, u'a') << qsizetype(4097);
    QTest::newRow("2048 two-byte characters") << QString(2048, QChar(0xAC00)) << qsizetype(4096);
    QTest::newRow("one byte more") << QString(2048, QChar(0xAC00)) + u'a' << qsizetype(4097);
    // A line break goes out as two bytes.
    QTest::newRow("line break makes it longer") << QString(4095, u'a') + u'\n' << qsizetype(4097);
}

// The module drops a text of "P" "R" / "D" "R" longer than 4096 bytes whole: such a text is
// refused before anything goes out, with its length. The text layer takes any length.
void TestProtocol::commandTextBound()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, bytes);
    // encodeCommandText applies the limit. encodeForModule has no limit and serves here to measure
    // the encoded length.
    const ModuleText command = encodeCommandText(text);
    QCOMPARE(encodeForModule(text).bytes.size(), bytes);
    // The bound is inclusive: 4096 bytes is accepted and 4097 is refused.
    if (bytes <= kMaxCommandTextBytes) {
        QVERIFY(command.ok());
        QCOMPARE(command.bytes.size(), bytes);
        QVERIFY(command.reason().isEmpty());
        return;
    }
    QVERIFY(!command.ok());
    QVERIFY(command.bytes.isEmpty());
    // tooLong carries the measured length, which the message then quotes next to the limit.
    QCOMPARE(command.tooLong, bytes);
    const QString reason = command.reason();
    QVERIFY2(reason.contains(QString::number(bytes)) && reason.contains(QStringLiteral("4096")),
             qPrintable(reason));
}

// Each row: a query, the bytes that came, and the answer's line, or nothing when too few
// bytes came to say anything. The monitor reads answers as they arrive, so a part of an
// answer says what it can; bytes beyond the answer are not part of it.
void TestProtocol::queryAnswers_data()
{
    QTest::addColumn<CommandId>("query");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("line");

    // The two bytes are read low byte first, so e803 is 0x03e8, which is 1000.
    QTest::newRow("free space, low byte first") << CommandId::FreeSpace << hex("e803") << "RF 1000";
    QTest::newRow("free space is unsigned") << CommandId::FreeSpace << hex("ffff") << "RF 65535";
    QTest::newRow("free space, one byte") << CommandId::FreeSpace << hex("e8") << QString();
    // Only the first two bytes count: 0010 is 0x1000, which is 4096, and the trailing 41 is
    // ignored.
    QTest::newRow("free space, bytes after it")
        << CommandId::FreeSpace << hex("001041") << "RF 4096";
    // The second byte is shown as a Latin-1 character. The high and low nibbles of the third byte
    // are shown as hex digits joined by a point, so ab shows as "a.b".
    QTest::newRow("identification") << CommandId::Identify << hex("415621") << "ID V 2.1";
    QTest::newRow("version digits in hex") << CommandId::Identify << hex("4156ab") << "ID V a.b";
    // With only two of the three bytes, the line lists the bytes that came in hex.
    QTest::newRow("identification without its version")
        << CommandId::Identify << hex("4142") << "ID 41 42";
    QTest::newRow("identification, one byte") << CommandId::Identify << hex("41") << QString();
    QTest::newRow("nothing came") << CommandId::Identify << QByteArray() << QString();
}

void TestProtocol::queryAnswers()
{
    QFETCH(CommandId, query);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, line);
    // readAnswer gives no answer when too few bytes have come to say anything. An empty line
    // column marks those rows.
    const std::optional<QueryAnswer> answer = readAnswer(query, bytes);
    QCOMPARE(answer.has_value(), !line.isEmpty());
    if (!answer)
        return;
    QCOMPARE(answer->line(), line);
    // answer->bytes keeps at most replyBytes() bytes. For "001041", with a two-byte reply, only
    // 0010 is kept.
    QCOMPARE(answer->bytes,
             bytes.first(std::min<qsizetype>(bytes.size(), command(query).replyBytes())));
    // An identification answer's name is its second byte, read as Latin-1.
    if (query == CommandId::Identify)
        QCOMPARE(answer->name, QString::fromLatin1(bytes.sliced(1, 1)));
}

// QTEST_GUILESS_MAIN starts a core application without a GUI, which is enough because every
// function under test is pure.
QTEST_GUILESS_MAIN(TestProtocol)
#include "test_protocol.moc"
