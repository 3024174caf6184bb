// SPDX-License-Identifier: MIT
#pragma once

#include "protocol/Decoder.h"

namespace velix::protocol {

// Collects the items of one feed; plain text is gathered into one run until something
// that is not text comes between.
class Decoder::Output
{
public:
    std::vector<DecodedItem> items;

    void addText(QByteArrayView bytes) { m_run.append(bytes); }

    void endRun()
    {
        if (m_run.isEmpty())
            return;
        DecodedItem item;
        item.kind = ItemKind::Text;
        item.text = m_run;
        item.raw = m_run;
        items.push_back(std::move(item));
        m_run.clear();
    }

    void push(DecodedItem item)
    {
        endRun();
        items.push_back(std::move(item));
    }

    // Neighbouring unknown bytes make one item, so a burst of noise is one log line.
    void unknown(QByteArrayView bytes)
    {
        endRun();
        if (!items.empty() && items.back().kind == ItemKind::Unknown) {
            items.back().raw.append(bytes);
            return;
        }
        DecodedItem item;
        item.kind = ItemKind::Unknown;
        item.raw = bytes.toByteArray();
        items.push_back(std::move(item));
    }

private:
    QByteArray m_run;
};

} // namespace velix::protocol
