// SPDX-License-Identifier: MIT
#include "panels/PacketPreview.h"

#include "protocol/CommandTable.h"
#include "protocol/Decoder.h"
#include "protocol/HexText.h"
#include "protocol/ItemLog.h"
#include "protocol/Packet.h"

#include <QStringList>
#include <QWidget>

namespace velix::panels {

using namespace velix::protocol;

namespace {

// Enough for the longest packet of the panels and a short line of text.
constexpr qsizetype kShownBytes = 48;

// Holds a control's preview as its child, so it goes when the control goes.
class PreviewHolder final : public QObject
{
public:
    PreviewHolder(QObject* control, PreviewSource source)
        : QObject(control), source(std::move(source))
    {
    }

    PreviewSource source;
};

PreviewHolder* holderOf(const QWidget* control)
{
    for (QObject* child : control->children()) {
        if (auto* holder = dynamic_cast<PreviewHolder*>(child))
            return holder;
    }
    return nullptr;
}

// The bytes named as the traffic monitor will name them once they are sent: the same decoder
// and the same describer. A command whose tail is only chosen at the press (a direct load's
// file) is named by its head.
QString nameOf(const QByteArray& bytes)
{
    Decoder decoder;
    QStringList names;
    for (const DecodedItem& item : decoder.feed(bytes, 0))
        names << describe(item);
    if (decoder.hasPending() && !decoder.inDownload() && bytes.size() >= 3 && bytes[0] == kEsc) {
        const CommandSpec* spec = findCommand(bytes[1], bytes[2]);
        if (spec && bytes.size() == spec->length())
            names << describeCommand(*spec, decodeParams(*spec, bytes));
    }
    return names.join(QStringLiteral(", "));
}

} // namespace

Preview Preview::refused(const QString& why)
{
    Preview preview;
    preview.problem = why;
    return preview;
}

QString Preview::text() const
{
    if (!ok())
        return problem;
    const QString hex = hexPreview(bytes);
    const QString shown = form.isEmpty() ? hex : form.arg(hex);
    const QString name = nameOf(bytes);
    return name.isEmpty() ? shown : name + QStringLiteral(" · ") + shown;
}

QString hexPreview(QByteArrayView bytes)
{
    return hexText(bytes, kShownBytes);
}

void setPreview(QWidget* control, PreviewSource source)
{
    if (PreviewHolder* holder = holderOf(control))
        holder->source = std::move(source);
    else
        new PreviewHolder(control, std::move(source));
}

bool hasPreview(const QWidget* control)
{
    return holderOf(control) != nullptr;
}

std::optional<Preview> previewOf(const QWidget* control)
{
    const PreviewHolder* holder = holderOf(control);
    if (!holder)
        return std::nullopt;
    return holder->source();
}

} // namespace velix::panels
