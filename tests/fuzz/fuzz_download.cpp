// SPDX-License-Identifier: MIT
// The download state machine fed random answers and silences. The input's first three bytes
// give the image total (below 4096 unless the third byte's top bit is set, so that most runs
// are short), the fourth how far the image file's length strays from total + 4 (a
// file changed after its conversion), every further byte one event: FF the port lost, FE a
// timeout, FD an empty answer, FC two bytes "KK", anything else that one byte as the answer.
// A small model of the handshake says what each step must write, and the machine must never
// write once it has ended, keep its bar within range and send exactly its blocks.
#include "FuzzCheck.h"
#include "bitmap/DownloadMachine.h"

#include "protocol/DownloadWords.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using velix::bitmap::ClearInput;
using velix::bitmap::DownloadEnd;
using velix::bitmap::DownloadMachine;
using velix::bitmap::DownloadStep;
using Silence = velix::bitmap::DownloadMachine::Silence;
namespace words = velix::protocol;

namespace {

// Where the model expects the handshake to be.
struct Model
{
    enum class Stage { Requested, Blocks, Ended } stage = Stage::Requested;
    int blocksSent = 0;
    bool acknowledged = false;
};

void checkBlock(const DownloadStep& step, const QByteArray& file, int block)
{
    check(step.writes.size() == words::kBlockBytes + 1, "a block is not 256 writes and a word");
    for (int i = 0; i < words::kBlockBytes; ++i) {
        const qsizetype at = qsizetype(block) * words::kBlockBytes + i;
        const char expected = at < file.size() ? file.at(at) : char(0xFF);
        const QByteArray& unit = step.writes.at(i);
        check(unit.size() == 1 && unit.front() == expected, "a block byte is wrong");
    }
    check(step.writes.back() == words::kWrite, "a block does not end with its word");
    check(step.awaitAnswer && !step.end && step.clear == ClearInput::BeforeWrites,
          "a block does not clear first and await its answer");
}

void checkEnd(const DownloadStep& step, DownloadEnd how, Model& model)
{
    check(step.writes.isEmpty() && !step.awaitAnswer, "an ending step writes or waits");
    check(step.end == how, "the download ended the wrong way");
    model.stage = Model::Stage::Ended;
}

// Checks the machine's step for one event against the model, and moves the model on.
void follow(const DownloadMachine& m, const DownloadStep& step, const QByteArray& file,
            Model& model, const QByteArray* answer, Silence silence)
{
    const int last = m.blockCount();
    switch (model.stage) {
    case Model::Stage::Ended:
        check(step.writes.isEmpty() && !step.awaitAnswer && !step.end, "a step after the end");
        return;
    case Model::Stage::Requested: {
        if (!answer)
            return checkEnd(step, DownloadEnd::NoAnswer, model);
        if (answer->isEmpty() || answer->front() != words::kDownloadAccepted)
            return checkEnd(step, DownloadEnd::OldModule, model);
        check(step.clear == ClearInput::AfterWrites && step.awaitAnswer && !step.end,
              "the erase does not clear after its writes and wait");
        check(step.writes.size() == 2 && step.writes.at(1) == words::kErase, "the erase is wrong");
        QByteArray count(1, char(last & 0xFF));
        count += char(last >> 8);
        check(step.writes.at(0) == count, "the block count is wrong");
        model.acknowledged = true;
        model.stage = Model::Stage::Blocks;
        return;
    }
    case Model::Stage::Blocks:
        if (model.blocksSent == last) {
            const bool lost = !answer && silence == Silence::PortLost;
            return checkEnd(step, lost ? DownloadEnd::LineError : DownloadEnd::Done, model);
        }
        if (!answer)
            return checkEnd(step, DownloadEnd::LineError, model);
        checkBlock(step, file, model.blocksSent++);
        return;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const quint32 raw = data[0] | quint32(data[1]) << 8 | quint32(data[2]) << 16;
    const qint32 total = qint32(raw % (data[2] & 0x80 ? words::kDownloadLimit : 4096)) + 1;
    const qsizetype length = std::max<qsizetype>(0, total + 4 + int8_t(data[3]));
    // Bytes that count up, so a block taken from the wrong place shows; made once.
    static const QByteArray pattern = [] {
        QByteArray bytes(words::kDownloadLimit + 4 + 128, Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 7 + 1);
        return bytes;
    }();
    const QByteArray file = pattern.left(length);

    DownloadMachine m(file, total);
    const qint64 blocks = m.blockCount();
    check(blocks * words::kBlockBytes >= total + 4, "too few blocks for the image file");
    check((blocks - 1) * words::kBlockBytes < total + 4, "a block more than the file needs");

    const DownloadStep request = m.start();
    check(request.clear == ClearInput::BeforeWrites && request.awaitAnswer &&
              request.writes.size() == 1 && request.writes.front() == words::kDownloadRequest,
          "the request is wrong");
    Model model;
    int bar = 0;
    for (size_t i = 4; i < size; ++i) {
        const quint8 e = data[i];
        const QByteArray answer = e == 0xFD   ? QByteArray()
                                  : e == 0xFC ? "KK"
                                              : QByteArray(1, char(e));
        const bool silent = e >= 0xFE;
        const Silence why = e == 0xFF ? Silence::PortLost : Silence::TimedOut;
        const DownloadStep step = silent ? m.onSilence(why) : m.onAnswer(answer);
        follow(m, step, file, model, silent ? nullptr : &answer, why);

        check(m.hasEnded() == (model.stage == Model::Stage::Ended), "the end is not where it is");
        check(m.blocksSent() == model.blocksSent, "the block count sent is off");
        check(m.transferStarted() == model.acknowledged, "the bar shows before the acknowledge");
        check(m.barValue() >= 0 && m.barValue() <= m.barMaximum(), "the bar is out of range");
        check(m.barValue() >= bar, "the bar went back");
        bar = m.barValue();
    }
    return 0;
}
