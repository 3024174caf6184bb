// SPDX-License-Identifier: MIT
#include "app/KoreanFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace velix::app {

QString koreanFamily()
{
    // The static is filled once, on the first call, so the font database is searched only once.
    // Fonts installed later are not noticed.
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families(QFontDatabase::Korean);
        const QStringList preferred = {
            QStringLiteral("굴림"),
            QStringLiteral("Gulim"),
            QStringLiteral("NanumGothic"),
            QStringLiteral("나눔고딕"),
            QStringLiteral("Noto Sans CJK KR"),
            QStringLiteral("UnDotum"),
            QStringLiteral("Baekmuk Gulim"),
        };
        for (const QString& name : preferred) {
            // The first name in the preferred list that is installed wins, whatever its case.
            if (installed.contains(name, Qt::CaseInsensitive))
                return name;
        }
        // With no Korean family installed, the name "굴림" is still returned, and QFont falls back
        // to whatever it finds for it.
        return installed.isEmpty() ? QStringLiteral("굴림") : installed.front();
    }();
    return family;
}

QFont koreanFont(double pointSize, bool bold)
{
    QFont font(koreanFamily());
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace velix::app
