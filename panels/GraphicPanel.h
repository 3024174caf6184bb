// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>

namespace velix::panels {

class PacketSender;

// The graphics panel, fraGraphic: drawing attributes, points and shapes, each button sending
// one packet from its own fields. The foot of the right-hand column is kept free for the
// graphic demonstrations.
class GraphicPanel : public QFrame
{
    Q_OBJECT
public:
    explicit GraphicPanel(PacketSender& sender, QWidget* parent = nullptr);

private:
    void buildLineFrame();
    void buildRoundFrame();
    void buildCircleRows(QWidget* frame, int top);
    void buildEllipseRows(QWidget* frame, int top);
    void buildArcRow(QWidget* frame, int top);
    void buildBoxFrame();
    void buildAttributeRows();
    void buildPenRow(int top);
    void buildPointRows();

    PacketSender& m_sender;
};

} // namespace velix::panels
