// SPDX-License-Identifier: MIT
#pragma once

#include "base/Result.h"
#include "panels/FieldEnter.h"
#include "panels/PacketPreview.h"
#include "protocol/CommandTable.h"

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <optional>
#include <variant>

class QAbstractButton;

namespace velix::link {
class SerialLink;
}

namespace velix::panels {

// A text field as the panels read it: the field and the heading the user sees beside it.
struct FieldRef
{
    QLineEdit* edit;
    QString heading;
};

// A field with its accessible name, the heading the user sees beside it, as its heading.
FieldRef fieldRef(QLineEdit* edit);

// Where one parameter's value comes from: a field, a check box, or a number in hand.
using ParamSource = std::variant<FieldRef, const QAbstractButton*, int>;

// The first field that cannot be read, and the status-bar sentence about it.
struct RefusedField
{
    QLineEdit* field = nullptr;
    QString problem;
};

// A packet read from its sources as they are now. Reading marks nothing and says nothing.
base::Result<QByteArray, RefusedField> readPacket(const protocol::CommandSpec& spec,
                                                  std::initializer_list<ParamSource> sources);

// What a button would send from these sources now, for its preview.
Preview previewPacket(const protocol::CommandSpec& spec,
                      std::initializer_list<ParamSource> sources);

// Turns a panel's fields into one packet and writes it. A field that cannot be read stops
// the click: nothing is written, the field is marked and takes the focus, and message()
// says which field and what it may hold.
class PacketSender : public QObject
{
    Q_OBJECT
public:
    explicit PacketSender(link::SerialLink& link, QObject* parent = nullptr);

    std::optional<QByteArray> build(const protocol::CommandSpec& spec,
                                    std::initializer_list<ParamSource> sources);
    bool send(const protocol::CommandSpec& spec, std::initializer_list<ParamSource> sources);
    // Whether a control may send now, and why not when it may not: never while an exchange
    // holds the link (a download, a demonstration, a query's wait). The window takes no input
    // then, but a screen reader's press or toggle reaches a control without any input event,
    // so every control's bytes pass here. The identification query holds nothing: the window
    // may send during its wait.
    bool mayWrite();
    // Writes what a control made, when it may.
    bool write(const QByteArray& bytes);

    link::SerialLink& link() { return m_link; }
    // Tells the user something about a command, in the status bar.
    void say(const QString& text) { emit message(text); }
    // Tells the user why a press sent nothing: the problem, and that nothing went out.
    void refuse(const QString& problem);

signals:
    void message(const QString& text);

private:
    link::SerialLink& m_link;
};

// Shows a field as refused until the user edits it again.
void markRefused(QLineEdit* edit);

// Sends the command with the box's state (1 checked) on every change, whoever makes it: the
// mouse, the keyboard or a screen reader's toggle action. A change that may not be sent is
// undone, so the box never shows a state the module did not get. A press turns the box over,
// so it previews the other state.
void sendOnToggle(PacketSender& sender, QAbstractButton* box, protocol::CommandId id);

// Sends the command on every click of the button, its parameters read from the fields in
// packet order. The button previews the packet, and Enter in one of its fields presses it.
template <typename... Edits>
void sendOnClick(PacketSender& sender, QPushButton* button, protocol::CommandId id,
                 Edits*... fields)
{
    const protocol::CommandSpec& spec = protocol::command(id);
    QObject::connect(button, &QPushButton::clicked, &sender, [&sender, &spec, fields...] {
        sender.send(spec, {ParamSource{fieldRef(fields)}...});
    });
    setPreview(button, [&spec, fields...] {
        return previewPacket(spec, {ParamSource{fieldRef(fields)}...});
    });
    (pressOnEnter(fields, button), ...);
}

} // namespace velix::panels
