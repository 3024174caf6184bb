// SPDX-License-Identifier: MIT
// The expected screen's model, fed by what the panel's link writes to a recording port: it
// draws what the module would draw, however the writes split the commands, forgets it all on
// a reset, and notes each thing that may make it differ from the module's screen.
#include "FakePortDevice.h"
#include "applogic/ExpectedScreen.h"
#include "link/SerialLink.h"
#include "module/ModuleCore.h"
#include "protocol/BaudRates.h"
#include "protocol/Decoder.h"
#include "protocol/ModuleSilence.h"
#include "protocol/Packet.h"

#include <QSignalSpy>
#include <QtTest>

using velix::applogic::Doubt;
using velix::applogic::ExpectedScreen;
using velix::protocol::buildPacket;
using velix::protocol::command;
using velix::protocol::CommandId;
using namespace std::chrono_literals;

namespace {

QByteArray box()
{
    return buildPacket(command(CommandId::Box), {90, 40, 290, 180});
}

QByteArray circle()
{
    return buildPacket(command(CommandId::Circle), {150, 100, 30});
}

// The screen of a module that took the bytes in one go: what the model must agree with.
QImage moduleScreen(const QByteArray& bytes)
{
    velix::module::ModuleCore core;
    velix::protocol::Decoder decoder;
    for (const auto& item : decoder.feed(bytes, 0))
        core.react(item, decoder.pendingBytes());
    return core.display().compose(true);
}

QImage blank()
{
    return moduleScreen({});
}

QImage screenOf(ExpectedScreen& model)
{
    return model.core().display().compose(true);
}

struct Line
{
    FakePortDevice* fake = new FakePortDevice;
    velix::link::SerialLink link{fake, velix::protocol::kStartBaudRate};
    ExpectedScreen model;

    // On an open port, sure of itself as after the user's reset.
    Line()
    {
        link.setBaudPause(10ms);
        model.follow(link);
        link.open(QStringLiteral("/dev/ttyFAKE0"));
        model.reset();
    }
    void settle() { QTRY_COMPARE(link.lineTimeLeft().count(), 0); }
};

enum class Step {
    Reopen,
    OpenOther,
    Unplug,
    RefusedWrite,
    ClearLeaving,
    ClearIdle,
    RateRefused,
    RateTaken,
    ResetAtOtherRate
};

} // namespace

Q_DECLARE_METATYPE(Step)

class TestExpectedScreen : public QObject
{
    Q_OBJECT
private slots:
    void drawsWhatIsWritten_data();
    void drawsWhatIsWritten();
    void unfinishedCommandGivenUpAfterSilence();
    void resetEmptiesAndForgets();
    void doubts_data();
    void doubts();
};

void TestExpectedScreen::drawsWhatIsWritten_data()
{
    QTest::addColumn<QByteArrayList>("writes");
    QTest::newRow("one command a write") << QByteArrayList{box(), circle()};
    QTest::newRow("two commands in one write") << QByteArrayList{box() + circle()};
    QTest::newRow("commands split across writes")
        << QByteArrayList{box().first(3), box().mid(3) + circle().first(1), circle().mid(1)};
    QTest::newRow("text for the text layer, a byte at a time")
        << QByteArrayList{"A", "B", QByteArray("\x08"), "C"};
}

void TestExpectedScreen::drawsWhatIsWritten()
{
    QFETCH(QByteArrayList, writes);
    Line line;
    QSignalSpy changed(&line.model, &ExpectedScreen::changed);
    for (const QByteArray& bytes : writes)
        QVERIFY(line.link.write(bytes));
    QCOMPARE(screenOf(line.model), moduleScreen(writes.join()));
    QVERIFY(screenOf(line.model) != blank());
    QVERIFY(!changed.isEmpty());
    QVERIFY(!line.model.mayBeWrong());
}

// A module gives up a command whose next byte does not come for its silence time; so does
// the model, or the half command would swallow the next one as its parameters.
void TestExpectedScreen::unfinishedCommandGivenUpAfterSilence()
{
    ExpectedScreen model;
    const qint64 silence = velix::protocol::kModuleSilence.count();
    model.take(circle().first(4), 0, 1);
    model.take(box(), 1 + silence, 2 + silence);
    QCOMPARE(screenOf(model), moduleScreen(box()));

    // Within the silence time the command goes on, whatever follows.
    ExpectedScreen patient;
    patient.take(circle().first(4), 0, 1);
    patient.take(circle().mid(4), silence, silence);
    QCOMPARE(screenOf(patient), moduleScreen(circle()));
}

