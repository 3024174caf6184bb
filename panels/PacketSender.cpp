// SPDX-License-Identifier: MIT
#include "panels/PacketSender.h"

#include "base/UiText.h"
#include "link/SerialLink.h"
#include "protocol/FieldReader.h"
#include "protocol/Packet.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>
#include <vector>

namespace velix::panels {

using namespace velix::protocol;

namespace {
// Property that marks a field as refused; the textEdited handler below checks it, so the tint is
// cleared only once per refusal.
const char* const kRefusedProperty = "velixRefused";
}

// The field's accessible name serves as its heading in the sentence that readSource builds when
// the field's text is refused.
FieldRef fieldRef(QLineEdit* edit)
{
    return {edit, edit->accessibleName()};
}

void markRefused(QLineEdit* edit)
{
    edit->setProperty(kRefusedProperty, true);
    // The field's own background tinted towards red, so its text reads on a light palette
    // and a dark one alike.
    const QPalette normal = edit->parentWidget() ? edit->parentWidget()->palette() : QPalette();
    // The base colour comes from the parent's palette, so a field marked twice is tinted from the
    // untinted colour, not from its own earlier tint.
    const QColor base = normal.color(QPalette::Base);
    const QColor red(Qt::red);
    // Each channel is 70% base and 30% red: a white base gives red (255*7+255*3)/10 = 255 and
    // green (255*7+0*3)/10 = 178.
    const auto mix = [](int a, int b) { return (a * 7 + b * 3) / 10; };
    QPalette marked = edit->palette();
    marked.setColor(QPalette::Base,
                    QColor(mix(base.red(), red.red()), mix(base.green(), red.green()),
                           mix(base.blue(), red.blue())));
    edit->setPalette(marked);
    // Focus and selection let the user type over the refused value at once.
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    // The mark goes with the first edit; connect once per field.
    if (!edit->property("velixMarkWatched").toBool()) {
        edit->setProperty("velixMarkWatched", true);
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] {
            if (edit->property(kRefusedProperty).toBool()) {
                edit->setProperty(kRefusedProperty, false);
                edit->setPalette(QPalette()); // the parent's again
            }
        });
    }
}

PacketSender::PacketSender(link::SerialLink& link, QObject* parent) : QObject(parent), m_link(link)
{
}

namespace {

// A parameter's value, or the sentence about the field that cannot give it.
base::Result<int> readSource(const ParamSource& source, Range range)
{
    // A source is a field, a checkable button or a fixed number; only the field branch can fail.
    if (const auto* field = std::get_if<FieldRef>(&source)) {
        // A screen reader reads the field's heading and, as its description, what it holds;
        // the range is known only here, where a field meets its parameter.
        if (field->edit->accessibleDescription().isEmpty())
            field->edit->setAccessibleDescription(fieldRangeText(range));
        const FieldValue v = readField(field->edit->text(), range);
        if (v.ok())
            return v.value;
        return base::fail(fieldProblemMessage(field->heading, range, *v.problem));
    }
    if (const auto* box = std::get_if<const QAbstractButton*>(&source))
        return (*box)->isChecked() ? 1 : 0;
    // A fixed value goes into the packet as given, without a range check.
    return std::get<int>(source);
}

} // namespace

base::Result<QByteArray, RefusedField> readPacket(const CommandSpec& spec,
                                                  std::initializer_list<ParamSource> sources)
{
    // Sources stand one for one with the command's parameters, in packet order.
    Q_ASSERT(sources.size() == spec.params.size());
    std::vector<int> values;
    values.reserve(sources.size());
    size_t i = 0;
    // Reading stops at the first refused field, so only that field is marked and named.
    for (const ParamSource& source : sources) {
        const base::Result<int> v = readSource(source, spec.params[i++].range());
        if (!v)
            return base::fail(RefusedField{std::get<FieldRef>(source).edit, v.error()});
        values.push_back(*v);
    }
    return buildPacket(spec, values);
}

// Reads exactly as a press would, but neither marks the field nor emits a message, so asking for a
// preview changes nothing on screen.
Preview previewPacket(const CommandSpec& spec, std::initializer_list<ParamSource> sources)
{
    const base::Result<QByteArray, RefusedField> reading = readPacket(spec, sources);
    if (!reading)
        return Preview::refused(reading.error().problem);
    return {*reading, {}, {}};
}

void PacketSender::refuse(const QString& problem)
{
    emit message(problem + base::ui(" 보내지 않았습니다."));
}

std::optional<QByteArray> PacketSender::build(const CommandSpec& spec,
                                              std::initializer_list<ParamSource> sources)
{
    base::Result<QByteArray, RefusedField> reading = readPacket(spec, sources);
    if (!reading) {
        markRefused(reading.error().field);
        refuse(reading.error().problem);
        return std::nullopt;
    }
    return std::move(reading).value();
}

// The busy check comes before the fields are read, so a busy link marks no field; true only when a
// packet was built and the link accepted it.
bool PacketSender::send(const CommandSpec& spec, std::initializer_list<ParamSource> sources)
{
    if (!mayWrite())
        return false;
    const std::optional<QByteArray> packet = build(spec, sources);
    return packet && m_link.write(*packet);
}

bool PacketSender::mayWrite()
{
    if (!m_link.isBusy())
        return true;
    refuse(base::ui("모듈과 주고받는 중입니다."));
    return false;
}

bool PacketSender::write(const QByteArray& bytes)
{
    // Raw bytes skip field reading but still wait for the link to be idle.
    return mayWrite() && m_link.write(bytes);
}

void sendOnToggle(PacketSender& sender, QAbstractButton* box, CommandId id)
{
    const CommandSpec& spec = command(id);
    QObject::connect(box, &QAbstractButton::toggled, &sender, [&sender, &spec, box](bool on) {
        // While the link is busy the box is put back, so its state keeps matching what the module
        // was last sent.
        if (!sender.mayWrite()) {
            // Blocking signals keeps setChecked from emitting toggled again and re-entering this
            // handler.
            const QSignalBlocker quiet(box);
            box->setChecked(!on);
            return;
        }
        sender.send(spec, {on ? 1 : 0});
    });
    setPreview(box, [&spec, box] {
        // The preview shows the value a press would send, the opposite of the box's present state.
        return Preview{buildPacket(spec, {box->isChecked() ? 0 : 1}), {}, {}};
    });
}

} // namespace velix::panels
