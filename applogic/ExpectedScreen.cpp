// SPDX-License-Identifier: MIT
#include "applogic/ExpectedScreen.h"

#include "base/UiText.h"
#include "link/SerialLink.h"
#include "protocol/BaudRates.h"

#include <QStringList>
#include <algorithm>
#include <optional>
#include <utility>

namespace velix::applogic {

using protocol::DecodedItem;
using protocol::ItemKind;

namespace {

// Only these can change what the screen shows; a download's blocks, noise and dropped
// commands cannot, and a download writes hundreds of blocks the view need not hear of.
bool mayDraw(const DecodedItem& item)
{
    return item.kind == ItemKind::Command || item.kind == ItemKind::Text ||
           item.kind == ItemKind::BackSpace;
}

// The time the line takes for the bytes at the rate.
qint64 lineMs(qsizetype bytes, qint32 rate)
{
    return rate > 0 ? bytes * qint64(protocol::kBitsPerByte) * 1000 / rate : 0;
}

} // namespace

ExpectedScreen::ExpectedScreen(QObject* parent)
    : QObject(parent), m_core(std::make_unique<module::ModuleCore>())
{
    m_clock.start();
    m_batch.setSingleShot(true);
    m_batch.setInterval(kBatchMs);
    connect(&m_batch, &QTimer::timeout, this, &ExpectedScreen::takeWritten);
}

ExpectedScreen::~ExpectedScreen() = default;

void ExpectedScreen::follow(link::SerialLink& link)
{
    // A port open before the model looked is a port opened on a module it never saw.
    if (link.isOpen())
        addDoubt(Doubt::PortOpened);
    connect(&link, &link::SerialLink::traffic, this,
            [this, &link](link::Direction direction, const QByteArray& bytes) {
                if (direction == link::Direction::Out)
                    onWrite(link, bytes);
            });
    // The state changes on every open, close, loss and new rate; an open is a port open now
    // that was closed, or another port than before.
    connect(&link, &link::SerialLink::stateChanged, this,
            [this, &link, wasOpen = link.isOpen(), port = link.portName()]() mutable {
                const bool opened = link.isOpen() && (!wasOpen || port != link.portName());
                wasOpen = link.isOpen();
                port = link.portName();
                if (opened)
                    addDoubt(Doubt::PortOpened);
            });
    connect(&link, &link::SerialLink::lost, this, [this] { addDoubt(Doubt::CableLost); });
    connect(&link, &link::SerialLink::outputLost, this, [this] { addDoubt(Doubt::OutputCut); });
}

void ExpectedScreen::onWrite(link::SerialLink& link, const QByteArray& bytes)
{
    // The link has counted these bytes into its line time already: the last reaches the
    // module when the line falls free, the first a line time of them earlier.
    const qint64 lastMs = m_clock.elapsed() + link.lineTimeLeft().count();
    m_written.push_back(
        {bytes, lastMs - lineMs(bytes.size(), link.baudRate()), lastMs, link.baudRate()});
    if (!m_batch.isActive())
        m_batch.start();
}

void ExpectedScreen::takeWritten()
{
    m_batch.stop();
    // Taken out first: a receiver of changed() may ask for the core, which takes in again.
    const std::vector<Written> written = std::exchange(m_written, {});
    for (const Written& w : written) {
        // The model follows the module's own rate command; bytes sent at another rate reach
        // a real module garbled.
        if (w.rate != m_core->baudRate())
            addDoubt(Doubt::RatesDiffer);
        take(w.bytes, w.firstMs, w.lastMs);
    }
}

const module::ModuleCore& ExpectedScreen::core()
{
    takeWritten();
    return *m_core;
}

void ExpectedScreen::take(QByteArrayView bytes, qint64 firstMs, qint64 lastMs)
{
    // The module's clock never runs back, even when the link's estimate of the line does.
    firstMs = std::max(firstMs, m_lastMs);
    lastMs = std::max(lastMs, firstMs);
    m_lastMs = lastMs;
    bool drawn = false;
    const auto act = [this, &drawn](const DecodedItem& item) {
        m_core->react(item, m_decoder.pendingBytes());
        drawn = drawn || mayDraw(item);
    };
    // A command left unfinished for the module's silence time is given up before the next
    // byte comes, as the module gives it up.
    if (std::optional<DecodedItem> given = m_decoder.expire(firstMs))
        act(*given);
    for (const DecodedItem& item : m_decoder.feed(bytes, lastMs))
        act(item);
    if (drawn)
        emit changed();
}

void ExpectedScreen::reset()
{
    m_batch.stop();
    m_written.clear();
    m_core = std::make_unique<module::ModuleCore>();
    m_decoder = protocol::Decoder();
    m_doubts = 0;
    emit changed();
}

void ExpectedScreen::addDoubt(Doubt why)
{
    if ((m_doubts & unsigned(why)) != 0)
        return;
    m_doubts |= unsigned(why);
    emit changed();
}

bool ExpectedScreen::mayBeWrong()
{
    takeWritten();
    return m_doubts != 0;
}

bool ExpectedScreen::has(Doubt why)
{
    takeWritten();
    return (m_doubts & unsigned(why)) != 0;
}

QString ExpectedScreen::doubtText()
{
    if (!mayBeWrong())
        return {};
    QStringList why;
    if (has(Doubt::PortOpened))
        why << base::ui("포트를 열기 전부터 모듈이 무언가를 보이고 있었을 수 있습니다.");
    if (has(Doubt::CableLost))
        why << base::ui("포트가 끊겨 보내던 바이트가 모듈에 닿지 않았을 수 있습니다.");
    if (has(Doubt::OutputCut))
        why << base::ui("보내던 바이트의 일부가 다 쓰이지 않았거나 버려졌습니다.");
    if (has(Doubt::RatesDiffer))
        why << base::ui("모듈이 듣는 것과 다른 속도로 보낸 바이트가 있습니다.");
    // The reset button's own caption, so the two never drift apart.
    return base::ui("모듈의 화면과 다를 수 있습니다: %1 모듈을 다시 켰다면 '%2'을(를) "
                    "누르십시오.")
        .arg(why.join(u' '), base::ui("다시 시작"));
}

} // namespace velix::applogic
