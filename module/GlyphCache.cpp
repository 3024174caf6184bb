// SPDX-License-Identifier: MIT
#include "module/GlyphCache.h"

#include "module/FontCell.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <array>
#include <list>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace velix::module {

namespace {

// The faces of the module's fonts, by font number. 돋움 and 굴림 draw in NanumGothic, 바탕 in
// NanumMyeongjo, 샘물 and 으뜸 in NanumBarunGothic. Fixed-width Latin letters of every font
// come from NanumGothicCoding, whose Latin letters are exactly half as wide as its Hangul.
constexpr std::array<const char*, 9> kFaces = {
    "NanumGothic",      "NanumBarunGothic", "NanumMyeongjo", "NanumGothic", "NanumGothic",
    "NanumBarunGothic", "NanumGothic",      "NanumMyeongjo", "NanumGothic"};
constexpr const char* kFixedLatinFace = "NanumGothicCoding";

// Syllables that reach far up, down and to the sides; every two-byte character of a font is
// drawn at the size where these fit.
constexpr char16_t kWideSample[] = u"한뷁가똠힣궯";

QFont faceFont(const char* family, int pixelSize)
{
    QFont font;
    font.setFamilies({QString::fromLatin1(family), QStringLiteral("NanumGothic")});
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    return font;
}

// The pixel size and baseline at which a face's characters fit a cell.
struct Fit
{
    int pixelSize = 0;
    int baseline = 0;
};

// The largest size at which the sample's ink fits the cell's height less its bottom row (the
// row of the underline and the gap between lines) and, when widthLimit is given, whose
// advances fit that width; the ink is centred in the rows it may use.
Fit fitFace(const char* family, int cellHeight, int widthLimit, const QString& sample)
{
    const int rows = std::max(1, cellHeight - 1);
    for (int px = cellHeight; px >= std::max(4, cellHeight / 2); --px) {
        const QFontMetrics metrics(faceFont(family, px));
        QRect ink;
        int widest = 0;
        for (const QChar c : sample) {
            ink = ink.united(metrics.tightBoundingRect(QString(c)));
            widest = std::max(widest, metrics.horizontalAdvance(c));
        }
        if (ink.height() <= rows && (widthLimit <= 0 || widest <= widthLimit))
            return {px, -ink.top() + (rows - ink.height()) / 2};
    }
    const int px = std::max(4, cellHeight / 2);
    return {px, QFontMetrics(faceFont(family, px)).ascent()};
}

QString latinSample()
{
    QString sample;
    for (char16_t c = u'!'; c <= u'~'; ++c)
        sample += QChar(c);
    return sample;
}

std::uint64_t keyOf(int font, GlyphKind kind, bool bold, char16_t ch)
{
    return (std::uint64_t(font) << 20) | (std::uint64_t(kind) << 17) |
           (std::uint64_t(bold ? 1 : 0) << 16) | ch;
}

// Classic LCD emboldening: every dark dot also darkens the dot to its right, within the cell.
void embolden(Glyph& glyph)
{
    for (int y = 0; y < glyph.height; ++y) {
        std::uint8_t* row = glyph.dots.data() + size_t(y * glyph.width);
        for (int x = glyph.width - 1; x > 0; --x)
            row[x] = row[x] | row[x - 1];
    }
}

} // namespace

struct GlyphCache::State
{
    std::mutex mutex;
    using Entry = std::pair<std::uint64_t, std::shared_ptr<const Glyph>>;
    std::list<Entry> recent; // most recently used first
    std::unordered_map<std::uint64_t, std::list<Entry>::iterator> index;
    std::array<std::array<std::optional<Fit>, 3>, kFaces.size()> fits;

    const Fit& fitFor(int font, GlyphKind kind)
    {
        std::optional<Fit>& fit = fits[size_t(font)][size_t(kind)];
        if (!fit) {
            const FontCell cell = fontCell(font);
            if (kind == GlyphKind::Wide)
                fit = fitFace(kFaces[size_t(font)], cell.height, cell.width,
                              QString::fromUtf16(kWideSample));
            else
                fit = fitFace(kind == GlyphKind::Fixed ? kFixedLatinFace : kFaces[size_t(font)],
                              cell.height, 0, latinSample());
        }
        return *fit;
    }

    Glyph render(int font, GlyphKind kind, bool bold, char16_t ch)
    {
        const FontCell cell = fontCell(font);
        const Fit& fit = fitFor(font, kind);
        const QFont face = faceFont(
            kind == GlyphKind::Fixed ? kFixedLatinFace : kFaces[size_t(font)], fit.pixelSize);
        const QString text(QChar{ch});
        const int advance = std::max(1, QFontMetrics(face).horizontalAdvance(text));

        Glyph glyph;
        glyph.height = cell.height;
        glyph.width = kind == GlyphKind::Wide    ? cell.width
                      : kind == GlyphKind::Fixed ? cell.width / 2
                                                 : advance + (bold ? 1 : 0);
        glyph.dots.assign(size_t(glyph.width * glyph.height), 0);

        QImage image(glyph.width, glyph.height, QImage::Format_Grayscale8);
        image.fill(255);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::TextAntialiasing, false);
            painter.setFont(face);
            painter.setPen(Qt::black);
            qreal x = 0;
            if (kind != GlyphKind::Proportional) {
                if (advance > glyph.width) // a character wider than its cell is narrowed
                    painter.scale(qreal(glyph.width) / advance, 1.0);
                else
                    x = (glyph.width - advance) / 2;
            }
            painter.drawText(QPointF(x, fit.baseline), text);
        }
        for (int y = 0; y < glyph.height; ++y) {
            const uchar* line = image.constScanLine(y);
            for (int x = 0; x < glyph.width; ++x)
                glyph.dots[size_t(y * glyph.width + x)] = line[x] < 128 ? 1 : 0;
        }
        if (bold)
            embolden(glyph);
        return glyph;
    }
};

GlyphCache::GlyphCache() : m_state(std::make_unique<State>()) {}

GlyphCache::~GlyphCache() = default;

GlyphCache& GlyphCache::instance()
{
    static GlyphCache cache;
    return cache;
}

std::size_t GlyphCache::size() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->index.size();
}

std::shared_ptr<const Glyph> GlyphCache::glyph(int font, GlyphKind kind, bool bold, char16_t ch)
{
    font = std::clamp(font, 0, int(kFaces.size()) - 1);
    // qGuiApp would be a bad cast under a plain QCoreApplication.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // No fonts without a GUI application: a blank cell of the right size, not kept.
        auto blank = std::make_shared<Glyph>();
        const FontCell cell = fontCell(font);
        blank->height = cell.height;
        blank->width = kind == GlyphKind::Wide ? cell.width : cell.width / 2;
        blank->dots.assign(size_t(blank->width * blank->height), 0);
        return blank;
    }

    const std::uint64_t key = keyOf(font, kind, bold, ch);
    const std::lock_guard lock(m_state->mutex);
    State& s = *m_state;
    if (const auto found = s.index.find(key); found != s.index.end()) {
        s.recent.splice(s.recent.begin(), s.recent, found->second);
        return found->second->second;
    }
    auto made = std::make_shared<const Glyph>(s.render(font, kind, bold, ch));
    s.recent.emplace_front(key, made);
    s.index[key] = s.recent.begin();
    if (s.recent.size() > kCapacity) {
        s.index.erase(s.recent.back().first);
        s.recent.pop_back();
    }
    return made;
}

} // namespace velix::module
