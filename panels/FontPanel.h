// SPDX-License-Identifier: MIT
#pragma once

#include "bitmap/QueryRun.h"

#include <QFrame>
#include <QList>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace velix::protocol {
struct CommandSpec;
}

namespace velix::panels {

class PacketSender;

// The text and font panel, fraFont: fonts and their attributes, character spacing, text for
// the text layer and onto the graphic layer, the text cursor, and the module's identification.
class FontPanel : public QFrame
{
    Q_OBJECT
public:
    explicit FontPanel(PacketSender& sender, QWidget* parent = nullptr);

private:
    void buildFontRows();
    void fitCaptions(const QList<QCheckBox*>& boxes, int top, int bottom);
    void buildFontHelp();
    void buildSpacingRow();
    void buildTextRows();
    void buildCursorRows();
    void sendTextLayer();
    void sendGraphicText(const protocol::CommandSpec& spec);
    void askIdentification();
    void onIdentification(bitmap::QueryRun* query, bitmap::QueryRun::End how);

    PacketSender& m_sender;
    QPlainTextEdit* m_text6 = nullptr;
    QLabel* m_idLetter = nullptr; // the identification's second byte, the module's letter
    QList<QPointer<bitmap::QueryRun>> m_idQueries;
};

} // namespace velix::panels
