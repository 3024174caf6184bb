// SPDX-License-Identifier: MIT
#include "applogic/ScriptPreview.h"

#include "applogic/ScriptRender.h"
#include "bitmap/ScriptFiles.h"
#include "protocol/Script.h"

namespace velix::applogic {

namespace {

// Where two screens of the same size differ: 255 there, 0 elsewhere.
QImage differences(const QImage& before, const QImage& after)
{
    const QImage a = before.convertToFormat(QImage::Format_Grayscale8);
    const QImage b = after.convertToFormat(QImage::Format_Grayscale8);
    QImage marks(b.size(), QImage::Format_Grayscale8);
    marks.fill(0);
    bool any = false;
    for (int y = 0; y < b.height(); ++y) {
        const uchar* from = a.constScanLine(y);
        const uchar* to = b.constScanLine(y);
        uchar* out = marks.scanLine(y);
        for (int x = 0; x < b.width(); ++x) {
            if (from[x] != to[x]) {
                out[x] = 255;
                any = true;
            }
        }
    }
    return any ? marks : QImage();
}

} // namespace

ScriptPreview drawPreview(const PreviewRequest& request)
{
    using protocol::ScriptError;
    ScriptPreview preview;
    const protocol::Script script =
        protocol::parseScript(request.text, request.folder, protocol::ItemsOnError::KeptBefore);
    std::optional<ScriptError> error = script.error;
    ScriptRender model;
    for (const protocol::ScriptItem& item : script.items) {
        // The same checks, in the same order, as velix send and render make before and while
        // they run, so that the editor names the line they would name.
        base::Result<void> done = bitmap::checkScriptItem(item);
        const bool marked = item.line == request.markLine;
        const QImage before = marked && done ? model.screen() : QImage();
        if (done)
            done = model.apply(item);
        if (!done) {
            error = ScriptError{item.line, done.error()};
            break;
        }
        if (marked)
            preview.marks = differences(before, model.screen());
    }
    preview.screen = model.screen();
    if (error) {
        preview.errorLine = error->line;
        preview.error = protocol::scriptErrorText(request.name, *error);
    }
    return preview;
}

} // namespace velix::applogic