void TestExpectedScreen::resetEmptiesAndForgets()
{
    Line line;
    QVERIFY(line.link.write(box()));
    line.model.addDoubt(Doubt::CableLost);
    QVERIFY(!line.model.doubtText().isEmpty());
    // Half a command is under way when the module is switched off and on.
    QVERIFY(line.link.write(circle().first(5)));
    line.model.reset();
    QCOMPARE(screenOf(line.model), blank());
    QVERIFY(!line.model.mayBeWrong());
    QCOMPARE(line.model.doubtText(), QString());
    // The module after power-up holds nothing of the half command.
    QVERIFY(line.link.write(circle()));
    QCOMPARE(screenOf(line.model), moduleScreen(circle()));
}

void TestExpectedScreen::doubts_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<unsigned>("expected");
    const auto is = [](Doubt doubt) { return unsigned(doubt); };
    // The module behind another port may show anything; the same port opened again is the
    // same module, which saw every byte.
    QTest::newRow("another port opened") << Step::OpenOther << is(Doubt::PortOpened);
    QTest::newRow("the same port opened again") << Step::Reopen << 0u;
    QTest::newRow("cable pulled") << Step::Unplug << is(Doubt::CableLost);
    QTest::newRow("write the device did not take") << Step::RefusedWrite << is(Doubt::OutputCut);
    QTest::newRow("output cleared while leaving") << Step::ClearLeaving << is(Doubt::OutputCut);
    QTest::newRow("output cleared when all had left") << Step::ClearIdle << 0u;
    // The module took the rate command and switched; the port stayed at its old rate.
    QTest::newRow("port refused the module's new rate")
        << Step::RateRefused << is(Doubt::RatesDiffer);
    QTest::newRow("port and module changed rate together") << Step::RateTaken << 0u;
    // After a power-up the module listens at the start rate again.
    QTest::newRow("reset while the port runs at another rate")
        << Step::ResetAtOtherRate << is(Doubt::RatesDiffer);
}

void TestExpectedScreen::doubts()
{
    QFETCH(Step, step);
    QFETCH(unsigned, expected);
    Line line;
    const auto changeRate = [&line](qint32 rate) {
        line.link.chooseBaudRate(
            rate, buildPacket(command(CommandId::BaudRate), {velix::protocol::baudIndexOf(rate)}));
        QTRY_VERIFY(!line.link.isBusy());
    };
    switch (step) {
    case Step::Reopen:
        line.link.open(QStringLiteral("/dev/ttyFAKE0"));
        break;
    case Step::OpenOther:
        line.link.open(QStringLiteral("/dev/ttyFAKE1"));
        break;
    case Step::Unplug:
        line.fake->unplug();
        break;
    case Step::RefusedWrite:
        line.fake->refuseWrites = true;
        QVERIFY(!line.link.write(box()));
        break;
    case Step::ClearLeaving:
        QVERIFY(line.link.write(box()));
        line.link.clearOutput();
        break;
    case Step::ClearIdle:
        QVERIFY(line.link.write(box()));
        line.settle();
        line.link.clearOutput();
        break;
    case Step::RateRefused:
        line.fake->refusedRates << 115200;
        changeRate(115200);
        break;
    case Step::RateTaken:
        changeRate(115200);
        break;
    case Step::ResetAtOtherRate:
        changeRate(115200);
        line.model.reset();
        break;
    }
    line.settle();
    // The doubt about the rate shows with the next bytes that go at it.
    if (line.link.isOpen())
        QVERIFY(line.link.write(circle()) || step == Step::RefusedWrite);
    const bool doubtful = expected != 0;
    for (const Doubt doubt :
         {Doubt::PortOpened, Doubt::CableLost, Doubt::OutputCut, Doubt::RatesDiffer})
        QCOMPARE(line.model.has(doubt), (expected & unsigned(doubt)) != 0);
    QCOMPARE(line.model.mayBeWrong(), doubtful);
    QCOMPARE(line.model.doubtText().isEmpty(), !doubtful);
}

QTEST_MAIN(TestExpectedScreen)
#include "test_expected_screen.moc"
