// SPDX-License-Identifier: MIT
#pragma once

#include "link/SerialLink.h"

namespace velix::link {

// Holds the link busy for one exchange that runs over many turns of the event loop (a
// download, a demonstration): taken at the start, given back at the end, and given back by
// the destructor should the exchange's owner go away first.
class ExchangeHold
{
public:
    explicit ExchangeHold(SerialLink& link) : m_link(link) {}
    ~ExchangeHold() { release(); }
    ExchangeHold(const ExchangeHold&) = delete;
    ExchangeHold& operator=(const ExchangeHold&) = delete;

    void take()
    {
        if (!m_held) {
            m_held = true;
            m_link.beginExchange();
        }
    }
    void release()
    {
        if (m_held) {
            m_held = false;
            m_link.endExchange();
        }
    }

private:
    SerialLink& m_link;
    bool m_held = false;
};

} // namespace velix::link
