// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>

namespace velix::panels {

class PacketSender;

// The image memory panel, fraData: PUSH, POP and PASTE of rectangles between the display
// layers and the module's memory, in the logical form (X in dots, with a logic operation)
// and the fast form (X in bytes of a display row).
class DataPanel : public QFrame
{
    Q_OBJECT
public:
    explicit DataPanel(PacketSender& sender, QWidget* parent = nullptr);

private:
    void buildLogicalPushRow(int top);
    void buildLogicalPopRows(int top);
    void buildFastPushRow(int top);
    void buildFastPopRows(int top);

    PacketSender& m_sender;
};

} // namespace velix::panels
