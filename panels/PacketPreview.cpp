#include "panels/PacketPreview.h"

#include "protocol/HexText.h"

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
    return form.isEmpty() ? hex : form.arg(hex);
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
